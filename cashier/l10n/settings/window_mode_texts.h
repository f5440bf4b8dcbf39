#pragma once

// The full-screen toggle's tooltips, the same in every language of the
// interface.
namespace cashier::windowModeTexts {

inline constexpr const char* kLeaveKiosk = "Oddiy rejimga qaytarish (F11)";
inline constexpr const char* kEnterKiosk = "Kiosk rejim (F11)";

}  // namespace cashier::windowModeTexts
