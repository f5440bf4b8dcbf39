/*
 * Gives the dialog its fixed labels and one failure prefix, in English, Russian, Latin-script
 * Uzbek and Cyrillic-script Uzbek.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"

// The texts of the change waiter dialog.
namespace cashier::changeWaiterTexts {

inline constexpr LocalizedText kTitle{"Change waiter", "Сменить официанта", "Ofitsant almashtirish",
                                      "Официант алмаштириш"};
inline constexpr LocalizedText kSearchHint{"Search waiter...", "Поиск официанта...",
                                           "Ofitsiantni qidirish...", "Официантни қидириш..."};
inline constexpr LocalizedText kNone{"No waiters found", "Официанты не найдены",
                                     "Ofitsiantlar topilmadi", "Официантлар топилмади"};
// Ends in a colon and a space in each language, so the reason is appended directly; an empty
// reason leaves the colon at the end.
inline constexpr LocalizedText kFailed{
    "Failed to load waiters: ", "Не удалось загрузить официантов: ",
    "Ofitsiantlarni yuklab bo'lmadi: ", "Официантларни юклаб бўлмади: "};

}  // namespace cashier::changeWaiterTexts
