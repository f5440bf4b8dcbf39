/*
 * Supplies the words shown while a lost link is restored, in the order English, Russian, Uzbek
 * Latin, Uzbek Cyrillic. Some are fragments that the screen joins with a value.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"

// The texts of the reconnecting screen.
namespace cashier::reconnectingTexts {

inline constexpr LocalizedText kTitle{"Connecting to server…", "Подключение к серверу…",
                                      "Serverga ulanmoqda…", "Серверга уланмоқда…"};
// Uzbek puts the host first: these are the words around it.
inline constexpr LocalizedText kRestoringBefore{"Restoring the link with ",
                                                "Восстановление связи с ", "", ""};
// For a host "pos1" the pair gives "Restoring the link with pos1" in English and "pos1 bilan aloqa
// tiklanmoqda" in Uzbek.
inline constexpr LocalizedText kRestoringAfter{"", "", " bilan aloqa tiklanmoqda",
                                               " билан алоқа тикланмоқда"};
// Ends at an open bracket: the value and the closing bracket are appended.
inline constexpr LocalizedText kNewServer{"New server found (", "Найден новый сервер (",
                                          "Yangi server topildi (", "Янги сервер топилди ("};
inline constexpr LocalizedText kConnect{"Connect", "Подключиться", "Ulanish", "Уланиш"};
inline constexpr LocalizedText kPickAnother{"Choose another server", "Выбрать другой сервер",
                                            "Boshqa server tanlash", "Бошқа сервер танлаш"};

}  // namespace cashier::reconnectingTexts
