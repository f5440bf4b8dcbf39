#pragma once

#include "cashier/l10n/app_localizations.h"

// The texts of the quantity keypad dialog.
namespace cashier::quantityInputTexts {

inline constexpr LocalizedText kTitle{"Quantity", "Количество", "Miqdor", "Миқдор"};
inline constexpr LocalizedText kCancel{"Cancel", "Отмена", "Bekor", "Бекор"};
inline constexpr LocalizedText kApply{"Apply", "Применить", "Qo'llash", "Қўллаш"};

}  // namespace cashier::quantityInputTexts
