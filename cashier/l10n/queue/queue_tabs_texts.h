/*
 * Words the tabs of the order queue and, in a second namespace, the panel that opens the queue
 * board in a browser. Both namespaces declare a kTitle, so code that opens both with using
 * directives has to qualify that name. kTakeaway is not a copy but the common constant itself
 * under a second qualified name, so rewording it in commonTexts changes this tab too.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/common/common_texts.h"

namespace cashier::queueTabsTexts {

inline constexpr LocalizedText kTitle{"Orders", "Заказы", "Buyurtmalar", "Буюртмалар"};
inline constexpr LocalizedText kDineIn{"Dine-in", "Зал", "Zal", "Зал"};
using commonTexts::kTakeaway;
inline constexpr LocalizedText kDelivery{"Delivery", "Доставка", "Yetkazish", "Етказиш"};
inline constexpr LocalizedText kAll{"All", "Все", "Hammasi", "Ҳаммаси"};
inline constexpr LocalizedText kBoard{"Board", "Табло", "Tablo", "Табло"};
// Uzbek (Latin) in every language.
inline constexpr LocalizedText kLook{"Navbat ko'rinishi", "Navbat ko'rinishi", "Navbat ko'rinishi",
                                     "Navbat ko'rinishi"};
// Holds the same words four times instead of being a plain string, which keeps it the same type as
// the other tab texts. A new wording has to be entered in all four places, or the languages drift
// apart. Like kAudioOff it names the state in force ("yoqilgan", is on), not what a press would
// do.
inline constexpr LocalizedText kAudioOn{"Ovozli e'lon yoqilgan", "Ovozli e'lon yoqilgan",
                                        "Ovozli e'lon yoqilgan", "Ovozli e'lon yoqilgan"};
inline constexpr LocalizedText kAudioOff{"Ovozli e'lon o'chirilgan", "Ovozli e'lon o'chirilgan",
                                         "Ovozli e'lon o'chirilgan", "Ovozli e'lon o'chirilgan"};

}  // namespace cashier::queueTabsTexts

namespace cashier::displayBoardTexts {

inline constexpr LocalizedText kTitle{"Queue board", "Табло очереди", "Navbat tablosi",
                                      "Навбат таблоси"};
inline constexpr LocalizedText kSubtitle{
    "Opens in a browser — second monitor or TV", "Открывается в браузере — второй монитор или ТВ",
    "Brauzerda ochiladi — ikkinchi monitor yoki TV", "Браузерда очилади — иккинчи монитор ёки ТВ"};
inline constexpr LocalizedText kNoAddress{
    "Server not found — no board address", "Сервер не найден — адреса табло нет",
    "Server topilmadi — tablo manzili yo‘q", "Сервер топилмади — табло манзили йўқ"};
inline constexpr LocalizedText kTheme{"Theme", "Тема", "Mavzu", "Мавзу"};
inline constexpr LocalizedText kDark{"Dark", "Тёмная", "Qorong'i", "Қоронғи"};
inline constexpr LocalizedText kLight{"Light", "Светлая", "Yorug'", "Ёруғ"};
inline constexpr LocalizedText kOpenTakeaway{"Open takeaway queue", "Открыть очередь «с собой»",
                                             "Olib ketish navbatini ochish",
                                             "Олиб кетиш навбатини очиш"};
// The tab for the same queue is worded by queueTabsTexts::kDineIn. These longer texts are whole
// phrases because the noun changes its ending inside them: "Зал" on the tab becomes "в зале" here.
inline constexpr LocalizedText kOpenDineIn{"Open dine-in queue", "Открыть очередь в зале",
                                           "Zal navbatini ochish", "Зал навбатини очиш"};
inline constexpr LocalizedText kOpenDelivery{"Open delivery queue", "Открыть очередь на доставку",
                                             "Yetkazib berish navbatini ochish",
                                             "Етказиб бериш навбатини очиш"};
inline constexpr LocalizedText kOpenAll{"Open all", "Открыть все", "Hammasini ochish",
                                        "Ҳаммасини очиш"};
// Ends in a colon with no space after it, so code that puts the address on the same line has to
// add the gap itself.
inline constexpr LocalizedText kAddressLabel{
    "Address to type into the TV browser:", "Адрес для ручного ввода в браузере ТВ:",
    "TV brauzeriga qo'lda kiritish uchun manzil:", "ТВ браузерига қўлда киритиш учун манзил:"};
inline constexpr LocalizedText kCopy{"Copy", "Копировать", "Nusxalash", "Нусхалаш"};
inline constexpr LocalizedText kCopied{"Address copied", "Адрес скопирован", "Manzil nusxalandi",
                                       "Манзил нусхаланди"};
inline constexpr LocalizedText kOpenFailed{"Browser did not open", "Браузер не открылся",
                                           "Brauzer ochilmadi", "Браузер очилмади"};

}  // namespace cashier::displayBoardTexts
