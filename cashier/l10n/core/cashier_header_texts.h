/*
 * Two constant captions for switching the window between fullscreen and normal, each naming the
 * F11 key in every language.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"

// The texts of the screens' header.
namespace cashier::cashierHeaderTexts {

inline constexpr LocalizedText kExitFullscreen{
    "Exit fullscreen (F11)", "Вернуться в оконный режим (F11)", "Oddiy rejimga qaytarish (F11)",
    "Оддий режимга қайтариш (F11)"};
// Russian and Uzbek call this kiosk mode, so the wording is not a literal translation of the
// English.
inline constexpr LocalizedText kEnterFullscreen{"Fullscreen (F11)", "Режим киоска (F11)",
                                                "Kiosk rejim (F11)", "Киоск режим (F11)"};

}  // namespace cashier::cashierHeaderTexts
