/*
 * Checks the text shown when an order action fails, and the quantity format used for stock
 * shortages. Each case passes a message and an optional failure to orderErrorSnackText, which is
 * expected to word known conflict codes and locks from the failure, then to recognise certain
 * messages, and otherwise to return the message as it came. Expected texts are paired with
 * languages() by index.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "cashier/core/errors/failure.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/order_error_text.h"

namespace cashier {
namespace {

const std::array<const AppLocalizations*, 4>& languages() {
  static const std::array<const AppLocalizations*, 4> all{
      &lookupAppLocalizations({"en", std::nullopt}),
      &lookupAppLocalizations({"ru", std::nullopt}),
      &lookupAppLocalizations({"uz", std::nullopt}),
      &lookupAppLocalizations({"uz", "Cyrl"}),
  };
  return all;
}

// Gives the three answers a lookup can have: a name for "lagman", an empty name for "nameless",
// and nullopt for other ids such as "soup". The last two must both lead to the shortage text
// without a product.
std::optional<QString> knownProducts(const QString& id) {
  if (id == QStringLiteral("lagman")) return QStringLiteral("Lagman");
  if (id == QStringLiteral("nameless")) return QString();
  return std::nullopt;
}

// Message and failure are separate inputs so that a case can make them disagree or leave the
// failure null. With the message " LOCKED " and a failure that says "held", the holder's name must
// not appear in the text.
struct ErrorCase {
  std::string name;
  std::string message;
  std::shared_ptr<Failure> failure;
  // English, Russian, Uzbek (Latin), Uzbek (Cyrillic); one text for all four
  // when the message comes back as it was.
  std::vector<std::string> texts;
};

// Product and quantity are optional independently of each other, since a shortage may arrive with
// either one missing; the code "stock_exceeded" is what marks it.
std::shared_ptr<Failure> stock(std::optional<std::string> product, std::optional<double> left) {
  return std::make_shared<ConflictFailure>("conflict", "stock_exceeded", std::move(product), left);
}

// A conflict that carries only a code, for the rules that need no product or quantity.
std::shared_ptr<Failure> conflict(const std::string& message, const std::string& code) {
  return std::make_shared<ConflictFailure>(message, code);
}

// Expected when no holder can be named, either because the failure has no name or because it
// belongs to another message.
const std::vector<std::string> kLockText{"Another cashier is editing this order. Please wait.",
                                         "Заказ редактирует другой кассир. Пожалуйста, подождите.",
                                         "Buyurtmani boshqa kassir tahrirlamoqda. Iltimos kuting.",
                                         "Буюртмани бошқа кассир таҳрирламоқда. Илтимос кутинг."};
// Expected for the messages "Conflict" and "precondition failed", when no known code has decided
// the text first.
const std::vector<std::string> kConcurrentText{
    "Another cashier modified this order. Reloaded latest version.",
    "Другой кассир изменил заказ. Загружена обновлённая версия.",
    "Boshqa kassir buyurtmani o'zgartirdi. Yangilangan versiya yuklandi.",
    "Бошқа кассир буюртмани ўзгартирди. Янгиланган версия юкланди."};
// Expected when the product has no usable name and no quantity was given; the missing quantity is
// written as 0.
const std::vector<std::string> kGeneralStockZero{
    "Not enough stock. Remaining: 0", "Недостаточно товара. Остаток: 0",
    "Mahsulot yetarli emas. Qoldiq: 0", "Маҳсулот етарли эмас. Қолдиқ: 0"};

// The cases fix an order of precedence. With the code "odd", which has no wording, the message
// decides: "Conflict" gives the text about another cashier's change, while "Table busy" comes back
// unchanged. The code "order_frozen" counts only inside a ConflictFailure, so the same code in an
// ApiFailure leaves the message "frozen" as it is.
TEST(OrderErrorSnackText, WordsEveryRuleInTheFourLanguages) {
  // Two inputs guard the text handling. The holder "100%1 Ali" contains a placeholder of
  // QString::arg and must come out unaltered, so a later substitution may not touch a name already
  // put in. The message " LOCKED " must still be recognised in spite of its capitals and outer
  // spaces.
  const std::vector<ErrorCase> cases{
      {"a named product's shortage",
       "conflict",
       stock("lagman", 2.5),
       {"Not enough «Lagman». Remaining: 2.5", "«Lagman» — недостаточно. Остаток: 2.5",
        "«Lagman» yetarli emas. Qoldiq: 2.5", "«Lagman» етарли эмас. Қолдиқ: 2.5"}},
      {"a shortage without a quantity left",
       "conflict",
       stock("lagman", std::nullopt),
       {"Not enough «Lagman». Remaining: 0", "«Lagman» — недостаточно. Остаток: 0",
        "«Lagman» yetarli emas. Qoldiq: 0", "«Lagman» етарли эмас. Қолдиқ: 0"}},
      {"a product the lookup does not know", "conflict", stock("soup", std::nullopt),
       kGeneralStockZero},
      {"a product with an empty name", "conflict", stock("nameless", std::nullopt),
       kGeneralStockZero},
      {"a shortage without a product",
       "conflict",
       stock(std::nullopt, 3),
       {"Not enough stock. Remaining: 3", "Недостаточно товара. Остаток: 3",
        "Mahsulot yetarli emas. Qoldiq: 3", "Маҳсулот етарли эмас. Қолдиқ: 3"}},
      {"a frozen order",
       "frozen",
       conflict("frozen", "order_frozen"),
       {"The bill is printed — the order is frozen. Press “Reopen” to change it.",
        "Счёт распечатан — заказ заморожен. Нажмите «Открыть», чтобы изменить.",
        "Hisob cheki chiqarilgan — buyurtma muzlagan. O'zgartirish uchun «Ochish» tugmasini "
        "bosing.",
        "Ҳисоб чеки чиқарилган — буюртма музлаган. Ўзгартириш учун «Очиш» тугмасини босинг."}},
      {"a platform's order",
       "readonly",
       conflict("readonly", "order_aggregator_readonly"),
       {"A Uzum order cannot be edited — Uzum changes its contents itself.",
        "Заказ Uzum нельзя редактировать — состав меняет сам Uzum.",
        "Uzum buyurtmasini tahrirlab bo'lmaydi — tarkibni Uzum o'zi o'zgartiradi.",
        "Uzum буюртмасини таҳрирлаб бўлмайди — таркибни Uzum ўзи ўзгартиради."}},
      {"below what was paid",
       "x",
       conflict("x", "order_below_paid"),
       {"Cannot go below the amount already paid. You may add items; to refund, complete the "
        "order and use the Refund dialog.",
        "Нельзя сделать меньше уплаченной суммы. Позицию добавить можно; для возврата завершите "
        "заказ и используйте окно «Возврат».",
        "To'langan summadan kam qilib bo'lmaydi. Pozitsiya qo'shish mumkin; qaytarish uchun "
        "buyurtmani yakunlab, «Qaytarish» oynasidan foydalaning.",
        "Тўланган суммадан кам қилиб бўлмайди. Позиция қўшиш мумкин; қайтариш учун буюртмани "
        "якунлаб, «Қайтариш» ойнасидан фойдаланинг."}},
      {"no open shift",
       "x",
       conflict("x", "shift_required"),
       {"No open shift. Open a shift first.", "Смена не открыта. Сначала откройте смену.",
        "Smena ochilmagan. Avval smenani oching.", "Смена очилмаган. Аввал сменани очинг."}},
      {"a closed shift",
       "x",
       conflict("x", "shift_closed"),
       {"The shift is closed — the sale was not recorded. The cart is kept: open a shift and "
        "continue.",
        "Смена закрыта — продажа не записана. Корзина сохранена: откройте смену и продолжите.",
        "Smena yopilgan — sotuv yozilmadi. Savat saqlandi: smenani oching va davom eting.",
        "Смена ёпилган — сотув ёзилмади. Сават сақланди: сменани очинг ва давом этинг."}},
      {"a lock held by someone named",
       "locked",
       std::make_shared<LockedFailure>("locked", "tab-2", "Dilnoza"),
       {"Dilnoza is editing this order. Please wait.",
        "Заказ редактирует Dilnoza. Пожалуйста, подождите.",
        "Buyurtmani Dilnoza tahrirlamoqda. Iltimos kuting.",
        "Буюртмани Dilnoza таҳрирламоқда. Илтимос кутинг."}},
      {"a holder's name is put in as it is",
       "locked",
       std::make_shared<LockedFailure>("locked", std::nullopt, "100%1 Ali"),
       {"100%1 Ali is editing this order. Please wait.",
        "Заказ редактирует 100%1 Ali. Пожалуйста, подождите.",
        "Buyurtmani 100%1 Ali tahrirlamoqda. Iltimos kuting.",
        "Буюртмани 100%1 Ali таҳрирламоқда. Илтимос кутинг."}},
      {"a lock without a name", "held", std::make_shared<LockedFailure>("held"), kLockText},
      {"another code falls through to the message", "Conflict", conflict("Conflict", "odd"),
       kConcurrentText},
      {"another code with another message",
       "Table busy",
       conflict("Table busy", "odd"),
       {"Table busy"}},
      {"a failure of another message is ignored", " LOCKED ",
       std::make_shared<LockedFailure>("held", std::nullopt, "Dilnoza"), kLockText},
      {"a code outside a conflict is no conflict code",
       "frozen",
       std::make_shared<ApiFailure>("frozen", 400, "order_frozen"),
       {"frozen"}},
      {"no failure, a stale version", "precondition failed", nullptr, kConcurrentText},
      {"no failure, another text", "Printer offline", nullptr, {"Printer offline"}},
  };
  for (const auto& c : cases) {
    for (size_t i = 0; i < languages().size(); ++i) {
      SCOPED_TRACE(c.name + " in " + serializeLocale(languages()[i]->locale()));
      // A single text means the message passes through untranslated. Any other case needs all
      // four, or texts[i] would read past the end.
      const std::string expected = c.texts.size() == 1 ? c.texts[0] : c.texts[i];
      // The case keeps ownership of the failure and the function gets a plain pointer, which is
      // null in the cases without a failure.
      EXPECT_EQ(orderErrorSnackText(QString::fromStdString(c.message), c.failure.get(),
                                    *languages()[i], knownProducts)
                    .toStdString(),
                expected);
    }
  }
  // nullopt means that this is no stock shortage, which differs from a shortage with 0 remaining.
  // It must hold for another conflict code as well as for a null failure.
  EXPECT_EQ(stockExceededText(conflict("x", "order_frozen").get(), *languages()[0]), std::nullopt);
  EXPECT_EQ(stockExceededText(nullptr, *languages()[0]), std::nullopt);
  EXPECT_EQ(stockExceededText(stock("lagman", 1).get(), *languages()[0]),
            QStringLiteral("Not enough stock. Remaining: 1"))
      << "without a lookup no product is known";
}

TEST(FormatStockQty, WritesWholeNumbersPlainAndTheRestWithUpToThreeDecimals) {
  const std::vector<std::pair<double, const char*>> cases{
      {3, "3"},   {2.5, "2.5"},        {0.125, "0.125"}, {1.0004, "1"},      {0.0001, "0"},
      {-2, "-2"}, {12.3456, "12.346"}, {1e6, "1000000"}, {0.1 + 0.2, "0.3"}, {0, "0"},
  };
  for (const auto& [quantity, text] : cases) {
    SCOPED_TRACE(quantity);
    EXPECT_EQ(formatStockQty(quantity).toStdString(), text);
  }
}

}  // namespace
}  // namespace cashier
