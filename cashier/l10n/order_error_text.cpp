/*
 * Turns a failed order action into a sentence for the cashier. `orderErrorSnackText` goes from the
 * most exact source to the least: the stock text, the text of a conflict's code, the text of a
 * lock, then a few bare words in the message, and at last the message itself. The typed failure
 * counts only when it carries the very message being shown. `stockExceededText` can also be called
 * alone and gives nothing for any other failure.
 */
#include "cashier/l10n/order_error_text.h"

#include <array>
#include <cmath>
#include <string_view>

#include "cashier/core/errors/failure.h"
#include "cashier/l10n/app_localizations.h"

namespace cashier {

namespace {

// Pairs a conflict's code with its sentence. The view points at a string literal, which lives as
// long as the program.
struct CodeText {
  std::string_view code;
  LocalizedText text;
};

// Searched from the top for an exact code. "stock_exceeded" has no row because its text needs
// values and is built before this table is reached.
constexpr std::array<CodeText, 5> kConflictCodes{{
    {"order_frozen",
     {"The bill is printed — the order is frozen. Press “Reopen” to change it.",
      "Счёт распечатан — заказ заморожен. Нажмите «Открыть», чтобы изменить.",
      "Hisob cheki chiqarilgan — buyurtma muzlagan. O'zgartirish uchun «Ochish» tugmasini bosing.",
      "Ҳисоб чеки чиқарилган — буюртма музлаган. Ўзгартириш учун «Очиш» тугмасини босинг."}},
    {"order_aggregator_readonly",
     {"A Uzum order cannot be edited — Uzum changes its contents itself.",
      "Заказ Uzum нельзя редактировать — состав меняет сам Uzum.",
      "Uzum buyurtmasini tahrirlab bo'lmaydi — tarkibni Uzum o'zi o'zgartiradi.",
      "Uzum буюртмасини таҳрирлаб бўлмайди — таркибни Uzum ўзи ўзгартиради."}},
    {"order_below_paid",
     {"Cannot go below the amount already paid. You may add items; to refund, complete the order "
      "and use the Refund dialog.",
      "Нельзя сделать меньше уплаченной суммы. Позицию добавить можно; для возврата завершите "
      "заказ и используйте окно «Возврат».",
      "To'langan summadan kam qilib bo'lmaydi. Pozitsiya qo'shish mumkin; qaytarish uchun "
      "buyurtmani yakunlab, «Qaytarish» oynasidan foydalaning.",
      "Тўланган суммадан кам қилиб бўлмайди. Позиция қўшиш мумкин; қайтариш учун буюртмани "
      "якунлаб, «Қайтариш» ойнасидан фойдаланинг."}},
    {"shift_required",
     {"No open shift. Open a shift first.", "Смена не открыта. Сначала откройте смену.",
      "Smena ochilmagan. Avval smenani oching.", "Смена очилмаган. Аввал сменани очинг."}},
    {"shift_closed",
     {"The shift is closed — the sale was not recorded. The cart is kept: open a shift and "
      "continue.",
      "Смена закрыта — продажа не записана. Корзина сохранена: откройте смену и продолжите.",
      "Smena yopilgan — sotuv yozilmadi. Savat saqlandi: smenani oching va davom eting.",
      "Смена ёпилган — сотув ёзилмади. Сават сақланди: сменани очинг ва давом этинг."}},
}};

constexpr LocalizedText kLocked{"Another cashier is editing this order. Please wait.",
                                "Заказ редактирует другой кассир. Пожалуйста, подождите.",
                                "Buyurtmani boshqa kassir tahrirlamoqda. Iltimos kuting.",
                                "Буюртмани бошқа кассир таҳрирламоқда. Илтимос кутинг."};
// %1 is the holder's name.
constexpr LocalizedText kLockedBy{
    "%1 is editing this order. Please wait.", "Заказ редактирует %1. Пожалуйста, подождите.",
    "Buyurtmani %1 tahrirlamoqda. Iltimos kuting.", "Буюртмани %1 таҳрирламоқда. Илтимос кутинг."};
// Says that the latest version was loaded, but choosing this text loads nothing; the reload has to
// happen elsewhere.
constexpr LocalizedText kConcurrentEdit{
    "Another cashier modified this order. Reloaded latest version.",
    "Другой кассир изменил заказ. Загружена обновлённая версия.",
    "Boshqa kassir buyurtmani o'zgartirdi. Yangilangan versiya yuklandi.",
    "Бошқа кассир буюртмани ўзгартирди. Янгиланган версия юкланди."};
// %1 is the product, %2 what remains.
constexpr LocalizedText kStockOfProduct{
    "Not enough «%1». Remaining: %2", "«%1» — недостаточно. Остаток: %2",
    "«%1» yetarli emas. Qoldiq: %2", "«%1» етарли эмас. Қолдиқ: %2"};
constexpr LocalizedText kStock{
    "Not enough stock. Remaining: %1", "Недостаточно товара. Остаток: %1",
    "Mahsulot yetarli emas. Qoldiq: %1", "Маҳсулот етарли эмас. Қолдиқ: %1"};

// The pieces are put in one at a time, so that a "%" in a name stays as it is.
QString fill(const AppLocalizations& l10n, const LocalizedText& text, const QString& first) {
  return l10n.text(text).replace(QStringLiteral("%1"), first);
}

}  // namespace

QString formatStockQty(double quantity) {
  // Whole quantities show no decimals: 12.0 gives "12".
  if (std::isfinite(quantity) && quantity == std::trunc(quantity)) {
    return QString::number(quantity, 'f', 0);
  }
  // At most three decimals, then the spare zeros go: 2.5 becomes "2.500" and then "2.5".
  QString text = QString::number(quantity, 'f', 3);
  // Infinity and NaN have no decimal point and leave here as they are.
  if (!text.contains(QLatin1Char('.'))) return text;
  while (text.endsWith(QLatin1Char('0'))) text.chop(1);
  // Needed when rounding leaves only zeros: 0.0004 becomes "0.000", then "0.", then "0".
  if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  return text;
}

std::optional<QString> stockExceededText(const Failure* failure, const AppLocalizations& l10n,
                                         const ProductNameLookup& productName) {
  // The cast of a null failure is null too, so callers may pass none.
  const auto* conflict = dynamic_cast<const ConflictFailure*>(failure);
  if (conflict == nullptr || conflict->code() != "stock_exceeded") return std::nullopt;
  // With no quantity in the failure the text says that 0 remains.
  const QString remaining = formatStockQty(conflict->available().value_or(0));
  std::optional<QString> name;
  // The lookup is optional: an empty function is never called, and a missing or empty name leads
  // to the text without a product.
  if (conflict->productId() && productName) {
    name = productName(QString::fromStdString(*conflict->productId()));
  }
  if (name && !name->isEmpty()) {
    // "%2" goes first, while the name isn't in the text yet. For a product named "A%2" the other
    // order would put the quantity into its name as well.
    return l10n.text(kStockOfProduct)
        .replace(QStringLiteral("%2"), remaining)
        .replace(QStringLiteral("%1"), *name);
  }
  return fill(l10n, kStock, remaining);
}

QString orderErrorSnackText(const QString& message, const Failure* failure,
                            const AppLocalizations& l10n, const ProductNameLookup& productName) {
  // When the texts differ, the failure may belong to another error, so only the message is used.
  if (failure != nullptr && QString::fromStdString(failure->message()) == message) {
    if (auto stock = stockExceededText(failure, l10n, productName)) return *stock;
    // A conflict whose code has no row falls through to the message's own words.
    if (const auto* conflict = dynamic_cast<const ConflictFailure*>(failure)) {
      for (const auto& row : kConflictCodes) {
        if (conflict->code() == row.code) return l10n.text(row.text);
      }
    }
    if (const auto* locked = dynamic_cast<const LockedFailure*>(failure)) {
      // The holder's name is optional; without it the text speaks of another cashier.
      if (const auto& holder = locked->heldByEmployeeName()) {
        return fill(l10n, kLockedBy, QString::fromStdString(*holder));
      }
      return l10n.text(kLocked);
    }
  }
  // Trimmed and lowercased for the comparison only, so " Locked " matches. A message that matches
  // nothing is returned as it came.
  const QString word = message.trimmed().toLower();
  if (word == QStringLiteral("locked")) return l10n.text(kLocked);
  if (word == QStringLiteral("precondition failed") || word == QStringLiteral("conflict")) {
    return l10n.text(kConcurrentEdit);
  }
  return message;
}

}  // namespace cashier
