/*
 * Supplies the cart with whole labels and with fragments that the caller joins to a name, a number
 * or an amount. The fragments carry their own spaces, colons and brackets, so the caller adds none
 * at the joint and closes what a fragment opens. Sentences built around a name come as a before
 * and after pair, because word order differs by language.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/common/common_texts.h"

// The texts of the phone cart: its header, strips, rows and money.
namespace cashier::cartTexts {

inline constexpr LocalizedText kOrder{"Order", "Заказ", "Buyurtma", "Буюртма"};
using commonTexts::kClear;
using commonTexts::kTakeaway;
inline constexpr LocalizedText kViewOnlyBefore{"", "Заказ ", "", ""};
// Follows the name directly: the English "'s order" leans on it without a space, while Russian
// puts its word for the order into kViewOnlyBefore. Both halves must be taken in the same
// language.
inline constexpr LocalizedText kViewOnlyAfter{"'s order — view only", " — только просмотр",
                                              " ning buyurtmasi — faqat ko'rish",
                                              " нинг буюртмаси — фақат кўриш"};
inline constexpr LocalizedText kForeignBefore{"Note: this is ", "Внимание: это стол ",
                                              "Diqqat: bu ", "Диққат: бу "};
// Around a name N the pair reads "Note: this is N's table" in English and "Diqqat: bu N ning
// stoli" in Uzbek.
inline constexpr LocalizedText kForeignAfter{"'s table", "", " ning stoli", " нинг столи"};
inline constexpr LocalizedText kWaiter{"Waiter: ", "Официант: ", "Ofitsiant: ", "Официант: "};
inline constexpr LocalizedText kCartEmpty{"Cart is empty", "Корзина пуста", "Savat bo'sh",
                                          "Сават бўш"};
inline constexpr LocalizedText kTapProduct{
    "Tap a product to add it", "Нажмите на продукт, чтобы добавить",
    "Mahsulot qo'shish uchun bosing", "Маҳсулот қўшиш учун босинг"};
inline constexpr LocalizedText kSubtotal{"Subtotal", "Промежуточная", "Oraliq jami", "Оралиқ жами"};
// Leaves its bracket open: "10%)" joined to it gives "Service charge (10%)".
inline constexpr LocalizedText kServiceCharge{"Service charge (", "Сервисный сбор (",
                                              "Xizmat haqi (", "Хизмат ҳақи ("};
inline constexpr LocalizedText kTakeawayService{
    "Takeaway service charge", "Сервисный сбор за вынос", "Olib ketish xizmat haqi",
    "Олиб кетиш хизмат ҳақи"};
using commonTexts::kDelivery;
inline constexpr LocalizedText kFree{"Free", "Бесплатно", "Bepul", "Бепул"};
inline constexpr LocalizedText kDiscount{"Discount", "Скидка", "Chegirma", "Чегирма"};
inline constexpr LocalizedText kTotal{"TOTAL", "ИТОГО", "JAMI", "ЖАМИ"};
inline constexpr LocalizedText kWholeOrder{"Whole order — takeaway", "Весь заказ — с собой",
                                           "Butun buyurtma — Olib ketish",
                                           "Бутун буюртма — Олиб кетиш"};
// The leading space belongs to the unit, so 3 gives "3 pcs".
inline constexpr LocalizedText kPcs{" pcs", " шт", " ta", " та"};
inline constexpr LocalizedText kServicePlus{"service +", "сервис +", "xizmat +", "хизмат +"};

}  // namespace cashier::cartTexts
