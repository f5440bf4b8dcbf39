/*
 * Supplies the words of the order details dialog, its lines and its meta strip. Most are
 * four-language constants in the order English, Russian, Uzbek Latin, Uzbek Cyrillic; a few are
 * Uzbek C strings, and some are shared with the common texts. Texts with a leading or trailing
 * space are pieces to be joined with a value, and those with %1 have it replaced.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/common/common_texts.h"

// The texts of the order details dialog and of its lines and meta strip.
namespace cashier::orderDetailsTexts {

inline constexpr LocalizedText kOrder{"Order", "Заказ", "Buyurtma", "Буюртма"};
// Table 5 is appended to what stands before it as " • Table 5".
inline constexpr LocalizedText kTableSuffix{" • Table ", " • Стол ", " • Stol ", " • Стол "};
inline constexpr LocalizedText kSubtotal{"Subtotal", "Промежуточная", "Oraliq jami", "Оралиқ жами"};
// %1: the percent.
inline constexpr LocalizedText kTax{"Tax (%1%)", "Налог (%1%)", "Soliq (%1%)", "Солиқ (%1%)"};
// Only "%1" is the placeholder; the percent sign after it stays, so 10 gives "Service charge
// (10%)".
inline constexpr LocalizedText kServiceCharge{"Service charge (%1%)", "Сервисный сбор (%1%)",
                                              "Xizmat haqi (%1%)", "Хизмат ҳақи (%1%)"};
using commonTexts::kDelivery;
// Ends in a colon and a space, so a value has to follow.
inline constexpr LocalizedText kNoServiceForTakeaway{
    "No service charge for takeaway: ", "Сервисный сбор не начислен за вынос: ",
    "Olib ketish uchun xizmat haqi olinmadi: ", "Олиб кетиш учун хизмат ҳақи олинмади: "};
inline constexpr LocalizedText kTotal{"TOTAL", "ИТОГО", "JAMI", "ЖАМИ"};
// A noun in Russian, for a row of the totals. `kRefundedChip` has the same English but the Russian
// participle "Возвращено", so the two must stay apart.
inline constexpr LocalizedText kRefundedRow{"Refunded", "Возврат", "Qaytarilgan", "Қайтарилган"};
inline constexpr LocalizedText kNetTotal{"Net total", "Итого к оплате", "Sof summa", "Соф сумма"};
inline constexpr LocalizedText kFiscalReceipt{"Fiscal receipt", "Фискальный чек", "Fiskal chek",
                                              "Фискал чек"};
inline constexpr LocalizedText kFiscalDone{"Fiscal ✓", "Фискал ✓", "Fiskal ✓", "Фискал ✓"};
inline constexpr LocalizedText kFiscalQueued{"Fiscal queued", "Фискал в очереди", "Fiskal navbatda",
                                             "Фискал навбатда"};
// Doesn't name the fiscal receipt, unlike its neighbours, so it is clear only beside other fiscal
// words.
inline constexpr LocalizedText kNotSent{"Not sent", "Не отправлен", "Yuborilmagan", "Юборилмаган"};
inline constexpr LocalizedText kFiscalRefunded{"Fiscal refunded", "Фискальный возврат",
                                               "Fiskal qaytarilgan", "Фискал қайтарилган"};
inline constexpr LocalizedText kPartiallyRefunded{"Partially refunded", "Частичный возврат",
                                                  "Qisman qaytarilgan", "Қисман қайтарилган"};
inline constexpr LocalizedText kPayments{"Payments", "Платежи", "To'lovlar", "Тўловлар"};
inline constexpr LocalizedText kStatusHistory{"Status history", "История статусов", "Status tarixi",
                                              "Статус тарихи"};
inline constexpr LocalizedText kPay{"Pay", "Оплатить", "To'lash", "Тўлаш"};
inline constexpr LocalizedText kAddItems{"Add items", "Добавить", "Qo'shish", "Қўшиш"};
inline constexpr LocalizedText kReprint{"Re-print", "Повторная печать", "Qayta chop etish",
                                        "Қайта чоп этиш"};
using commonTexts::kClose;
// Tells that the request was sent, not that anything was printed.
inline constexpr LocalizedText kReprintRequested{
    "Re-print requested", "Запрос на повторную печать отправлен", "Re-print so'rovi yuborildi",
    "Қайта чоп этиш сўрови юборилди"};
// Shown in every language: the refund's own words are Uzbek.
inline constexpr const char* kRefundLabel = "Qaytarish";
// Says that the order is already refunded or cancelled in the system, and that the button must be
// pressed twice for a fiscal refund only. The wording depends on that double press, so the two
// have to change together.
inline constexpr const char* kDoubleTapHint =
    "Buyurtma tizimda allaqachon qaytarilgan/bekor qilingan. Faqat fiskal qaytarish uchun "
    "tugmani IKKI MARTA bosing.";

// The lines and the meta strip.
inline constexpr const LocalizedText& kTakeawayChip = commonTexts::kTakeaway;
inline constexpr LocalizedText kRefundedChip{"Refunded", "Возвращено", "Qaytarildi", "Қайтарилди"};
inline constexpr LocalizedText kRefundedPart{
    "Refunded: ", "Возвращено: ", "Qaytarildi: ", "Қайтарилди: "};
// Follows the number, as in "4 mehmon".
inline constexpr const char* kGuestsSuffix = " mehmon";

}  // namespace cashier::orderDetailsTexts
