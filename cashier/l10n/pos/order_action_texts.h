/*
 * Words what the cashier is asked and told when acting on an order: guests, customer, waiter,
 * table and the change to dine-in. Most entries are complete sentences or labels, while those with
 * "%1" take a value through QString::arg() and kTableN takes one at its end. A marker is used
 * where the value falls inside the sentence in some language, as the waiter's name does in Uzbek.
 * Some entries hold the same string four times, so they pass through the same lookup as the
 * translated ones.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/common/common_texts.h"

namespace cashier::order_action_text {

// The titles, questions and notices of the terminal's actions on the order.

inline constexpr LocalizedText kCartEmpty{"Cart is empty — pick a product from the menu first",
                                          "Корзина пуста — сначала выберите продукт из меню",
                                          "Savat bo'sh — avval menyudan mahsulot tanlang",
                                          "Сават бўш — аввал менюдан маҳсулот танланг"};
// Gives the next step without saying that the cart is empty, which kCartEmpty does say.
inline constexpr LocalizedText kAddProductFirst{"Add a product first", "Сначала добавьте продукт",
                                                "Avval mahsulot qo'shing", "Аввал маҳсулот қўшинг"};
inline constexpr LocalizedText kGuestCount{"Guest count", "Количество гостей", "Mehmonlar soni",
                                           "Меҳмонлар сони"};
inline constexpr LocalizedText kReduceGuests{"Reduce guest count", "Уменьшить количество гостей",
                                             "Mehmonlar sonini kamaytirish",
                                             "Меҳмонлар сонини камайтириш"};
inline constexpr LocalizedText kLinesMerge{
    "Identical items will be merged into one line — please confirm",
    "Одинаковые позиции будут объединены в одну строку — подтвердите",
    "Bir xil pozitsiyalar bitta qatorga qo'shiladi — tasdiqlang",
    "Бир хил позициялар битта қаторга қўшилади — тасдиқланг"};
inline constexpr LocalizedText kCustomerAttached{"Customer attached", "Клиент прикреплен",
                                                 "Mijoz biriktirildi", "Мижоз бириктирилди"};
// "%1" is the waiter's name.
inline constexpr LocalizedText kWaiterChanged{"Waiter changed to %1", "Официант изменен на %1",
                                              "Ofitsiant %1 ga o'zgartirildi",
                                              "Официант %1 га ўзгартирилди"};
// Heads both bodies below, kConvertWithCharge and kConvert. In the first, arg() replaces "%1" and
// leaves the percent sign after it, so the value is passed as a bare number: 10 gives "a 10%
// service charge is added".
inline constexpr LocalizedText kConvertTitle{"Convert to a dine-in bill?", "Перевести в зал?",
                                             "Zal hisobiga o'tkazilsinmi?",
                                             "Зал ҳисобига ўтказилсинми?"};
// "%1" is the service percent.
inline constexpr LocalizedText kConvertWithCharge{
    "This bill becomes a dine-in bill and a %1% service charge is added. This CANNOT be undone — "
    "reverting means cancelling the bill and creating it again.",
    "Счёт будет переведён в зал, к нему добавится сервисный сбор %1%. Отменить НЕЛЬЗЯ — придётся "
    "закрыть счёт и создать заново.",
    "Bu hisob zal hisobiga aylanadi va unga %1% xizmat haqi qo'shiladi. Ortga QAYTARIB BO'LMAYDI — "
    "bekor qilish uchun hisobni yopib, qaytadan ochish kerak.",
    "Бу ҳисоб зал ҳисобига айланади ва унга %1% хизмат ҳақи қўшилади. Ортга ҚАЙТАРИБ БЎЛМАЙДИ — "
    "бекор қилиш учун ҳисобни ёпиб, қайтадан очиш керак."};
// The body for a conversion that adds no service charge; it has no marker and is shown without
// arg(). The warning that the step cannot be undone stands in both bodies, so a change to its
// wording has to be made in both.
inline constexpr LocalizedText kConvert{
    "This bill becomes a dine-in bill. This CANNOT be undone — reverting means cancelling the "
    "bill and creating it again.",
    "Счёт будет переведён в зал. Отменить НЕЛЬЗЯ — придётся закрыть счёт и создать заново.",
    "Bu hisob zal hisobiga aylanadi. Ortga QAYTARIB BO'LMAYDI — bekor qilish uchun hisobni yopib, "
    "qaytadan ochish kerak.",
    "Бу ҳисоб зал ҳисобига айланади. Ортга ҚАЙТАРИБ БЎЛМАЙДИ — бекор қилиш учун ҳисобни ёпиб, "
    "қайтадан очиш керак."};
// A reference and not a copy: it gives commonTexts::kCancelShort the name kCancel in this
// namespace, which a using-declaration cannot do because it keeps the original name. commonTexts
// has its own kCancel too, and bringing that in here as well would clash with this one.
inline constexpr const LocalizedText& kCancel = commonTexts::kCancelShort;
using commonTexts::kConfirm;
// Ends in a space so that the table's number can follow: 7 gives "Table 7".
inline constexpr LocalizedText kTableN{"Table ", "Стол ", "Stol ", "Стол "};
// Holds the same four strings as homeTexts::kDineIn but is a separate constant, so an edit to one
// does not reach the other.
inline constexpr LocalizedText kDineIn{"Dine in", "В зале", "Zalda", "Залда"};
// The same in every language.
inline constexpr LocalizedText kNoteNotSaved{"Eslatma saqlanmadi", "Eslatma saqlanmadi",
                                             "Eslatma saqlanmadi", "Eslatma saqlanmadi"};
// Uzbek in all four places, like kNoteNotSaved, so the caller needs no special case for a text
// that does not vary.
inline constexpr LocalizedText kMoveFailed{"Stolni ko'chirishda xato", "Stolni ko'chirishda xato",
                                           "Stolni ko'chirishda xato", "Stolni ko'chirishda xato"};
// A sign and not a word, yet kept as a LocalizedText so that it can stand wherever a translated
// entry is expected.
inline constexpr LocalizedText kDash{"—", "—", "—", "—"};

}  // namespace cashier::order_action_text
