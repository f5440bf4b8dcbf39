/*
 * Supplies the wording for taking payments, closing the order and refunding it, as inline
 * constants shared by every source file that includes the header. Each entry lists English,
 * Russian, Latin Uzbek and Cyrillic Uzbek in that order. Texts with %1 or %2 need values put in
 * before they are shown, and those that end in a colon and a space are prefixes for a value or an
 * error. The cancel and close captions are taken from the common texts, so a change there shows up
 * here as well.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/common/common_texts.h"

// The texts of the payment and paid dialogs.
namespace cashier::paymentTexts {

inline constexpr LocalizedText kTitle{"Payment", "Оплата", "To'lov", "Тўлов"};
inline constexpr LocalizedText kTotal{"Total", "Итого", "Jami", "Жами"};
inline constexpr LocalizedText kSubtotal{"Subtotal", "Подытог", "Oraliq jami", "Оралиқ жами"};
inline constexpr LocalizedText kPaid{"Paid", "Оплачено", "To'landi", "Тўланди"};
inline constexpr LocalizedText kRemaining{"Remaining", "Осталось", "Qoldi", "Қолди"};
inline constexpr LocalizedText kChange{"Change", "Сдача", "Qaytim", "Қайтим"};
inline constexpr LocalizedText kPayments{"Payments", "Платежи", "To'lovlar", "Тўловлар"};
// Describes a payment, in lower case because it reads as a remark beside other text rather than as
// a sentence.
inline constexpr LocalizedText kNotSent{"not sent", "не отправлен", "yuborilmagan", "юборилмаган"};
inline constexpr LocalizedText kSplitPersons{"Split bill", "Раздельный счёт", "Hisobni bo'lish",
                                             "Ҳисобни бўлиш"};
inline constexpr LocalizedText kPrintReceipt{"Print receipt", "Печатать чек", "Chek chop etish",
                                             "Чек чоп этиш"};
inline constexpr LocalizedText kTake{"Take payment", "Принять оплату", "To'lovni qabul qilish",
                                     "Тўловни қабул қилиш"};
inline constexpr LocalizedText kSendAgain{"Send again", "Отправить снова", "Qayta yuborish",
                                          "Қайта юбориш"};
// Repeats the closing alone, not the payment: it matches kCloseFailed, which says the payments are
// kept. Wording that suggested paying again could lead to money being taken twice.
inline constexpr LocalizedText kCloseAgain{"Close the order again", "Закрыть заказ снова",
                                           "Buyurtmani qayta yopish", "Буюртмани қайта ёпиш"};
using commonTexts::kCancel;
using commonTexts::kClose;
inline constexpr LocalizedText kDebtor{"Debtor", "Должник", "Qarzdor", "Қарздор"};
inline constexpr LocalizedText kChooseDebtor{"Choose who owes the debt", "Выберите должника",
                                             "Qarzdorni tanlang", "Қарздорни танланг"};
inline constexpr LocalizedText kCustomerDebtor{"Customer…", "Клиент…", "Mijoz…", "Мижоз…"};
inline constexpr LocalizedText kEmployeeDebtor{"Employee…", "Сотрудник…", "Xodim…", "Ходим…"};
inline constexpr LocalizedText kDebtTitle{"Sale on credit", "Продажа в долг", "Qarzga sotish",
                                          "Қарзга сотиш"};
// States that approval is needed for a debt, a separate condition from kChooseDebtor, which asks
// who owes it.
inline constexpr LocalizedText kDebtApproval{
    "Recording a debt needs approval", "Для записи долга нужно подтверждение",
    "Qarz yozish uchun tasdiq kerak", "Қарз ёзиш учун тасдиқ керак"};
inline constexpr LocalizedText kEnterAmount{"Enter an amount", "Введите сумму", "Summani kiriting",
                                            "Суммани киритинг"};
// The first of three different refusals of a typed amount: text such as "abc" is not a number,
// whereas "0" is a number but fits kNotPositive.
inline constexpr LocalizedText kNotANumber{"The amount is not a number", "Сумма не является числом",
                                           "Summa son emas", "Сумма сон эмас"};
// Zero is refused along with negative amounts, since the text demands more than 0.
inline constexpr LocalizedText kNotPositive{
    "The amount must be above 0", "Сумма должна быть больше 0", "Summa 0 dan katta bo'lishi kerak",
    "Сумма 0 дан катта бўлиши керак"};
// The limit depends on the currency: 10.5 has one decimal too many where the currency has none,
// but fits one with two decimals.
inline constexpr LocalizedText kTooManyDecimals{"The amount has more decimals than the currency",
                                                "В сумме больше знаков после запятой, чем у валюты",
                                                "Summada valyutadagidan ko'proq kasr raqam bor",
                                                "Суммада валютадагидан кўпроқ каср рақам бор"};
// %1 is the tender's kind, %2 what is left to pay.
inline constexpr LocalizedText kAboveRemainder{
    "%1 may not exceed what is left to pay (%2)", "%1 не может превышать остаток (%2)",
    "%1 qolgan summadan (%2) oshmasligi kerak", "%1 қолган суммадан (%2) ошмаслиги керак"};
// %1 is the limit, %2 the excess over it.
inline constexpr LocalizedText kCashLimit{
    "Cash may not exceed %1 on a fiscal receipt: %2 too much",
    "Наличные на фискальном чеке не могут превышать %1: лишние %2",
    "Fiskal chekda naqd pul %1 dan oshmasligi kerak: %2 ortiqcha",
    "Фискал чекда нақд пул %1 дан ошмаслиги керак: %2 ортиқча"};
// %1 is what is still to pay.
inline constexpr LocalizedText kNeedsMore{
    "The order total has grown: %1 more to pay", "Сумма заказа выросла: доплатите %1",
    "Buyurtma summasi oshdi: yana %1 to'lang", "Буюртма суммаси ошди: яна %1 тўланг"};
// Tells the cashier that only the closing failed. The sentence about kept payments matters,
// because without it the cashier might collect the money again.
inline constexpr LocalizedText kCloseFailed{
    "The order was not closed. The payments are kept; close it again.",
    "Заказ не закрыт. Платежи сохранены; закройте его снова.",
    "Buyurtma yopilmadi. To'lovlar saqlandi; qayta yoping.",
    "Буюртма ёпилмади. Тўловлар сақланди; қайта ёпинг."};
// Has the same words as kPaid but is kept apart, so the title of the paid dialog can change
// without touching the label for the amount paid.
inline constexpr LocalizedText kPaidTitle{"Paid", "Оплачено", "To'landi", "Тўланди"};
inline constexpr LocalizedText kPaidDone{"Done", "Готово", "Tayyor", "Тайёр"};

// The refund dialog.
inline constexpr LocalizedText kRefundTitle{"Refund", "Возврат", "Qaytarish", "Қайтариш"};
// A title for the fiscal part alone, apart from kRefundTitle, since the return and its fiscal
// refund can succeed or fail separately.
inline constexpr LocalizedText kRefundFiscalTitle{"Fiscal refund", "Фискальный возврат",
                                                  "Fiskal qaytarish", "Фискал қайтариш"};
inline constexpr LocalizedText kRefundLoading{"Loading the order…", "Загрузка заказа…",
                                              "Buyurtma yuklanmoqda…", "Буюртма юкланмоқда…"};
// Ends in a colon and a space so that the error can follow directly. It names both payments and
// returns, as either may be what failed to load.
inline constexpr LocalizedText kRefundLoadFailed{
    "Could not load the order's payments and returns: ",
    "Не удалось загрузить платежи и возвраты заказа: ",
    "Buyurtma to'lovlari va qaytarishlarini yuklab bo'lmadi: ",
    "Буюртма тўловлари ва қайтаришларини юклаб бўлмади: "};
// Not an error: earlier returns have already covered the whole order, so there is nothing more to
// refund.
inline constexpr LocalizedText kRefundNothingLeft{
    "Everything in this order has already been returned.", "Всё в этом заказе уже возвращено.",
    "Bu buyurtmadagi hamma narsa allaqachon qaytarilgan.",
    "Бу буюртмадаги ҳамма нарса аллақачон қайтарилган."};
inline constexpr LocalizedText kRefundAmount{"Refund amount", "Сумма возврата",
                                             "Qaytariladigan summa", "Қайтариладиган сумма"};
// The number follows the colon in all four languages, which avoids having to bend the noun to fit
// it, as Russian would need for 1, 2 or 5 lines.
inline constexpr LocalizedText kRefundLines{
    "Lines returned: ", "Позиций к возврату: ", "Qaytariladigan pozitsiyalar: ",
    "Қайтариладиган позициялар: "};
// This prefix and kRefundCard let a refund be shown by where the money goes, with the amount after
// the trailing space.
inline constexpr LocalizedText kRefundCash{"In cash: ", "Наличными: ", "Naqd: ", "Нақд: "};
inline constexpr LocalizedText kRefundCard{"To the card: ", "На карту: ", "Kartaga: ", "Картага: "};
inline constexpr LocalizedText kRefundReason{"Reason (optional)", "Причина (необязательно)",
                                             "Sabab (ixtiyoriy)", "Сабаб (ихтиёрий)"};
inline constexpr LocalizedText kRefundRestock{
    "Put the items back in stock", "Вернуть товары на склад", "Mahsulotlarni omborga qaytarish",
    "Маҳсулотларни омборга қайтариш"};
inline constexpr LocalizedText kRefundConfirm{"Refund", "Вернуть", "Qaytarish", "Қайтариш"};
// A failure of the refund as a whole; unlike kRefundFiscalFailed it does not claim that anything
// was recorded.
inline constexpr LocalizedText kRefundFailed{
    "The refund failed: ", "Возврат не удался: ", "Qaytarish amalga oshmadi: ",
    "Қайтариш амалга ошмади: "};
// Reports a half-finished result: the return stands and only the fiscal part failed. Keep the
// first half when rewording, or the cashier may enter the same return a second time.
inline constexpr LocalizedText kRefundFiscalFailed{
    "The return is recorded, but its fiscal refund failed: ",
    "Возврат записан, но фискальный возврат не прошёл: ",
    "Qaytarish yozildi, lekin fiskal qaytarish amalga oshmadi: ",
    "Қайтариш ёзилди, лекин фискал қайтариш амалга ошмади: "};
// Speaks of the fiscal refund alone and says nothing about a return being recorded, so it suits an
// attempt that covers just that part.
inline constexpr LocalizedText kRefundFiscalOnlyFailed{
    "The fiscal refund failed: ", "Фискальный возврат не прошёл: ",
    "Fiskal qaytarish amalga oshmadi: ", "Фискал қайтариш амалга ошмади: "};
// Offers to repeat the fiscal step only, which fits the state described by kRefundFiscalFailed,
// where the return already exists.
inline constexpr LocalizedText kRefundFiscalAgain{
    "Send the fiscal refund again", "Отправить фискальный возврат снова",
    "Fiskal qaytarishni qayta yuborish", "Фискал қайтаришни қайта юбориш"};
inline constexpr LocalizedText kRefundDone{"Refund done", "Возврат выполнен", "Qaytarish bajarildi",
                                           "Қайтариш бажарилди"};
// Concerns the marking codes and not the money: it does not say that the refund failed. The reason
// goes after the trailing space.
inline constexpr LocalizedText kRefundReleaseFailed{
    "The marking codes were not released: ", "Коды маркировки не освобождены: ",
    "Markirovka kodlari bo'shatilmadi: ", "Маркировка кодлари бўшатилмади: "};

}  // namespace cashier::paymentTexts
