/*
 * Works out the money and quantities of refunds. prorateRefund splits a refund into its parts, and
 * reconcileFullRefundWithPaid may then raise a full one, relying on the isFull flag set there.
 * distributeDiscount spreads a discount over line amounts, while returnedByItem adds up what
 * earlier returns took from each line. strikeThroughText stands apart and only marks up text.
 */
#include "core/utils/refund_proration.h"

#include <cmath>
#include <unordered_set>

#include "core/records/lenient_json.h"
#include "core/records/record_error.h"
#include "core/utils/money.h"
#include "core/utils/text.h"

namespace core {
namespace {

constexpr double kFullRefundTolerance = 1;  // one major unit
constexpr double kMinReconcileGap = 1;

// The comparison is false for not-a-number too, so that also becomes 0.
double positiveOrZero(double v) {
  return v > 0 ? v : 0;
}

}  // namespace

double RefundProration::netRefund() const {
  const double net = ((itemsGross - discountShare) + serviceRefund) + (roomRefund + deliveryRefund);
  return net < 0 ? 0 : net;
}

RefundProration prorateRefund(double refundGross, double orderGross, double orderDiscount,
                              double serviceCharge, double roomCharge, double deliveryFee) {
  RefundProration p;
  p.itemsGross = refundGross;
  // Written as a negation so that not-a-number stops here as well. It also keeps the division
  // below from meeting a zero order total; the refund then carries no discount share and no
  // charges.
  if (!(orderGross > 0)) return p;
  // With an order worth 50000, a refund of 49999 counts as full and one of 49998 as partial.
  if (refundGross >= orderGross - kFullRefundTolerance) {
    p.discountShare = positiveOrZero(orderDiscount);
    p.serviceRefund = positiveOrZero(serviceCharge);
    p.roomRefund = positiveOrZero(roomCharge);
    p.deliveryRefund = positiveOrZero(deliveryFee);
    p.isFull = true;
    return p;
  }
  // Refunding 25000 of a 100000 order that had a 10000 discount takes off a quarter of it, 2500.
  // The charge fields keep their zeros.
  if (orderDiscount > 0) p.discountShare = roundMoney(orderDiscount * (refundGross / orderGross));
  return p;
}

RefundProration reconcileFullRefundWithPaid(const RefundProration& proration,
                                            std::optional<double> paidTotal) {
  if (!proration.isFull || !paidTotal) return proration;
  const double gap = roundMoney(*paidTotal - proration.netRefund());
  if (!(gap >= kMinReconcileGap)) return proration;
  RefundProration raised = proration;
  // netRefund adds serviceRefund in, so raising it by the gap brings the net up to the paid total.
  // The caller's proration stays as it was, because the change is made on a copy.
  raised.serviceRefund += gap;
  return raised;
}

std::vector<double> distributeDiscount(const std::vector<double>& amounts, double discount) {
  std::vector<double> shares(amounts.size(), 0.0);
  if (amounts.empty() || !(discount > 0)) return shares;
  double sum = 0;
  for (const double a : amounts) sum += positiveOrZero(a);
  if (!(sum > 0)) return shares;

  // The search runs from the end. The sum above 0 guarantees a positive line, so remainderLine is
  // a valid index by the time it is written to.
  size_t remainderLine = amounts.size();
  for (size_t i = amounts.size(); i-- > 0;) {
    if (amounts[i] > 0) {
      remainderLine = i;
      break;
    }
  }
  // Rounding every share up at a half could hand out more than was given, and
  // a discount beyond the lines would put more than a line's worth on it.
  const double given = std::min(discount, sum);
  double handedOut = 0;
  for (size_t i = 0; i < amounts.size(); ++i) {
    if (i == remainderLine || !(amounts[i] > 0)) continue;
    const double share = std::round(amounts[i] * given / sum);
    // Capping at the whole units still left keeps the total within bounds. For amounts 1, 1, 1, 1
    // and a discount of 2, each share of 0.5 rounds to 1; the first two lines get 1 and the cap
    // holds the third at 0.
    shares[i] = std::min(share, std::floor(given - handedOut));
    handedOut += shares[i];
  }
  // Any fraction of the discount lands here, since the other shares are whole.
  shares[remainderLine] = positiveOrZero(given - handedOut);
  return shares;
}

std::unordered_map<std::string, ItemReturnState> returnedByItem(
    const List<OrderItem>& items, const List<nlohmann::json>& returnLines) {
  std::unordered_map<std::string, double> quantity;
  std::unordered_map<std::string, double> weight;
  std::unordered_set<std::string> withoutWeight;

  for (size_t index = 0; index < returnLines.size(); ++index) {
    const nlohmann::json& entry = returnLines[index];
    try {
      const std::optional<std::string> rawId = lenient::valueAt<std::string>(entry, "orderItemId");
      const std::string id = rawId ? std::string(trimText(*rawId)) : std::string();
      if (id.empty()) continue;
      quantity[id] += lenient::valueAt<double>(entry, "quantity").value_or(0);
      if (const std::optional<double> w = lenient::valueAt<double>(entry, "weight")) {
        weight[id] += *w;
      } else {
        // A return without a weight is remembered apart, because it later counts as the return of
        // the whole weighed line.
        withoutWeight.insert(id);
      }
    } catch (RecordReadError& e) {
      // The position of the failing return line is added to the error before it goes on to the
      // caller.
      e.prependIndex(index);
      throw;
    }
  }

  std::unordered_map<std::string, ItemReturnState> states;
  for (const OrderItem& item : items) {
    const double w = item.weight.value_or(0);
    ItemReturnState s;
    s.byWeight = w > 0;
    if (s.byWeight) {
      // This outranks the summed weights: for a 1.5 kg line with one return of 0.4 kg and another
      // without a weight, the returned amount is 1.5.
      if (withoutWeight.count(item.id) != 0) {
        s.returnedAmount = w;
      } else if (const auto it = weight.find(item.id); it != weight.end()) {
        s.returnedAmount = it->second;
      }
      s.lineAmount = w;
    } else {
      if (const auto it = quantity.find(item.id); it != quantity.end()) {
        s.returnedAmount = it->second;
      }
      s.lineAmount = static_cast<double>(item.quantity);
    }
    // Lines with no returns are entered too, with 0 returned. If two lines share an id, the later
    // one replaces the earlier.
    states[item.id] = s;
  }
  return states;
}

std::string strikeThroughText(std::string_view text) {
  std::string out;
  // One ASCII byte grows to three, as U+0336 takes two bytes in UTF-8.
  out.reserve(text.size() * 3);
  for (size_t pos = 0; pos < text.size();) {
    const size_t start = pos;
    const char32_t cp = decodeUtf8(text, pos);
    // A genuine U+FFFD in the text spans three bytes, so an advance of one byte identifies a
    // malformed one.
    if (cp == 0xFFFD && pos - start == 1 && static_cast<unsigned char>(text[start]) >= 0x80) {
      appendUtf8(out, cp);  // a stray byte becomes a replacement character
    } else {
      out.append(text, start, pos - start);
    }
    appendUtf8(out, 0x0336);
  }
  return out;
}

}  // namespace core
