/*
 * Holds the words demo mode shows as compile-time constants, each with four entries in the order
 * English, Russian, Uzbek in Latin script, Uzbek in Cyrillic. Only the position tells the
 * languages apart, so two swapped entries still compile and show the wrong language.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"

// The texts of demo mode's banner and its way out.
namespace cashier::demoModeTexts {

inline constexpr LocalizedText kOpenTitle{"Open in demo mode?", "Открыть в демо режиме?",
                                          "Demo rejimda ochilsinmi?", "Демо режимда очилсинми?"};
// This text promises behaviour: sample data, no server, no real order or payment saved. It has to
// change together with what demo mode does.
inline constexpr LocalizedText kOpenBody{
    "The app runs with sample data without connecting to a server. Real orders and payments are "
    "not saved.",
    "Приложение работает с примерными данными без подключения к серверу. Реальные заказы и "
    "платежи не сохраняются.",
    "Ilova serverga ulanmasdan, namuna ma'lumotlar bilan ishlaydi. Real buyurtma yoki to'lov "
    "saqlanmaydi.",
    "Илова серверга уланмасдан, намуна маълумотлар билан ишлайди. Реал буюртма ёки тўлов "
    "сақланмайди."};
inline constexpr LocalizedText kOpenDemo{"Open demo", "Открыть демо", "Demo'ni ochish",
                                         "Демони очиш"};
inline constexpr LocalizedText kBannerText{
    "DEMO mode — sample data", "ДЕМО режим — примерные данные", "DEMO rejim — namuna ma'lumot",
    "ДЕМО режим — намуна маълумот"};
inline constexpr LocalizedText kExitDemo{"Exit demo", "Выйти из демо", "Demo'dan chiqish",
                                         "Демодан чиқиш"};

}  // namespace cashier::demoModeTexts
