/*
 * Supplies the words of the hall's header, mostly as four-language constants in the order English,
 * Russian, Uzbek Latin, Uzbek Cyrillic. The delivery and takeaway words are taken over from the
 * common texts by using declarations, so a change there shows here too. The two labels at the end
 * are plain C strings and have no entry to choose by language.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/common/common_texts.h"

// The texts of the hall's header: its title, search, figures and filters.
namespace cashier::floorPlanScreenTexts {

inline constexpr LocalizedText kTitle{"Floor plan", "План столов", "Stollar rejasi",
                                      "Столлар режаси"};
inline constexpr LocalizedText kSubtitle{
    "Pick a table and start the order", "Выберите стол и начните заказ",
    "Stolni tanlang va buyurtmani boshlang", "Столни танланг ва буюртмани бошланг"};
inline constexpr LocalizedText kTableSettings{"Table settings", "Настройки стола",
                                              "Stol sozlamalari", "Стол созламалари"};
inline constexpr LocalizedText kSettings{"Settings", "Настройки", "Sozlamalar", "Созламалар"};
inline constexpr LocalizedText kSearch{"Search table", "Поиск стола", "Stol qidirish",
                                       "Стол қидириш"};
inline constexpr LocalizedText kSkip{"Continue without a table", "Продолжить без стола",
                                     "Stolsiz davom etish", "Столсиз давом этиш"};
inline constexpr LocalizedText kMyTables{"My tables", "Мои столы", "Mening stollarim",
                                         "Менинг столларим"};
inline constexpr LocalizedText kAll{"All", "Все", "Barchasi", "Барчаси"};
// In Russian this and the next word are the impersonal "Свободно" and "Занято", while a single
// table's status in labels.cpp is "Свободен" and "Занят". Reusing one set for the other would
// break the grammar.
inline constexpr LocalizedText kFree{"Free", "Свободно", "Bo'sh", "Бўш"};
inline constexpr LocalizedText kOccupied{"Occupied", "Занято", "Band", "Банд"};
inline constexpr LocalizedText kReserved{"Reserved", "Бронь", "Bron", "Брон"};
inline constexpr LocalizedText kTotal{"Total", "Всего", "Jami", "Жами"};
inline constexpr LocalizedText kOccupancy{"Occupancy", "Загрузка", "Bandlik", "Бандлик"};
inline constexpr LocalizedText kAllRooms{"All rooms", "Все залы", "Hamma xonalar", "Ҳамма хоналар"};
using commonTexts::kDelivery;
using commonTexts::kTakeaway;

// The phone menu's two switches, in Uzbek in every language.
inline constexpr const char* kAskGuestLabel = "Mehmonlar sonini so'rash";
// To translate this label its type has to become `LocalizedText`, and its readers then have to go
// through `AppLocalizations::text`.
inline constexpr const char* kShowGuestsLabel = "Mehmonlar sonini ko'rsatish";

}  // namespace cashier::floorPlanScreenTexts
