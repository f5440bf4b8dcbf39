/*
 * Checks the texts of receipts and shift reports in four languages, how the language is chosen,
 * and how a label and its value share a line. Two tests walk tables of expected texts: the outer
 * loop takes a locale from supportedLocales(), and its index picks the column of each row. A third
 * test sets the interface language in a provider container and asks receiptStringsOf which locale
 * wins. The last one calls receiptCol alone.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cashier/core/providers/provider_container.h"
#include "cashier/features/print/application/receipt_texts.h"
#include "cashier/features/print/domain/receipt_strings.h"
#include "cashier/l10n/locale_notifier.h"

namespace cashier {
namespace {

using S = ReceiptStrings;

// English, Russian, Uzbek Latin, Uzbek Cyrillic: the column order of the
// tables below and of `supportedLocales()`.
struct Texts {
  const char* en;
  const char* ru;
  const char* uz;
  const char* uzCyrl;

  // Turns a position in supportedLocales() into the text of that language, so 0 gives English and
  // 2 Uzbek Latin. The index is not checked and has to stay below 4: a further supported locale
  // needs a further field here and a further text in each row.
  [[nodiscard]] const char* in(size_t language) const {
    // The array is local, but what is returned is one of the pointers in it, and these point to
    // string literals, which live as long as the program.
    const char* const columns[] = {en, ru, uz, uzCyrl};
    return columns[language];
  }
};

// Holds the texts that are fetched one at a time, each by its own getter. Punctuation and capitals
// are part of what is compared: cash() gives "Cash:" with a colon, while paymentMethodLabel gives
// "Cash" without one for the same kind of payment.
TEST(ReceiptStrings, EveryTextIsTheOneOfItsLanguage) {
  struct Row {
    // Used in the failure message alone. Rows for a getter with an argument add the argument to
    // the name, as in "orderTypeLabel kiosk", so that rows sharing a getter can be told apart.
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing. The strings
    // object comes in as an argument, so one row serves all languages, and a lambda can also fix
    // an argument, such as the order type, to give each getter the same shape.
    std::string (*get)(const S&);
    Texts texts;
  };
  // Some rows look like duplicates but are not. openingCash and openingCashCol agree in English
  // and Russian, yet in Uzbek the second is shortened: "Boshl. naqd:" against "Boshlang'ich
  // naqd:". Others, such as fm, qr and the Payme label, read the same in all four columns on
  // purpose of the table, so a translation of them would fail.
  const std::vector<Row> rows{
      {"zTitle",
       [](const S& s) { return s.zTitle(); },
       {"Z-REPORT", "Z-ОТЧЁТ", "Z-HISOBOT", "Z-ҲИСОБОТ"}},
      {"zHeading",
       [](const S& s) { return s.zHeading(); },
       {"Z-REPORT (SHIFT CLOSED)", "Z-ОТЧЁТ (СМЕНА ЗАКРЫТА)", "Z-HISOBOT (SMENA YOPILDI)",
        "Z-ҲИСОБОТ (СМЕНА ЁПИЛДИ)"}},
      {"zNumber",
       [](const S& s) { return s.zNumber(); },
       {"Z-Report #:", "Z-Отчёт #:", "Z-Hisobot #:", "Z-Ҳисобот #:"}},
      {"shiftNo", [](const S& s) { return s.shiftNo(); }, {"Shift:", "Смена:", "Smena:", "Смена:"}},
      {"cashier",
       [](const S& s) { return s.cashier(); },
       {"Cashier:", "Кассир:", "Kassir:", "Кассир:"}},
      {"closedAt",
       [](const S& s) { return s.closedAt(); },
       {"Closed:", "Закрыта:", "Yopildi:", "Ёпилди:"}},
      {"revenue",
       [](const S& s) { return s.revenue(); },
       {"Revenue:", "Выручка:", "Daromad:", "Даромад:"}},
      {"salesSection",
       [](const S& s) { return s.salesSection(); },
       {"SALES:", "ПРОДАЖИ:", "SOTUV:", "СОТУВ:"}},
      {"cash", [](const S& s) { return s.cash(); }, {"Cash:", "Наличные:", "Naqd:", "Нақд:"}},
      {"card", [](const S& s) { return s.card(); }, {"Card:", "Карта:", "Karta:", "Карта:"}},
      {"aggregator",
       [](const S& s) { return s.aggregator(); },
       {"Aggregator", "Агрегатор", "Agregator", "Агрегатор"}},
      {"receiptsCount",
       [](const S& s) { return s.receiptsCount(); },
       {"Receipts:", "Чеки:", "Cheklar:", "Чеклар:"}},
      {"refundsSection",
       [](const S& s) { return s.refundsSection(); },
       {"REFUNDS:", "ВОЗВРАТЫ:", "QAYTARISH:", "ҚАЙТАРИШ:"}},
      {"debtSection",
       [](const S& s) { return s.debtSection(); },
       {"DEBT:", "ДОЛГ:", "QARZ:", "ҚАРЗ:"}},
      {"debtSoldCol",
       [](const S& s) { return s.debtSoldCol(); },
       {"Sold:", "Продано:", "Sotildi:", "Сотилди:"}},
      {"debtRepaidCashCol",
       [](const S& s) { return s.debtRepaidCashCol(); },
       {"Repaid cash:", "Верн. нал.:", "Qaytdi naqd:", "Қайтди нақд:"}},
      {"debtRepaidCardCol",
       [](const S& s) { return s.debtRepaidCardCol(); },
       {"Repaid card:", "Верн. карта:", "Qaytdi karta:", "Қайтди карта:"}},
      {"notInRevenueSection",
       [](const S& s) { return s.notInRevenueSection(); },
       {"NOT IN REVENUE:", "НЕ ВХОДИТ В ВЫРУЧКУ:", "DAROMADGA KIRMAGAN:", "ДАРОМАДГА КИРМАГАН:"}},
      {"discount",
       [](const S& s) { return s.discount(); },
       {"Discount:", "Скидка:", "Chegirma:", "Чегирма:"}},
      {"cancelledOrders",
       [](const S& s) { return s.cancelledOrders(); },
       {"Cancelled:", "Отменено:", "Bekor qilindi:", "Бекор қилинди:"}},
      {"refunded",
       [](const S& s) { return s.refunded(); },
       {"Refunds:", "Возвраты:", "Qaytarilgan:", "Қайтарилган:"}},
      {"expectedCash",
       [](const S& s) { return s.expectedCash(); },
       {"Expected cash:", "Ожидается нал.:", "Kutilgan naqd:", "Кутилган нақд:"}},
      {"actualCash",
       [](const S& s) { return s.actualCash(); },
       {"Actual cash:", "Факт. нал.:", "Haqiqiy naqd:", "Ҳақиқий нақд:"}},
      {"variance",
       [](const S& s) { return s.variance(); },
       {"Variance:", "Разница:", "Farq:", "Фарқ:"}},
      {"fiscalSection",
       [](const S& s) { return s.fiscalSection(); },
       {"TAX (Z-REPORT):", "НАЛОГ (Z-ОТЧЁТ):", "SOLIQ (Z-HISOBOT):", "СОЛИҚ (Z-ҲИСОБОТ):"}},
      {"notFiscalized",
       [](const S& s) { return s.notFiscalized(); },
       {"Not fiscalized:", "Без фискализации:", "Fiskalsiz:", "Фискалсиз:"}},
      {"fm", [](const S& s) { return s.fm(); }, {"FM:", "FM:", "FM:", "FM:"}},
      {"vkSerial",
       [](const S& s) { return s.vkSerial(); },
       {"VK S/R:", "VK S/R:", "VK S/R:", "VK S/R:"}},
      {"shiftOpenedTitle",
       [](const S& s) { return s.shiftOpenedTitle(); },
       {"SHIFT OPENED", "СМЕНА ОТКРЫТА", "SMENA OCHILDI", "СМЕНА ОЧИЛДИ"}},
      {"openedAt",
       [](const S& s) { return s.openedAt(); },
       {"Opened:", "Открыта:", "Ochildi:", "Очилди:"}},
      {"openingCash",
       [](const S& s) { return s.openingCash(); },
       {"Opening cash:", "Начальн. нал.:", "Boshlang'ich naqd:", "Бошланғич нақд:"}},
      {"refundTitle",
       [](const S& s) { return s.refundTitle(); },
       {"REFUND RECEIPT", "ЧЕК ВОЗВРАТА", "QAYTARISH CHEKI", "ҚАЙТАРИШ ЧЕКИ"}},
      {"originalOrder",
       [](const S& s) { return s.originalOrder(); },
       {"Orig. order:", "Исх. заказ:", "Asl buyurtma:", "Асл буюртма:"}},
      {"date", [](const S& s) { return s.date(); }, {"Date:", "Дата:", "Sana:", "Сана:"}},
      {"itemsSection",
       [](const S& s) { return s.itemsSection(); },
       {"ITEMS:", "ПОЗИЦИИ:", "POZITSIYALAR:", "ПОЗИЦИЯЛАР:"}},
      {"totalRefunded",
       [](const S& s) { return s.totalRefunded(); },
       {"TOTAL REFUNDED:", "ИТОГО ВОЗВРАТ:", "JAMI QAYTARILGAN:", "ЖАМИ ҚАЙТАРИЛГАН:"}},
      {"fiscalReceiptNo",
       [](const S& s) { return s.fiscalReceiptNo(); },
       {"Fiscal receipt #:", "Фискальный чек #:", "Fiskal chek #:", "Фискал чек #:"}},
      {"fiscalSign", [](const S& s) { return s.fiscalSign(); }, {"FS:", "FS:", "FS:", "FS:"}},
      {"qr", [](const S& s) { return s.qr(); }, {"QR:", "QR:", "QR:", "QR:"}},
      {"xTitle",
       [](const S& s) { return s.xTitle(); },
       {"X-REPORT", "X-ОТЧЁТ", "X-HISOBOT", "X-ҲИСОБОТ"}},
      {"xHeading",
       [](const S& s) { return s.xHeading(); },
       {"X-REPORT (INTERIM)", "X-ОТЧЁТ (ПРОМЕЖУТОЧНЫЙ)", "X-HISOBOT (ORALIQ)",
        "X-ҲИСОБОТ (ОРАЛИҚ)"}},
      {"printedAt",
       [](const S& s) { return s.printedAt(); },
       {"Printed:", "Напечатан:", "Chop etildi:", "Чоп этилди:"}},
      {"openingCashCol",
       [](const S& s) { return s.openingCashCol(); },
       {"Opening cash:", "Начальн. нал.:", "Boshl. naqd:", "Бошл. нақд:"}},
      {"ordersCount",
       [](const S& s) { return s.ordersCount(); },
       {"Orders:", "Заказы:", "Buyurtmalar:", "Буюртмалар:"}},
      {"paymentBreakdown",
       [](const S& s) { return s.paymentBreakdown(); },
       {"PAYMENT TYPES:", "ВИДЫ ОПЛАТЫ:", "TO'LOV TURLARI:", "ТЎЛОВ ТУРЛАРИ:"}},
      {"transfer",
       [](const S& s) { return s.transfer(); },
       {"Transfer:", "Перевод:", "O'tkazma:", "Ўтказма:"}},
      {"cashNotCounted",
       [](const S& s) { return s.cashNotCounted(); },
       {"Cash in drawer not counted.", "Нал. в кассе не пересчитаны.",
        "Yashikdagi naqd sanalmagan.", "Яшикдаги нақд саналмаган."}},
      {"shiftNotClosed",
       [](const S& s) { return s.shiftNotClosed(); },
       {"SHIFT NOT CLOSED.", "СМЕНА НЕ ЗАКРЫТА.", "SMENA YOPILMADI.", "СМЕНА ЁПИЛМАДИ."}},
      {"reprintMark",
       [](const S& s) { return s.reprintMark(); },
       {"Reprint", "Повторная печать", "Qayta chop etish", "Қайта чоп этиш"}},
      {"testTitle",
       [](const S& s) { return s.testTitle(); },
       {"Ravelt POS — Test", "Ravelt POS — Тест", "Ravelt POS — Test", "Ravelt POS — Тест"}},
      {"testBody",
       [](const S& s) { return s.testBody(); },
       {"This is a test print.", "Пробная печать.", "Bu test chop etish.", "Бу тест чоп этиш."}},
      {"orderTypeLabel dineIn",
       [](const S& s) { return s.orderTypeLabel(core::OrderType::dineIn); },
       {"Dine In", "Зал", "Zalda", "Залда"}},
      {"orderTypeLabel takeaway",
       [](const S& s) { return s.orderTypeLabel(core::OrderType::takeaway); },
       {"Takeaway", "С собой", "Olib ketish", "Олиб кетиш"}},
      {"orderTypeLabel delivery",
       [](const S& s) { return s.orderTypeLabel(core::OrderType::delivery); },
       {"Delivery", "Доставка", "Yetkazish", "Етказиш"}},
      {"orderTypeLabel kiosk",
       [](const S& s) { return s.orderTypeLabel(core::OrderType::kiosk); },
       {"Kiosk", "Киоск", "Kiosk", "Киоск"}},
      {"paymentMethodLabel cash",
       [](const S& s) { return s.paymentMethodLabel(core::PaymentType::cash); },
       {"Cash", "Наличные", "Naqd", "Нақд"}},
      {"paymentMethodLabel card",
       [](const S& s) { return s.paymentMethodLabel(core::PaymentType::card); },
       {"Card", "Карта", "Karta", "Карта"}},
      {"paymentMethodLabel transfer",
       [](const S& s) { return s.paymentMethodLabel(core::PaymentType::transfer); },
       {"Transfer", "Перевод", "O'tkazma", "Ўтказма"}},
      {"paymentMethodLabel payme",
       [](const S& s) { return s.paymentMethodLabel(core::PaymentType::payme); },
       {"Payme", "Payme", "Payme", "Payme"}},
      {"paymentMethodLabel click",
       [](const S& s) { return s.paymentMethodLabel(core::PaymentType::click); },
       {"Click", "Click", "Click", "Click"}},
      {"paymentMethodLabel debt",
       [](const S& s) { return s.paymentMethodLabel(core::PaymentType::debt); },
       {"Debt", "Долг", "Qarz", "Қарз"}},
      {"paymentMethodLabel qr",
       [](const S& s) { return s.paymentMethodLabel(core::PaymentType::qr); },
       {"QR", "QR", "QR", "QR"}},
      {"paymentMethodLabel aggregator",
       [](const S& s) { return s.paymentMethodLabel(core::PaymentType::aggregator); },
       {"Aggregator", "Агрегатор", "Agregator", "Агрегатор"}},
  };
  const auto& locales = supportedLocales();
  // The languages checked are those that supportedLocales() lists, and the index has to mean the
  // same language there and in Texts. If two locales changed places in the list, nearly all rows
  // would fail for both.
  for (size_t language = 0; language < locales.size(); ++language) {
    const S strings = S::forLocale(locales[language]);
    for (const Row& row : rows) {
      // The getter returns a std::string and the table holds a C string, so the comparison is by
      // content, byte for byte. The test goes on after a mismatch and shows all wrong texts in one
      // run, each with its row and locale.
      EXPECT_EQ(row.get(strings), row.texts.in(language))
          << row.name << " in " << serializeLocale(locales[language]);
    }
  }
}

// Compares the whole label map at once, where the test above asks for single texts. A label that
// is missing, added or renamed therefore fails, as does a wrong translation.
TEST(ReceiptStrings, TheLabelsMapHasItsFortyFiveKeysInEveryLanguage) {
  struct Row {
    // The key under which the label is stored in the map. It is the same in all languages; only
    // the text beside it changes.
    const char* key;
    Texts texts;
  };
  // Several keys share a name with a getter of the table above but carry another text. The cashier
  // key is "Cashier" here and "Cashier:" there, and fiscalSign is "Fiscal sign" here and "FS:"
  // there, so neither table can be filled from the other. Capitals vary by language too:
  // dineInHeader is "DINE IN" in English and "Joyida" in Uzbek Latin.
  const std::vector<Row> rows{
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
  };
  const auto& locales = supportedLocales();
  for (size_t language = 0; language < locales.size(); ++language) {
    // A mismatch shows two whole maps without telling the language, so the trace adds it.
    SCOPED_TRACE(serializeLocale(locales[language]));
    // Starts empty for each language; otherwise the labels of the previous one would stay in front
    // of the new ones.
    core::TextMap expected;
    // The pairs are appended in the order of the rows, so that order belongs to the expectation. A
    // new label has to be put at the same position here as in receiptLabels().
    for (const Row& row : rows) expected.emplace_back(row.key, row.texts.in(language));
    EXPECT_EQ(S::forLocale(locales[language]).receiptLabels(), expected);
  }
}

// Covers the choice in three steps. A language set for receipts is used whatever the interface
// shows; the setting "interface" follows the application's locale; and if that is not chosen
// either, English is used.
TEST(ReceiptStrings, TheReceiptLanguageWinsOverTheApplicationsAndEnglishIsTheLast) {
  struct Case {
    const char* name;
    ReceiptLanguage receipt;
    // nullopt means that no interface language has been chosen, which is not the same as having
    // chosen English, although both end in English receipts.
    std::optional<AppLocale> application;
    AppLocale printed;
    // Checked beside the locale, so the test shows not just which locale was stored but also that
    // the texts follow it.
    const char* zTitle;
  };
  const AppLocale ru{"ru", std::nullopt};
  const AppLocale uz{"uz", std::nullopt};
  // The script is what parts this locale from uz: both have the language "uz", but one prints
  // "Z-ҲИСОБОТ" and the other "Z-HISOBOT". A choice made by the language code alone would mix them
  // up.
  const AppLocale uzCyrl{"uz", "Cyrl"};
  const AppLocale en{"en", std::nullopt};
  // The rows pair a receipt setting with an interface locale. With the receipt set to uz and the
  // interface in Russian, the result is uz and "Z-HISOBOT"; with the receipt left on interface and
  // the same Russian locale it is ru and "Z-ОТЧЁТ". The Cyrillic row shows that the script is kept
  // when the interface's locale is taken over.
  const Case cases[] = {
      {"the interface's, in Russian", ReceiptLanguage::interface, ru, ru, "Z-ОТЧЁТ"},
      {"Uzbek while the interface is Russian", ReceiptLanguage::uz, ru, uz, "Z-HISOBOT"},
      {"the interface's, none chosen", ReceiptLanguage::interface, std::nullopt, en, "Z-REPORT"},
      {"the interface's, in Uzbek Cyrillic", ReceiptLanguage::interface, uzCyrl, uzCyrl,
       "Z-ҲИСОБОТ"},
      {"Russian while the interface is Uzbek", ReceiptLanguage::ru, uz, ru, "Z-ОТЧЁТ"},
      {"English while none is chosen", ReceiptLanguage::en, std::nullopt, en, "Z-REPORT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new container for each case, so a locale set by one row cannot leak into the next.
    ProviderContainer container;
    // Has to come before receiptStringsOf, which gets the application's language from this
    // container. The state is set for the nullopt rows as well, so "none chosen" is stated and not
    // left to the provider's starting value.
    container.read(localeProvider.notifier()).setState(c.application);
    PosSettings settings;
    settings.receiptLanguage = c.receipt;
    // Takes the receipt's own language from the settings and the interface's from the container,
    // so both sources are needed for one answer.
    const ReceiptStrings strings = receiptStringsOf(settings, container);
    EXPECT_EQ(strings.locale, c.printed);
    EXPECT_EQ(strings.zTitle(), c.zTitle);
  }
}

// Fixes the layout of a label and its value on one line. A label shorter than 15 characters is
// filled with spaces up to 15, so the value starts in column 16; a longer one, or one of exactly
// 15, is followed by a single space and pushes the value to the right. Nothing is cut off.
TEST(ReceiptStrings, AColumnLineStartsTheValuesOfShortLabelsInTheSixteenthColumn) {
  struct Case {
    const char* label;
    const char* line;
  };
  // Width is counted in characters, not bytes. "  Нақд:" has 7 characters in 11 bytes of UTF-8, so
  // it gets 8 spaces; counting bytes would give it 4 and shift the value left. "Naqd:" gets 10
  // spaces and "Kutilgan naqd:" just 1, which both end at 15. The empty label gives 15 spaces, so
  // a value can stand under the others without a label.
  const Case cases[] = {
      {"Naqd:", "Naqd:          1 000"},                       // 5
      {"Kutilgan naqd:", "Kutilgan naqd: 1 000"},              // 14
      {"Ожидается нал.:", "Ожидается нал.: 1 000"},            // 15, 28 bytes
      {"Boshlang'ich naqd:", "Boshlang'ich naqd: 1 000"},      // 18
      {"  Qaytdi naqd karta:", "  Qaytdi naqd karta: 1 000"},  // 20
      {"  Нақд:", "  Нақд:        1 000"},                     // 7, 11 bytes
      {"", "               1 000"},
  };
  for (const Case& c : cases) {
    // The value is the same in all rows, so the label alone decides the spacing; it is also what a
    // failure prints to name the row.
    EXPECT_EQ(receiptCol(c.label, "1 000"), c.line) << c.label;
  }
}

}  // namespace
}  // namespace cashier
