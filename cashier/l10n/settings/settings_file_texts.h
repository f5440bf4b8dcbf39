#pragma once

// The words of a side panel's settings-file buttons and of what they tell,
// spoken in Uzbek in every language.
namespace cashier::settingsFileTexts {

inline constexpr const char* kImportTip = "Import";
inline constexpr const char* kExportTip = "Eksport";
inline constexpr const char* kReset = "Standart";
inline constexpr const char* kImportTitle = "Sozlamalarni import qilish";
inline constexpr const char* kImportQuestion =
    "Joriy sozlamalar fayldagi qiymatlar bilan almashtiriladi. Davom etamizmi?";
inline constexpr const char* kImportCancel = "Bekor qilish";
inline constexpr const char* kImportConfirm = "Ha, import qilish";
inline constexpr const char* kImported = "Sozlamalar muvaffaqiyatli import qilindi";
inline constexpr const char* kBadFile = "Fayl yaroqsiz: ";
inline constexpr const char* kImportFailed = "Import xatosi: ";
inline constexpr const char* kSaved = "Saqlandi: ";
inline constexpr const char* kExportFailed = "Eksport xatosi: ";

}  // namespace cashier::settingsFileTexts
