#pragma once

#include "cashier/l10n/app_localizations.h"

// The texts of the phone's order screen tabs.
namespace cashier::orderScreenTexts {

inline constexpr LocalizedText kMenu{"MENU", "МЕНЮ", "MENYU", "МЕНЮ"};
inline constexpr LocalizedText kOrder{"ORDER", "ЗАКАЗ", "ZAKAZ", "ЗАКАЗ"};

}  // namespace cashier::orderScreenTexts
