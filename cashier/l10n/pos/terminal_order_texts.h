#pragma once

#include "cashier/l10n/app_localizations.h"

namespace cashier::terminal_order_text {

// The words of the order's place, owner and delivery minimum on the terminal.

inline constexpr LocalizedText kMinimumOrder{
    "Minimum order: ", "Минимальный заказ: ", "Minimal buyurtma: ", "Минимал буюртма: "};
inline constexpr LocalizedText kKg{"kg", "кг", "kg", "кг"};
inline constexpr LocalizedText kPcs{"pcs", "шт", "dona", "дона"};
inline constexpr LocalizedText kWaiter{"Waiter", "Официант", "Ofitsant", "Официант"};
inline constexpr LocalizedText kOrder{"Order", "Заказ", "Buyurtma", "Буюртма"};
inline constexpr LocalizedText kTable{"Table ", "Стол ", "Stol ", "Стол "};

}  // namespace cashier::terminal_order_text
