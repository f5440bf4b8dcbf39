#pragma once

// The menu settings panel's own words, spoken in Uzbek in every language.
namespace cashier::menuSettingsTexts {

inline constexpr const char* kBarrierLabel = "Settings";
inline constexpr const char* kTitle = "Menyu Sozlamalari";
inline constexpr const char* kMoveLeft = "Chapga ko'chirish";
inline constexpr const char* kMoveRight = "O'ngga ko'chirish";
// A file may change whether waiters take payments; only an administrator may.
inline constexpr const char* kApprovalTitle = "Administrator ruxsati";
inline constexpr const char* kApprovalMessage =
    "Fayl ofitsiantlarning to'lov qabul qilishini o'zgartiradi. Bu sozlamani "
    "administrator tasdiqlashi kerak.";

}  // namespace cashier::menuSettingsTexts
