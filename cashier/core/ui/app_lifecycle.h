#pragma once

#include <qnamespace.h>

namespace cashier {

/// What the application is told of its own life: the four states of the
/// window system and the end of the event loop ("detached").
enum class AppLifecycleState { resumed, inactive, hidden, paused, detached };

/// "resumed", "inactive", "hidden", "paused", "detached".
[[nodiscard]] const char* lifecycleName(AppLifecycleState state);

/// The state that the window system's application state stands for.
[[nodiscard]] AppLifecycleState lifecycleStateOf(Qt::ApplicationState state);

}  // namespace cashier
