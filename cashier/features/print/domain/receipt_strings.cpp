#include "cashier/features/print/domain/receipt_strings.h"

#include <array>
#include <cstddef>
#include <utility>

#include "cashier/l10n/app_localizations.h"
#include "printing/print_text.h"

namespace cashier {

namespace {

// Values of short labels start in this column (counted from 0).
constexpr int kLabelColumns = 15;

std::string pick(const ReceiptStrings& strings, const LocalizedText& text) {
  return lookupAppLocalizations(strings.locale).utf8(text);
}

struct Label {
  const char* key;
  LocalizedText text;
};

// English, Russian, Uzbek Latin, Uzbek Cyrillic. The waiter is "Ofitsant" on
// paper, while the role's label on the screens is "Ofitsiant".
constexpr std::array<Label, 45> kLabels{{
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
constexpr std::array<LocalizedText, 4> kOrderTypes{{
    {"Dine In", "Зал", "Zalda", "Залда"},                  // dineIn
    {"Takeaway", "С собой", "Olib ketish", "Олиб кетиш"},  // takeaway
    {"Delivery", "Доставка", "Yetkazish", "Етказиш"},      // delivery
    {"Kiosk", "Киоск", "Kiosk", "Киоск"},                  // kiosk
}};

constexpr std::array<LocalizedText, 8> kPaymentTypes{{
    {"Cash", "Наличные", "Naqd", "Нақд"},                   // cash
    {"Card", "Карта", "Karta", "Карта"},                    // card
    {"Transfer", "Перевод", "O'tkazma", "Ўтказма"},         // transfer
    {"Payme", "Payme", "Payme", "Payme"},                   // payme
    {"Click", "Click", "Click", "Click"},                   // click
    {"Debt", "Долг", "Qarz", "Қарз"},                       // debt
    {"QR", "QR", "QR", "QR"},                               // qr
    {"Aggregator", "Агрегатор", "Agregator", "Агрегатор"},  // aggregator
}};

}  // namespace

ReceiptStrings ReceiptStrings::forLocale(AppLocale locale) {
  (void)lookupAppLocalizations(locale);  // one of the four, or it throws now
  return ReceiptStrings{std::move(locale)};
}

#define RECEIPT_TEXT(name, en, ru, uz, uzCyrl) \
  std::string ReceiptStrings::name() const {   \
    return pick(*this, {en, ru, uz, uzCyrl});  \
  }

RECEIPT_TEXT(zTitle, "Z-REPORT", "Z-ОТЧЁТ", "Z-HISOBOT", "Z-ҲИСОБОТ")
RECEIPT_TEXT(zHeading, "Z-REPORT (SHIFT CLOSED)", "Z-ОТЧЁТ (СМЕНА ЗАКРЫТА)",
             "Z-HISOBOT (SMENA YOPILDI)", "Z-ҲИСОБОТ (СМЕНА ЁПИЛДИ)")
RECEIPT_TEXT(zNumber, "Z-Report #:", "Z-Отчёт #:", "Z-Hisobot #:", "Z-Ҳисобот #:")
RECEIPT_TEXT(shiftNo, "Shift:", "Смена:", "Smena:", "Смена:")
RECEIPT_TEXT(cashier, "Cashier:", "Кассир:", "Kassir:", "Кассир:")
RECEIPT_TEXT(closedAt, "Closed:", "Закрыта:", "Yopildi:", "Ёпилди:")
RECEIPT_TEXT(revenue, "Revenue:", "Выручка:", "Daromad:", "Даромад:")
RECEIPT_TEXT(salesSection, "SALES:", "ПРОДАЖИ:", "SOTUV:", "СОТУВ:")
RECEIPT_TEXT(cash, "Cash:", "Наличные:", "Naqd:", "Нақд:")
RECEIPT_TEXT(card, "Card:", "Карта:", "Karta:", "Карта:")
RECEIPT_TEXT(aggregator, "Aggregator", "Агрегатор", "Agregator", "Агрегатор")
RECEIPT_TEXT(receiptsCount, "Receipts:", "Чеки:", "Cheklar:", "Чеклар:")
RECEIPT_TEXT(refundsSection, "REFUNDS:", "ВОЗВРАТЫ:", "QAYTARISH:", "ҚАЙТАРИШ:")
RECEIPT_TEXT(debtSection, "DEBT:", "ДОЛГ:", "QARZ:", "ҚАРЗ:")
RECEIPT_TEXT(debtSoldCol, "Sold:", "Продано:", "Sotildi:", "Сотилди:")
RECEIPT_TEXT(debtRepaidCashCol, "Repaid cash:", "Верн. нал.:", "Qaytdi naqd:", "Қайтди нақд:")
RECEIPT_TEXT(debtRepaidCardCol, "Repaid card:", "Верн. карта:", "Qaytdi karta:", "Қайтди карта:")
RECEIPT_TEXT(notInRevenueSection, "NOT IN REVENUE:", "НЕ ВХОДИТ В ВЫРУЧКУ:", "DAROMADGA KIRMAGAN:",
             "ДАРОМАДГА КИРМАГАН:")
RECEIPT_TEXT(discount, "Discount:", "Скидка:", "Chegirma:", "Чегирма:")
RECEIPT_TEXT(cancelledOrders, "Cancelled:", "Отменено:", "Bekor qilindi:", "Бекор қилинди:")
RECEIPT_TEXT(refunded, "Refunds:", "Возвраты:", "Qaytarilgan:", "Қайтарилган:")
RECEIPT_TEXT(expectedCash, "Expected cash:", "Ожидается нал.:", "Kutilgan naqd:", "Кутилган нақд:")
RECEIPT_TEXT(actualCash, "Actual cash:", "Факт. нал.:", "Haqiqiy naqd:", "Ҳақиқий нақд:")
RECEIPT_TEXT(variance, "Variance:", "Разница:", "Farq:", "Фарқ:")
RECEIPT_TEXT(fiscalSection,
             "TAX (Z-REPORT):", "НАЛОГ (Z-ОТЧЁТ):", "SOLIQ (Z-HISOBOT):", "СОЛИҚ (Z-ҲИСОБОТ):")
RECEIPT_TEXT(notFiscalized, "Not fiscalized:", "Без фискализации:", "Fiskalsiz:", "Фискалсиз:")
RECEIPT_TEXT(fm, "FM:", "FM:", "FM:", "FM:")
RECEIPT_TEXT(vkSerial, "VK S/R:", "VK S/R:", "VK S/R:", "VK S/R:")
RECEIPT_TEXT(shiftOpenedTitle, "SHIFT OPENED", "СМЕНА ОТКРЫТА", "SMENA OCHILDI", "СМЕНА ОЧИЛДИ")
RECEIPT_TEXT(openedAt, "Opened:", "Открыта:", "Ochildi:", "Очилди:")
RECEIPT_TEXT(openingCash,
             "Opening cash:", "Начальн. нал.:", "Boshlang'ich naqd:", "Бошланғич нақд:")
RECEIPT_TEXT(refundTitle, "REFUND RECEIPT", "ЧЕК ВОЗВРАТА", "QAYTARISH CHEKI", "ҚАЙТАРИШ ЧЕКИ")
RECEIPT_TEXT(originalOrder, "Orig. order:", "Исх. заказ:", "Asl buyurtma:", "Асл буюртма:")
RECEIPT_TEXT(date, "Date:", "Дата:", "Sana:", "Сана:")
RECEIPT_TEXT(itemsSection, "ITEMS:", "ПОЗИЦИИ:", "POZITSIYALAR:", "ПОЗИЦИЯЛАР:")
RECEIPT_TEXT(totalRefunded,
             "TOTAL REFUNDED:", "ИТОГО ВОЗВРАТ:", "JAMI QAYTARILGAN:", "ЖАМИ ҚАЙТАРИЛГАН:")
RECEIPT_TEXT(fiscalReceiptNo,
             "Fiscal receipt #:", "Фискальный чек #:", "Fiskal chek #:", "Фискал чек #:")
RECEIPT_TEXT(fiscalSign, "FS:", "FS:", "FS:", "FS:")
RECEIPT_TEXT(qr, "QR:", "QR:", "QR:", "QR:")
RECEIPT_TEXT(xTitle, "X-REPORT", "X-ОТЧЁТ", "X-HISOBOT", "X-ҲИСОБОТ")
RECEIPT_TEXT(xHeading, "X-REPORT (INTERIM)", "X-ОТЧЁТ (ПРОМЕЖУТОЧНЫЙ)", "X-HISOBOT (ORALIQ)",
             "X-ҲИСОБОТ (ОРАЛИҚ)")
RECEIPT_TEXT(printedAt, "Printed:", "Напечатан:", "Chop etildi:", "Чоп этилди:")
RECEIPT_TEXT(openingCashCol, "Opening cash:", "Начальн. нал.:", "Boshl. naqd:", "Бошл. нақд:")
RECEIPT_TEXT(ordersCount, "Orders:", "Заказы:", "Buyurtmalar:", "Буюртмалар:")
RECEIPT_TEXT(paymentBreakdown,
             "PAYMENT TYPES:", "ВИДЫ ОПЛАТЫ:", "TO'LOV TURLARI:", "ТЎЛОВ ТУРЛАРИ:")
RECEIPT_TEXT(transfer, "Transfer:", "Перевод:", "O'tkazma:", "Ўтказма:")
RECEIPT_TEXT(cashNotCounted, "Cash in drawer not counted.", "Нал. в кассе не пересчитаны.",
             "Yashikdagi naqd sanalmagan.", "Яшикдаги нақд саналмаган.")
RECEIPT_TEXT(shiftNotClosed, "SHIFT NOT CLOSED.", "СМЕНА НЕ ЗАКРЫТА.", "SMENA YOPILMADI.",
             "СМЕНА ЁПИЛМАДИ.")
RECEIPT_TEXT(reprintMark, "Reprint", "Повторная печать", "Qayta chop etish", "Қайта чоп этиш")
RECEIPT_TEXT(testTitle, "Ravelt POS — Test", "Ravelt POS — Тест", "Ravelt POS — Test",
             "Ravelt POS — Тест")
RECEIPT_TEXT(testBody, "This is a test print.", "Пробная печать.", "Bu test chop etish.",
             "Бу тест чоп этиш.")

#undef RECEIPT_TEXT

std::string ReceiptStrings::orderTypeLabel(core::OrderType type) const {
  return pick(*this, kOrderTypes.at(static_cast<std::size_t>(type)));
}

std::string ReceiptStrings::paymentMethodLabel(core::PaymentType type) const {
  return pick(*this, kPaymentTypes.at(static_cast<std::size_t>(type)));
}

core::TextMap ReceiptStrings::receiptLabels() const {
  const AppLocalizations& l10n = lookupAppLocalizations(locale);
  core::TextMap labels;
  labels.reserve(kLabels.size());
  for (const Label& label : kLabels) labels.emplace_back(label.key, l10n.utf8(label.text));
  return labels;
}

std::string receiptCol(std::string_view label, std::string_view value) {
  const int columns = printing::textColumns(label);
  std::string line(label);
  line += printing::blanks(columns < kLabelColumns ? kLabelColumns - columns : 1);
  line += value;
  return line;
}

}  // namespace cashier
