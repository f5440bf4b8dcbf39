/*
 * Stateless helpers that turn order records into the texts, percents and yes/no answers of the
 * order details dialog. Optional texts pass through `trimmed`, which makes blank equal to absent,
 * so `buildHistoricalOrderMeta` can choose fallbacks with a plain test. Returned amounts are
 * judged with one shared margin. Nothing is cached or changed here, so the functions can be called
 * in any order.
 */
#include "cashier/features/pos/presentation/modals/order_details_rules.h"

#include <cmath>

#include "cashier/features/settings/domain/branch_settings.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/order_details_texts.h"
#include "core/utils/money.h"
#include "core/utils/order_policies.h"

namespace cashier {

namespace {

namespace texts = orderDetailsTexts;

// Sums of doubles drift: returns of 0.7 and 0.1 add up to slightly less than 0.8. The margin
// absorbs that, yet stays far below the three decimals shown for a weight.
constexpr double kReturnMargin = 0.000001;

// Absent, empty and whitespace-only texts all come back as nullopt, so a caller needs no second
// check for emptiness.
std::optional<QString> trimmed(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  QString value = orderDetailsText(*text).trimmed();
  if (value.isEmpty()) return std::nullopt;
  return value;
}

QString twoDigits(int value) {
  return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

double OrderDetailsBundle::refundedTotal() const {
  double sum = 0;
  for (const core::OrderReturn& r : returns) sum += r.refundAmount;
  return sum;
}

std::pair<double, int> modalServiceChargeDisplay(const core::Room* room,
                                                 const BranchSettings& settings,
                                                 const core::RestaurantTable* table,
                                                 double serviceCharge) {
  const double percent = serviceChargeTotalPercent(room, settings, table);
  return {serviceCharge, static_cast<int>(std::lround(percent))};
}

int taxPercentOf(double tax, double subtotal) {
  // Written as a negated comparison so that NaN also ends here, along with zero and negative
  // subtotals, before the division.
  if (!(subtotal > 0)) return 0;
  return static_cast<int>(std::lround(tax / subtotal * 100));
}

std::optional<QString> fiscalLineText(const AppLocalizations& l10n, FiscalBadgeState state,
                                      const std::optional<std::string>& receipt) {
  // Puts the receipt first when there is one, as in "123 · <word>"; otherwise the word stands
  // alone.
  const auto withNumber = [&](const LocalizedText& word) -> QString {
    if (!receipt) return l10n.text(word);
    return orderDetailsText(*receipt) + QStringLiteral(" · ") + l10n.text(word);
  };
  switch (state) {
    case FiscalBadgeState::fiscalized:
      return receipt ? orderDetailsText(*receipt) : l10n.text(texts::kFiscalDone);
    case FiscalBadgeState::pending:
      return l10n.text(texts::kFiscalQueued);
    case FiscalBadgeState::missing:
      return l10n.text(texts::kNotSent);
    case FiscalBadgeState::refunded:
      return withNumber(texts::kFiscalRefunded);
    case FiscalBadgeState::partiallyRefunded:
      return withNumber(texts::kPartiallyRefunded);
    case FiscalBadgeState::unknown:
      break;
  }
  return std::nullopt;
}

// The null test must come first, because the later terms dereference `order`.
bool canRefundOrder(const core::Order* order) {
  return order && order->status == core::OrderStatus::completed && !order->items.empty() &&
         core::weIssueFiscalReceipt(order->source);
}

bool canFiscalOnlyRefundOrder(const core::Order* order) {
  return order &&
         (order->status == core::OrderStatus::completed ||
          order->status == core::OrderStatus::cancelled) &&
         !order->items.empty() && core::weIssueFiscalReceipt(order->source);
}

// Two lines of the same product give its name twice; nothing is merged.
std::vector<std::string> takeawayNames(const core::Order& order) {
  std::vector<std::string> names;
  for (const core::OrderItem& line : order.items) {
    if (line.takeaway) names.push_back(line.productName);
  }
  return names;
}

QString formatReturnedMagnitude(const core::ItemReturnState& state) {
  if (!state.byWeight) return QString::number(std::llround(state.returnedAmount));
  QString text = QString::number(state.returnedAmount, 'f', 3);
  // One run of trailing zeros goes, with the point before it.
  while (text.endsWith(QLatin1Char('0'))) text.chop(1);
  // The point stops the loop above, so "10.000" becomes "10." and then "10", keeping the zero that
  // belongs to the number.
  if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  return text + QStringLiteral(" kg");
}

bool returnedAtAll(const std::optional<core::ItemReturnState>& state) {
  return state && state->returnedAmount > kReturnMargin;
}

bool returnedFully(const std::optional<core::ItemReturnState>& state) {
  // Without the test for a positive amount, a line of amount 0 would count as fully returned with
  // nothing returned.
  return state && state->lineAmount > 0 &&
         state->lineAmount <= state->returnedAmount + kReturnMargin;
}

HistoricalOrderMeta buildHistoricalOrderMeta(const core::Order& order,
                                             const std::optional<std::string>& waiterName,
                                             const std::optional<std::string>& roomName,
                                             const std::optional<core::RestaurantTable>& table) {
  HistoricalOrderMeta meta;
  if (const auto number = trimmed(order.orderNumber))
    meta.numberLabel = QStringLiteral("#") + *number;
  // The fields as the server wrote them: no move between UTC and local time.
  const core::CivilTime at = order.createdAt.civil();
  meta.createdLabel = QString::number(at.year) + QLatin1Char('-') + twoDigits(at.month) +
                      QLatin1Char('-') + twoDigits(at.day) + QLatin1Char(' ') + twoDigits(at.hour) +
                      QLatin1Char(':') + twoDigits(at.minute);
  if (table) {
    const QString place = orderDetailsText(table->placeName());
    const std::optional<QString> room = trimmed(roomName);
    // The room only prefixes a table's place: without a table the label stays unset, even if a
    // room name was given.
    meta.placeLabel = room ? *room + QStringLiteral(" · ") + place : place;
  }
  meta.waiterName = trimmed(waiterName);
  // A blank waiter name on the order also falls through to the table's, because `trimmed` has
  // already turned it into nullopt.
  if (!meta.waiterName && table) meta.waiterName = trimmed(table->waiterName);
  if (order.guestCount) {
    meta.guestCount = order.guestCount;
  } else if (table) {
    meta.guestCount = table->currentGuests;
  }
  return meta;
}

QString orderDetailsText(const std::string& text) {
  // The explicit length keeps text after an embedded zero byte, which a plain C string would cut
  // off.
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString orderDetailsMoney(double amount) {
  return orderDetailsText(core::formatCurrency(amount));
}

}  // namespace cashier
