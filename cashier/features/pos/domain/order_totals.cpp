/*
 * Computes an order's money figures from its lines and the branch, table and room terms, then
 * writes them into an order or compares them with the stored ones. The order of steps matters: the
 * subtotal comes first, the discount is bounded by it, and the delivery fee is worked out on what
 * remains. Service charges are based on the undiscounted hall and takeaway parts.
 */
#include "cashier/features/pos/domain/order_totals.h"

#include <algorithm>
#include <cmath>

#include "cashier/features/settings/domain/branch_settings.h"
#include "core/models/delivery_terms.h"
#include "core/models/restaurant_table.h"
#include "core/models/room.h"
#include "core/utils/charges.h"
#include "core/utils/money.h"

namespace cashier {

namespace {

// Keeps tiny floating-point differences from counting as a change.
constexpr double kStaleMargin = 0.005;

// The stored minutes are used once the bill is settled or frozen; otherwise a dine-in order with a
// table counts from its creation to `now`.
int64_t roomMinutes(const OrderTotalsInputs& in, bool dineIn) {
  const core::Order* order = in.order;
  // A settled or frozen bill stops growing while the guest pays.
  if (in.billSettled || (order != nullptr && order->status == core::OrderStatus::paymentWaiting)) {
    return order != nullptr ? order->roomTimeMinutes : 0;
  }
  // An order that was never created on the server has no start to count from.
  if (!dineIn || in.table == nullptr || order == nullptr || order->createdAt == core::DateTime{}) {
    return 0;
  }
  return core::billableMinutes(order->createdAt, in.now);
}

}  // namespace

OrderTotals computeOrderTotals(const core::List<core::OrderItem>& lines,
                               const OrderTotalsInputs& in) {
  // Stands in for absent settings, so the code below needs no null checks.
  static const BranchSettings kNoSettings;
  const BranchSettings& settings = in.settings != nullptr ? *in.settings : kNoSettings;
  OrderTotals t;

  double takeawayPart = 0;
  double takeawayUnits = 0;
  int64_t pieces = 0;
  double weight = 0;
  for (const auto& line : lines) {
    t.subtotal += line.totalPrice;
    pieces += line.quantity;
    weight += line.weight.value_or(0);
    if (line.takeaway) {
      takeawayPart += line.totalPrice;
      takeawayUnits += static_cast<double>(line.quantity);
    }
  }

  // A percentage wins even when it is 0, and the fixed amount is then ignored.
  if (in.discountPercent) {
    t.discount = core::roundMoney(t.subtotal * *in.discountPercent / 100);
  } else if (in.discountAmount) {
    t.discount = *in.discountAmount;
  }
  // A fixed discount of 50000 on 40000 of lines becomes 40000. The inner max keeps the upper bound
  // from falling below the lower one, which std::clamp requires.
  t.discount = std::clamp(t.discount, 0.0, std::max(t.subtotal, 0.0));

  const bool dineIn = in.orderType == core::OrderType::dineIn;
  // Outside dine-in neither part is a base for service charges, so both are passed on as 0.
  if (!dineIn) {
    takeawayPart = 0;
    takeawayUnits = 0;
  }
  const double hallPart = dineIn ? t.subtotal - takeawayPart : 0;
  const ServiceChargeParts parts =
      serviceChargeParts(in.room, takeawayUnits, settings, in.table, hallPart, takeawayPart);

  t.roomTimeMinutes = roomMinutes(in, dineIn);
  t.roomTimeCharge = core::roomTimeCharge(t.roomTimeMinutes, placeHourlyPrice(in.room, in.table));
  // Minutes that cost nothing are not reported, so time and charge appear together or not at all.
  if (t.roomTimeCharge <= 0) t.roomTimeMinutes = 0;

  t.deliveryFee = settings.deliveryTerms().feeFor(in.orderType == core::OrderType::delivery, pieces,
                                                  t.subtotal - t.discount, weight);
  t.serviceCharge = parts.branch + parts.place + parts.takeaway;
  // The fixed fee belongs to the room charge, not the service charge; adding it to both would bill
  // it twice.
  t.roomCharge = parts.fixedFee + t.roomTimeCharge;
  // For example 100000 less 10000, plus 9000 service and 20000 room, gives 119000.
  t.total = t.subtotal - t.discount + t.serviceCharge + t.roomCharge + t.deliveryFee;
  return t;
}

double fixedDiscountPercent(double amount, double subtotal) {
  // Guards the division and keeps the clamp's bounds in order. Otherwise 15000 of 60000 gives 25.
  if (!(subtotal > 0)) return 0;
  return std::clamp(amount, 0.0, subtotal) / subtotal * 100;
}

core::Order withTotals(core::Order order, const OrderTotals& totals) {
  order.subtotal = totals.subtotal;
  order.discount = totals.discount;
  order.serviceCharge = totals.serviceCharge;
  order.roomCharge = totals.roomCharge;
  order.roomTimeCharge = totals.roomTimeCharge;
  order.roomTimeMinutes = totals.roomTimeMinutes;
  order.deliveryFee = totals.deliveryFee;
  order.total = totals.total;
  order.tax = 0;
  return order;
}

bool storedTotalsStale(const core::Order& order, const OrderTotals& totals) {
  const auto apart = [](double stored, double computed) {
    return std::abs(stored - computed) > kStaleMargin;
  };
  // The discount and delivery fee are not compared themselves; a change in them shows only through
  // the total.
  return apart(order.serviceCharge, totals.serviceCharge) ||
         apart(order.roomCharge, totals.roomCharge) || apart(order.total, totals.total);
}

}  // namespace cashier
