#pragma once

#include "cashier/l10n/app_localizations.h"

/// The texts of the phone's orders list beside those it shares with the
/// desktop overview (its tabs, "No orders", the failure and "Retry").
namespace cashier::ordersListTexts {

constexpr LocalizedText kShiftOrders{"Shift orders", "Заказы смены", "Smena buyurtmalari",
                                     "Смена буюртмалари"};
constexpr LocalizedText kSearchHint{"Number / customer / phone", "Номер / клиент / телефон",
                                    "Raqam / mijoz / telefon", "Рақам / мижоз / телефон"};
constexpr LocalizedText kSortNewest{"Newest", "Новые", "Yangi", "Янги"};
constexpr LocalizedText kSortOldest{"Oldest", "Старые", "Eski", "Эски"};
constexpr LocalizedText kSortAmountDown{"Amount ↓", "Сумма ↓", "Summa ↓", "Сумма ↓"};
constexpr LocalizedText kSortAmountUp{"Amount ↑", "Сумма ↑", "Summa ↑", "Сумма ↑"};
/// "%1" is the scope's name.
constexpr LocalizedText kNoScopeOrders{"No %1 orders", "Нет заказов (%1)", "%1 buyurtmasi yo'q",
                                       "%1 буюртмаси йўқ"};
constexpr LocalizedText kChipAll{"All", "Все", "Hammasi", "Ҳаммаси"};
constexpr LocalizedText kTakeaway{"Takeaway", "С собой", "Olib ketish", "Олиб кетиш"};
constexpr LocalizedText kDelivery{"Delivery", "Доставка", "Yetkazib berish", "Етказиб бериш"};

}  // namespace cashier::ordersListTexts
