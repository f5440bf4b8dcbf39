/*
 * Supplies the guest count dialog's words, some of them pieces to be joined: table 5 with four
 * seats reads "Table 5 • Capacity: 4".
 */
#pragma once

#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/common/common_texts.h"

// The guest count dialog's texts.
namespace cashier::guestCountTexts {

inline constexpr LocalizedText kTable{"Table ", "Стол ", "Stol ", "Стол "};
inline constexpr LocalizedText kCapacity{
    " • Capacity: ", " • Вместимость: ", " • Sig'imi: ", " • Сиғими: "};
inline constexpr LocalizedText kGuestCount{"Guest count", "Количество гостей", "Mehmonlar soni",
                                           "Меҳмонлар сони"};
// A reference, not a copy: it gives the common text a local name.
inline constexpr const LocalizedText& kCancel = commonTexts::kCancelShort;
using commonTexts::kConfirm;

}  // namespace cashier::guestCountTexts
