/*
 * Holds fixed compile-time texts, each with four slots in the order English, Russian, Uzbek Latin,
 * Uzbek Cyrillic. Two swapped slots still compile and show the wrong language, so that order has
 * to be kept by hand. kClose is the shared text of commonTexts, so a change there shows up here
 * too.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/common/common_texts.h"

// The words of the ready dishes' banner, screen and dialog.
namespace cashier::readyDishTexts {

inline constexpr LocalizedText kTitle{"Ready to serve", "Готово к подаче", "Berishga tayyor",
                                      "Беришга тайёр"};
inline constexpr LocalizedText kLoadFailed{"Could not load the list", "Не удалось загрузить список",
                                           "Ro‘yxatni yuklab bo‘lmadi", "Рўйхатни юклаб бўлмади"};
inline constexpr LocalizedText kNothingReady{"Nothing is ready yet", "Пока нет готовых блюд",
                                             "Hozircha tayyor taom yo‘q", "Ҳозирча тайёр таом йўқ"};
inline constexpr LocalizedText kReady{"Ready", "Готово", "Tayyor", "Тайёр"};
inline constexpr LocalizedText kCollect{
    "Dishes are ready. Time to collect.", "Блюда приготовлены. Пора забирать.",
    "Taomlar tayyor. Olib ketish vaqti.", "Таомлар тайёр. Олиб кетиш вақти."};
inline constexpr LocalizedText kDismiss{"Dismiss banner", "Скрыть баннер", "Bannerni yopish",
                                        "Баннерни ёпиш"};
inline constexpr LocalizedText kNothingHint{
    "Dishes appear here when the kitchen marks them ready",
    "Блюда появятся здесь, когда кухня отметит их готовыми",
    "Oshxona taomni tayyor deb belgilaganda shu yerda ko‘rinadi",
    "Ошхона таомни тайёр деб белгилаганда шу ерда кўринади"};
// Two counts go in, the ready portions first and the whole second: 2 of 5 gives "2/5 ready" in
// English and "готово 2/5" in Russian. The word changes sides between languages, so fill the
// placeholders instead of joining pieces.
inline constexpr LocalizedText kPartial{"%1/%2 ready", "готово %1/%2", "%1/%2 tayyor",
                                        "%1/%2 тайёр"};
inline constexpr LocalizedText kNew{"New", "Новые", "Yangi", "Янги"};
inline constexpr LocalizedText kAll{"All", "Все", "Barchasi", "Барчаси"};
inline constexpr LocalizedText kNoNew{"No new dishes", "Новых блюд нет", "Yangi taom yo‘q",
                                      "Янги таом йўқ"};
using commonTexts::kClose;
// A header is found by its position alone, so the cells of a row must follow this same order. The
// size comes from the initializer: a row added here lengthens the array without an error wherever
// columns are laid out.
inline constexpr LocalizedText kColumns[] = {
    {"Waiter", "Официант", "Ofitsiant", "Официант"},
    {"Order type", "Тип заказа", "Buyurtma turi", "Буюртма тури"},
    {"Table", "Стол", "Stol", "Стол"},
    {"Order", "Заказ", "Buyurtma", "Буюртма"},
    {"Dish", "Блюдо", "Taom", "Таом"},
    {"Status", "Статус", "Holat", "Ҳолат"},
};

}  // namespace cashier::readyDishTexts
