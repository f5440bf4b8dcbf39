/*
 * Words a queue board at compile time, each text in four forms told apart by position alone:
 * English, Russian, Uzbek in Latin script, Uzbek in Cyrillic. Texts with a number hold it as %1 in
 * every form, so each language can put it where its grammar wants: 7 gives "7 items" in English
 * but "блюд: 7" in Russian.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"

namespace cashier::queueBoardTexts {

inline constexpr LocalizedText kNew{"New", "Новые", "Yangi", "Янги"};
inline constexpr LocalizedText kPreparing{"Preparing", "Готовится", "Tayyorlanmoqda",
                                          "Тайёрланмоқда"};
inline constexpr LocalizedText kReady{"Ready", "Готово", "Tayyor", "Тайёр"};
inline constexpr LocalizedText kEmpty{"Queue is empty", "Очередь пуста", "Navbat bo'sh",
                                      "Навбат бўш"};
inline constexpr LocalizedText kStart{"Start", "Начать", "Boshlash", "Бошлаш"};
// The Russian form equals that of kReady, but the other three differ: "Tayyor" is the state,
// "Tayyor bo'ldi" the action. One shared constant would lose that difference.
inline constexpr LocalizedText kMarkReady{"Mark ready", "Готово", "Tayyor bo'ldi", "Тайёр бўлди"};
inline constexpr LocalizedText kHandedToCourier{"Handed to courier", "Передан курьеру",
                                                "Kuryerga berildi", "Курьерга берилди"};
inline constexpr LocalizedText kHandedOver{"Handed over", "Выдан", "Topshirildi", "Топширилди"};
inline constexpr LocalizedText kActionFailed{"Action failed", "Не удалось выполнить",
                                             "Amal bajarilmadi", "Амал бажарилмади"};
// %1: whole minutes waited.
inline constexpr LocalizedText kMinutes{"%1 min", "%1 мин", "%1 daq", "%1 дақ"};
// %1: the pieces of the order.
inline constexpr LocalizedText kItems{"%1 items", "блюд: %1", "%1 taom", "%1 таом"};
// %1: the table's number.
inline constexpr LocalizedText kTable{"Table %1", "Стол %1", "Stol %1", "Стол %1"};

}  // namespace cashier::queueBoardTexts
