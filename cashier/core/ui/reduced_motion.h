#pragma once

namespace cashier {

/// Whether the platform asks for animations to be switched off. Qt offers no
/// such setting on the desktops the till runs on, so it is off unless set
/// (tests set it); views that move for effect alone show their still form
/// while it is on.
[[nodiscard]] bool animationsDisabled();
void setAnimationsDisabled(bool disabled);

}  // namespace cashier
