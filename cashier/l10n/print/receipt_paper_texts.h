/*
 * Keeps the wording of printed receipts, shift reports and refunds in three forms. Receipt labels
 * are rows found by a string key, order and payment types are rows found by enumeration position,
 * and report texts are plain named constants. The key and the position are not checked by the
 * compiler, so both have to be kept in step by hand. Some names occur both as a key and as a
 * constant with different wording, so the two sets cannot replace each other.
 */
#pragma once

#include <array>

#include "cashier/l10n/app_localizations.h"

// The words printed on receipts and reports, each named after the
// ReceiptStrings member that gives it.
namespace cashier::receiptPaperTexts {

// Pairs a member's name with its text, so one table can serve a lookup by name. kLabels fixes its
// size at 45: one row more fails to compile, but removing a row without lowering the number leaves
// a last entry with a null key, which would break a string comparison.
struct Label {
  // Must spell the ReceiptStrings member exactly, as a typing error still compiles. Compare the
  // characters, not the pointers, since equal literals need not share an address.
  const char* key;
  // Holds the label without a colon, unlike most of the report constants further down.
  LocalizedText text;
};

// English, Russian, Uzbek Latin, Uzbek Cyrillic. The waiter is "Ofitsant" on
// paper, while the role's label on the screens is "Ofitsiant".
inline constexpr std::array<Label, 45> kLabels{{
    {"shopPhone", {"Tel", "Тел", "Tel", "Тел"}},
    {"stir", {"TIN", "ИНН", "STIR", "СТИР"}},
    {"orderNo", {"Receipt", "Чек", "Chek", "Чек"}},
    {"orderType", {"Type", "Тип", "Turi", "Тури"}},
    {"place", {"Place", "Место", "Joy", "Жой"}},
    {"guests", {"Guests", "Гостей", "Mehmonlar", "Меҳмонлар"}},
    {"waiter", {"Waiter", "Официант", "Ofitsant", "Официант"}},
    {"cashier", {"Cashier", "Кассир", "Kassir", "Кассир"}},
    {"customer", {"Customer", "Клиент", "Mijoz", "Мижоз"}},
    {"customerPhone", {"Phone", "Телефон", "Telefon", "Телефон"}},
    {"customerAddress", {"Address", "Адрес", "Manzil", "Манзил"}},
    {"date", {"Date", "Дата", "Sana", "Сана"}},
    {"orderNote", {"Note", "Примечание", "Izoh", "Изоҳ"}},
    {"dineInHeader", {"DINE IN", "В ЗАЛЕ", "Joyida", "Жойида"}},
    {"takeawayHeader", {"TAKEAWAY", "С СОБОЙ", "OLIB KETISH", "ОЛИБ КЕТИШ"}},
    {"preheader", {"BILL (PRE-CHECK)", "СЧЁТ (ПРЕДЧЕК)", "HISOB (PRE-CHEK)", "ҲИСОБ (ПРЕ-ЧЕК)"}},
    {"mxik", {"MXIK", "ИКПУ", "MXIK", "МХИК"}},
    {"barcode", {"Barcode", "Штрих-код", "Shtrix kod", "Штрих код"}},
    {"markCode", {"Mark code", "Маркировка", "Markirovka", "Маркировка"}},
    {"measure", {"Unit", "Ед. изм.", "O'lchov birligi", "Ўлчов бирлиги"}},
    {"weighedAt", {"Time", "Время", "Vaqt", "Вақт"}},
    {"pieces", {"pcs", "шт", "ta", "та"}},
    {"subtotal", {"Subtotal", "Сумма", "Jami", "Жами"}},
    {"discount", {"Discount", "Скидка", "Chegirma", "Чегирма"}},
    {"serviceCharge", {"Service charge", "Сервисный сбор", "Xizmat haqi", "Хизмат ҳақи"}},
    {"takeawayService",
     {"Takeaway service", "Сбор за вынос", "Olib ketish xizmat haqi", "Олиб кетиш хизмат ҳақи"}},
    {"takeawayExcluded",
     {"No service charge on takeaway", "Сбор за вынос не начислен",
      "Olib ketish uchun xizmat haqi olinmadi", "Олиб кетиш учун хизмат ҳақи олинмади"}},
    {"roomCharge", {"Room charge", "Плата за кабину", "Xona haqi", "Хона ҳақи"}},
    {"roomService", {"Room fee", "За кабину", "Xona uchun", "Хона учун"}},
    {"vat", {"VAT", "НДС", "QQS", "ҚҚС"}},
    {"grandTotal", {"TOTAL", "ИТОГО", "JAMI", "ЖАМИ"}},
    {"payment", {"Payment", "Оплата", "To'lov", "Тўлов"}},
    {"paymentTypeTotal", {"total", "итого", "jami", "жами"}},
    {"change", {"Change", "Сдача", "Qaytim", "Қайтим"}},
    {"unpaid", {"Not paid", "Не оплачено", "To'lov qilinmagan", "Тўлов қилинмаган"}},
    {"thanks", {"Thank you!", "Спасибо!", "Rahmat!", "Раҳмат!"}},
    {"fiscalHeader", {"FISCAL RECEIPT", "ФИСКАЛЬНЫЙ ЧЕК", "FISKAL CHEK", "ФИСКАЛ ЧЕК"}},
    {"fiscalModule", {"FM number", "Номер ФМ", "FM raqami", "ФМ рақами"}},
    {"fiscalVkSerial",
     {"Virtual reg. S/N", "С/Н вирт. кассы", "Virtual kassa S/R", "Виртуал касса С/Р"}},
    {"fiscalVkVersion",
     {"Virtual reg. version", "Версия вирт. кассы", "Virtual kassa versiyasi",
      "Виртуал касса версияси"}},
    {"fiscalReceiptNo", {"Receipt number", "Номер чека", "Chek raqami", "Чек рақами"}},
    {"fiscalSign", {"Fiscal sign", "Фиск. признак", "Fiskal belgisi", "Фискал белгиси"}},
    {"fiscalDate", {"Fiscal date", "Фиск. дата", "Fiskal sana", "Фискал сана"}},
    {"fiscalReceiptKind", {"Receipt type", "Тип чека", "Chek turi", "Чек тури"}},
    {"fiscalSaleType", {"Sale", "Продажа", "Sotuv", "Сотув"}},
}};

// By the enumerations' order.
inline constexpr std::array<LocalizedText, 4> kOrderTypes{{
    {"Dine In", "Зал", "Zalda", "Залда"},                  // dineIn
    {"Takeaway", "С собой", "Olib ketish", "Олиб кетиш"},  // takeaway
    {"Delivery", "Доставка", "Yetkazish", "Етказиш"},      // delivery
    {"Kiosk", "Киоск", "Kiosk", "Киоск"},                  // kiosk
}};

// The position is the enumeration value counted from zero, so index 0 is cash and index 3 is
// payme. A type inserted in the middle of the enumeration needs its row at the same place, or
// every later payment prints under the wrong name. The trailing comments are the only link to the
// enumerators.
inline constexpr std::array<LocalizedText, 8> kPaymentTypes{{
    {"Cash", "Наличные", "Naqd", "Нақд"},                   // cash
    {"Card", "Карта", "Karta", "Карта"},                    // card
    {"Transfer", "Перевод", "O'tkazma", "Ўтказма"},         // transfer
    {"Payme", "Payme", "Payme", "Payme"},                   // payme
    {"Click", "Click", "Click", "Click"},                   // click
    {"Debt", "Долг", "Qarz", "Қарз"},                       // debt
    {"QR", "QR", "QR", "QR"},                               // qr
    {"Aggregator", "Агрегатор", "Agregator", "Агрегатор"},  // aggregator
}};

// The bare name of the report; zHeading adds that the shift is closed.
inline constexpr LocalizedText zTitle{"Z-REPORT", "Z-ОТЧЁТ", "Z-HISOBOT", "Z-ҲИСОБОТ"};
inline constexpr LocalizedText zHeading{"Z-REPORT (SHIFT CLOSED)", "Z-ОТЧЁТ (СМЕНА ЗАКРЫТА)",
                                        "Z-HISOBOT (SMENA YOPILDI)", "Z-ҲИСОБОТ (СМЕНА ЁПИЛДИ)"};
// The number sign and colon are included, but no space follows, so the caller separates the
// number.
inline constexpr LocalizedText zNumber{"Z-Report #:", "Z-Отчёт #:", "Z-Hisobot #:", "Z-Ҳисобот #:"};
inline constexpr LocalizedText shiftNo{"Shift:", "Смена:", "Smena:", "Смена:"};
// Shares its name with the enclosing namespace. A name before :: is looked up among namespaces and
// types only, so cashier:: still works in here, while a plain cashier means this text.
inline constexpr LocalizedText cashier{"Cashier:", "Кассир:", "Kassir:", "Кассир:"};
inline constexpr LocalizedText closedAt{"Closed:", "Закрыта:", "Yopildi:", "Ёпилди:"};
inline constexpr LocalizedText revenue{"Revenue:", "Выручка:", "Daromad:", "Даромад:"};
inline constexpr LocalizedText salesSection{"SALES:", "ПРОДАЖИ:", "SOTUV:", "СОТУВ:"};
// Carries a colon for a report line, where the cash row of kPaymentTypes has none.
inline constexpr LocalizedText cash{"Cash:", "Наличные:", "Naqd:", "Нақд:"};
inline constexpr LocalizedText card{"Card:", "Карта:", "Karta:", "Карта:"};
// Has no colon, unlike cash and card, so any punctuation comes from the code that prints it.
inline constexpr LocalizedText aggregator{"Aggregator", "Агрегатор", "Agregator", "Агрегатор"};
inline constexpr LocalizedText receiptsCount{"Receipts:", "Чеки:", "Cheklar:", "Чеклар:"};
inline constexpr LocalizedText refundsSection{"REFUNDS:", "ВОЗВРАТЫ:", "QAYTARISH:", "ҚАЙТАРИШ:"};
inline constexpr LocalizedText debtSection{"DEBT:", "ДОЛГ:", "QARZ:", "ҚАРЗ:"};
inline constexpr LocalizedText debtSoldCol{"Sold:", "Продано:", "Sotildi:", "Сотилди:"};
inline constexpr LocalizedText debtRepaidCashCol{
    "Repaid cash:", "Верн. нал.:", "Qaytdi naqd:", "Қайтди нақд:"};
inline constexpr LocalizedText debtRepaidCardCol{
    "Repaid card:", "Верн. карта:", "Qaytdi karta:", "Қайтди карта:"};
// Heads amounts that the reader is told are outside the revenue figure, so nothing counted in
// revenue belongs under it.
inline constexpr LocalizedText notInRevenueSection{
    "NOT IN REVENUE:", "НЕ ВХОДИТ В ВЫРУЧКУ:", "DAROMADGA KIRMAGAN:", "ДАРОМАДГА КИРМАГАН:"};
// The "discount" row of kLabels has the same words without the colon.
inline constexpr LocalizedText discount{"Discount:", "Скидка:", "Chegirma:", "Чегирма:"};
inline constexpr LocalizedText cancelledOrders{
    "Cancelled:", "Отменено:", "Bekor qilindi:", "Бекор қилинди:"};
inline constexpr LocalizedText refunded{"Refunds:", "Возвраты:", "Qaytarilgan:", "Қайтарилган:"};
inline constexpr LocalizedText expectedCash{
    "Expected cash:", "Ожидается нал.:", "Kutilgan naqd:", "Кутилган нақд:"};
inline constexpr LocalizedText actualCash{
    "Actual cash:", "Факт. нал.:", "Haqiqiy naqd:", "Ҳақиқий нақд:"};
// Names a difference without its direction, so the sign has to be printed with the number to tell
// a shortage from a surplus.
inline constexpr LocalizedText variance{"Variance:", "Разница:", "Farq:", "Фарқ:"};
inline constexpr LocalizedText fiscalSection{
    "TAX (Z-REPORT):", "НАЛОГ (Z-ОТЧЁТ):", "SOLIQ (Z-HISOBOT):", "СОЛИҚ (Z-ҲИСОБОТ):"};
inline constexpr LocalizedText notFiscalized{
    "Not fiscalized:", "Без фискализации:", "Fiskalsiz:", "Фискалсиз:"};
inline constexpr LocalizedText fm{"FM:", "FM:", "FM:", "FM:"};
// The same in every language, while the "fiscalVkSerial" row of kLabels is translated.
inline constexpr LocalizedText vkSerial{"VK S/R:", "VK S/R:", "VK S/R:", "VK S/R:"};
inline constexpr LocalizedText shiftOpenedTitle{"SHIFT OPENED", "СМЕНА ОТКРЫТА", "SMENA OCHILDI",
                                                "СМЕНА ОЧИЛДИ"};
inline constexpr LocalizedText openedAt{"Opened:", "Открыта:", "Ochildi:", "Очилди:"};
// The long Uzbek form, "Boshlang'ich naqd:", takes 18 characters.
inline constexpr LocalizedText openingCash{
    "Opening cash:", "Начальн. нал.:", "Boshlang'ich naqd:", "Бошланғич нақд:"};
inline constexpr LocalizedText refundTitle{"REFUND RECEIPT", "ЧЕК ВОЗВРАТА", "QAYTARISH CHEKI",
                                           "ҚАЙТАРИШ ЧЕКИ"};
inline constexpr LocalizedText originalOrder{
    "Orig. order:", "Исх. заказ:", "Asl buyurtma:", "Асл буюртма:"};
inline constexpr LocalizedText date{"Date:", "Дата:", "Sana:", "Сана:"};
inline constexpr LocalizedText itemsSection{"ITEMS:", "ПОЗИЦИИ:", "POZITSIYALAR:", "ПОЗИЦИЯЛАР:"};
inline constexpr LocalizedText totalRefunded{
    "TOTAL REFUNDED:", "ИТОГО ВОЗВРАТ:", "JAMI QAYTARILGAN:", "ЖАМИ ҚАЙТАРИЛГАН:"};
// Not the same text as the "fiscalReceiptNo" row of kLabels, which reads "Receipt number" in
// English and has no number sign.
inline constexpr LocalizedText fiscalReceiptNo{
    "Fiscal receipt #:", "Фискальный чек #:", "Fiskal chek #:", "Фискал чек #:"};
inline constexpr LocalizedText fiscalSign{"FS:", "FS:", "FS:", "FS:"};
inline constexpr LocalizedText qr{"QR:", "QR:", "QR:", "QR:"};
inline constexpr LocalizedText xTitle{"X-REPORT", "X-ОТЧЁТ", "X-HISOBOT", "X-ҲИСОБОТ"};
// Marks the report as interim, the counterpart to the closed shift in zHeading.
inline constexpr LocalizedText xHeading{"X-REPORT (INTERIM)", "X-ОТЧЁТ (ПРОМЕЖУТОЧНЫЙ)",
                                        "X-HISOBOT (ORALIQ)", "X-ҲИСОБОТ (ОРАЛИҚ)"};
inline constexpr LocalizedText printedAt{"Printed:", "Напечатан:", "Chop etildi:", "Чоп этилди:"};
// Equals openingCash in English and Russian; only Uzbek is shortened, in Latin from 18 characters
// to the 12 of "Boshl. naqd:". Merging the two would lengthen or shorten one of the printed lines.
inline constexpr LocalizedText openingCashCol{
    "Opening cash:", "Начальн. нал.:", "Boshl. naqd:", "Бошл. нақд:"};
inline constexpr LocalizedText ordersCount{"Orders:", "Заказы:", "Buyurtmalar:", "Буюртмалар:"};
inline constexpr LocalizedText paymentBreakdown{
    "PAYMENT TYPES:", "ВИДЫ ОПЛАТЫ:", "TO'LOV TURLARI:", "ТЎЛОВ ТУРЛАРИ:"};
inline constexpr LocalizedText transfer{"Transfer:", "Перевод:", "O'tkazma:", "Ўтказма:"};
// A full sentence with its own full stop, so it stands alone and takes no amount after it.
inline constexpr LocalizedText cashNotCounted{
    "Cash in drawer not counted.", "Нал. в кассе не пересчитаны.", "Yashikdagi naqd sanalmagan.",
    "Яшикдаги нақд саналмаган."};
// The opposite of what zHeading states, so the two must not appear on one report.
inline constexpr LocalizedText shiftNotClosed{"SHIFT NOT CLOSED.", "СМЕНА НЕ ЗАКРЫТА.",
                                              "SMENA YOPILMADI.", "СМЕНА ЁПИЛМАДИ."};
inline constexpr LocalizedText reprintMark{"Reprint", "Повторная печать", "Qayta chop etish",
                                           "Қайта чоп этиш"};
inline constexpr LocalizedText testTitle{"Ravelt POS — Test", "Ravelt POS — Тест",
                                         "Ravelt POS — Test", "Ravelt POS — Тест"};
// Uses the letters of the chosen language, so a test in Russian or Uzbek Cyrillic also shows
// whether the printer can print Cyrillic, which the English one does not.
inline constexpr LocalizedText testBody{"This is a test print.", "Пробная печать.",
                                        "Bu test chop etish.", "Бу тест чоп этиш."};

}  // namespace cashier::receiptPaperTexts
