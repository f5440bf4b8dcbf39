/*
 * Compile-time texts in the order English, Russian, Uzbek Latin, Uzbek Cyrillic, with the banner's
 * sentence cut in two around the version.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"

// The texts of the update banner and of an install that failed.
namespace cashier::updateTexts {

// Ends with the bracket that kAfter closes, so version X reads "New version (X) is ready" in
// English.
inline constexpr LocalizedText kBefore{"New version (", "Доступна новая версия (",
                                       "Yangi versiya (", "Янги версия ("};
inline constexpr LocalizedText kAfter{") is ready", ")", ") tayyor", ") тайёр"};
inline constexpr LocalizedText kInstall{"Install", "Установить", "O'rnatish", "Ўрнатиш"};

inline constexpr LocalizedText kInstallFailed{
    "Could not install the update — reinstall the app via Setup",
    "Не удалось установить обновление — переустановите приложение через Setup",
    "Yangilanishni o'rnatib bo'lmadi — ilovani Setup orqali qayta o'rnating",
    "Янгиланишни ўрнатиб бўлмади — иловани Setup орқали қайта ўрнатинг"};

}  // namespace cashier::updateTexts
