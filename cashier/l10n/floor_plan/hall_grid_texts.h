/*
 * Supplies the words of the hall's grid in the order English, Russian, Uzbek Latin, Uzbek
 * Cyrillic. Table states come in capitals and the free state also in ordinary case, each stored as
 * its own text, so a change of wording has to be made in both.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/common/common_texts.h"

// The texts of the hall's grid: its cards' words and its empty and failed states.
namespace cashier::hallGridTexts {

inline constexpr LocalizedText kReservedWord{"RESERVED", "БРОНЬ", "BRON", "БРОН"};
inline constexpr LocalizedText kOrderWord{"ORDER", "ЗАКАЗ", "BUYURTMA", "БУЮРТМА"};
inline constexpr LocalizedText kFreeWord{"FREE", "СВОБОДЕН", "BO'SH", "БЎШ"};
inline constexpr LocalizedText kFreeOwner{"Free", "Свободен", "Bo'sh", "Бўш"};
inline constexpr LocalizedText kReservationDetails{"Reservation details", "Детали брони",
                                                   "Rezerv tafsiloti", "Резерв тафсилоти"};
inline constexpr LocalizedText kOpenOrder{"Open order", "Открыть заказ", "Buyurtmani ochish",
                                          "Буюртмани очиш"};
inline constexpr LocalizedText kSeatGuests{"Seat guests", "Посадить", "Joylashtirish",
                                           "Жойлаштириш"};
// A failed load has its own text, apart from the two below, where the tables are known but none is
// to be shown.
inline constexpr LocalizedText kLoadFailed{"Tables failed to load", "Столы не загрузились",
                                           "Stollar yuklanmadi", "Столлар юкланмади"};
using commonTexts::kRetry;
// This one speaks of the user's own tables; `kNoMatch` is for a filter that leaves nothing.
inline constexpr LocalizedText kNoActiveTables{
    "You have no active tables", "У вас нет активных столов", "Sizga tegishli faol stollar yo'q",
    "Сизга тегишли фаол столлар йўқ"};
inline constexpr LocalizedText kNoMatch{
    "No tables match the current filter", "Нет столов под текущий фильтр",
    "Ushbu filtrga mos stollar yo'q", "Ушбу филтрга мос столлар йўқ"};

}  // namespace cashier::hallGridTexts
