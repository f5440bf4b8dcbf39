/*
 * Words the reasons why a product could not be added, in English, Russian, Latin Uzbek and
 * Cyrillic Uzbek. The three variant messages separate no connection, a failed answer and a product
 * with no variants, because the cashier has to act differently in each case. They carry %1 for the
 * product's name, already inside quotation marks, while the remaining texts are complete as they
 * stand.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"

namespace cashier::add_flow_text {

// The refusals of adding a product to the order.

inline constexpr LocalizedText kVariantsNoServer{
    "Variants for \"%1\" come from the server and there is no connection right now. Try again "
    "once it is back",
    "Варианты «%1» загружаются с сервера, сейчас связи нет. Повторите, когда связь "
    "восстановится",
    "«%1» variantlari serverdan olinadi, hozir server bilan aloqa yo'q. Aloqa tiklangach qayta "
    "bosing",
    "«%1» вариантлари сервердан олинади, ҳозир сервер билан алоқа йўқ. Алоқа тикланганда қайта "
    "босинг"};
// Unlike kVariantsNoServer, this does not blame the connection: it advises an immediate second tap
// and a manager if the failure repeats.
inline constexpr LocalizedText kVariantsFetchFailed{
    "The server did not return variants for \"%1\". Tap again; if it keeps failing, call a "
    "manager",
    "Сервер не отдал варианты «%1». Нажмите ещё раз; если повторится — позовите менеджера",
    "«%1» variantlarini server bermadi. Qayta bosing; takrorlansa menejerni chaqiring",
    "«%1» вариантларини сервер бермади. Қайта босинг; такрорланса менежерни чақиринг"};
// The one variant refusal that retrying cannot cure, as the product has no variants to choose
// from; the text says so to spare the cashier useless taps.
inline constexpr LocalizedText kVariantsNone{
    "\"%1\" is a variant product but no variant has been set up. A manager must add them in "
    "back-office; retrying will not help",
    "«%1» — товар с вариантами, но ни один вариант не заведён. Менеджер должен добавить "
    "варианты в бэк-офисе; повтор не поможет",
    "«%1» — variantli mahsulot, lekin unga birorta variant qo'shilmagan. Menejer back-office'da "
    "variant qo'shsin; qayta urinish yordam bermaydi",
    "«%1» — вариантли маҳсулот, лекин унга биронта вариант қўшилмаган. Менежер бэк-офисда "
    "вариант қўшсин; қайта уриниш ёрдам бермайди"};
inline constexpr LocalizedText kAddFailed{"Failed to add product", "Не удалось добавить продукт",
                                          "Mahsulotni qo'shib bo'lmadi",
                                          "Маҳсулотни қўшиб бўлмади"};
// Kept apart from kAddFailed so that the cashier can tell that the failed attempt included a
// modifier.
inline constexpr LocalizedText kAddWithModifierFailed{
    "Failed to add with modifier", "Ошибка при добавлении с модификатором",
    "Modifikator bilan qo'shishda xato", "Модификатор билан қўшишда хато"};
inline constexpr LocalizedText kCreateFailed{"Failed to create order", "Не удалось создать заказ",
                                             "Buyurtma ochib bo'lmadi", "Буюртма очиб бўлмади"};

}  // namespace cashier::add_flow_text
