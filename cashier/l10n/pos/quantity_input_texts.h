#pragma once

#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/common/common_texts.h"

// The texts of the quantity keypad dialog.
namespace cashier::quantityInputTexts {

inline constexpr LocalizedText kTitle{"Quantity", "Количество", "Miqdor", "Миқдор"};
inline constexpr const LocalizedText& kCancel = commonTexts::kCancelShort;
using commonTexts::kApply;

}  // namespace cashier::quantityInputTexts
