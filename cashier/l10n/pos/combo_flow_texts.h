/*
 * Words the refusals, notices and titles for combos, with numbered markers where a limit or a name
 * goes in. QString::arg() fills the lowest-numbered marker first, so values are passed in marker
 * order, whatever place they take in the sentence. With 2 and Lunch, kLimit reads: At most 2 of
 * "Lunch" per order; the Russian string puts the name before the number.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"

namespace cashier::combo_flow_text {

// The notices and titles of combos added, changed and copied on the terminal.

inline constexpr LocalizedText kUnavailable{
    "Combo contents unavailable — tell the manager", "Состав комбо недоступен — сообщите менеджеру",
    "Combo tarkibi mavjud emas — menejerga ayting", "Комбо таркиби мавжуд эмас — менежерга айтинг"};
// %1: the limit, %2: the combo's name.
inline constexpr LocalizedText kLimit{"At most %1 of \"%2\" per order",
                                      "В этом заказе \"%2\" можно продать не более %1 шт.",
                                      "Bu buyurtmada \"%2\" dan ko'pi bilan %1 ta sotiladi",
                                      "Бу буюртмада \"%2\" дан кўпи билан %1 та сотилади"};
// %1: the slot's name.
inline constexpr LocalizedText kSlotEmpty{"Nothing left for \"%1\" — this combo cannot be sold",
                                          "Для «%1» не осталось товара — комбо продать нельзя",
                                          "\"%1\" uchun mahsulot qolmadi — combo sotib bo'lmaydi",
                                          "\"%1\" учун маҳсулот қолмади — комбони сотиб бўлмайди"};
// Differs from kSlotEmpty: here the cashier can still choose what is missing, there a slot has
// nothing left to choose from.
inline constexpr LocalizedText kIncomplete{
    "Combo selection is incomplete", "Состав комбо выбран не полностью",
    "Combo tarkibi to'liq tanlanmadi", "Комбо таркиби тўлиқ танланмади"};
// Names both steps, cancel and add again, because the message refuses to change a sent combo in
// place.
inline constexpr LocalizedText kSentCombo{
    "This combo was sent to the kitchen — cancel it and add it again to change its contents",
    "Это комбо отправлено на кухню — чтобы изменить состав, отмените его и добавьте заново",
    "Bu combo oshxonaga yuborilgan — tarkibini o'zgartirish uchun uni bekor qilib qayta qo'shing",
    "Бу комбо ошхонага юборилган — таркибини ўзгартириш учун уни бекор қилиб қайта қўшинг"};
inline constexpr LocalizedText kEditTitle{"Change combo contents", "Изменить состав комбо",
                                          "Combo tarkibini o'zgartirish",
                                          "Комбо таркибини ўзгартириш"};
// The Russian and Uzbek strings speak of the contents, so this fits an edit of a combo and not a
// general notice that nothing changed.
inline constexpr LocalizedText kNothingChanged{"Nothing changed", "Состав не изменился",
                                               "Tarkib o'zgarmadi", "Таркиб ўзгармади"};

}  // namespace cashier::combo_flow_text
