/*
 * Gives the phone's tab bar its short labels in four languages, told apart by position, and takes
 * the takeaway label from the common texts, so a change there shows here too.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/common/common_texts.h"

// The phone's tab bar.
namespace cashier::mobile_shell_texts {

inline constexpr LocalizedText kQueue{"Queue", "Очередь", "Navbat", "Навбат"};
inline constexpr LocalizedText kTables{"Tables", "Столы", "Stollar", "Столлар"};
inline constexpr LocalizedText kOrders{"Orders", "Заказы", "Buyurtmalar", "Буюртмалар"};
using commonTexts::kTakeaway;
// Russian and Cyrillic Uzbek share this word.
inline constexpr LocalizedText kCashDesk{"Cash desk", "Касса", "Kassa", "Касса"};
inline constexpr LocalizedText kNewOrder{"New order", "Новый заказ", "Yangi buyurtma",
                                         "Янги буюртма"};

}  // namespace cashier::mobile_shell_texts
