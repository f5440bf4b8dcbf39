/*
 * Answers yes-or-no questions about orders from the arguments alone, with no shared state. The
 * rules build on each other: isOwnChannel underlies the editing, payment and fiscal receipt
 * answers, so adding a source there changes all three. settledQueueOrder likewise follows
 * paymentKeepsOrderOpen.
 */
#include "core/utils/order_policies.h"

#include <string_view>
#include <unordered_map>

namespace core {
namespace {

// Absorbs floating-point noise in totals: with 100 paid, a new total of 99.9995 is accepted and
// 99.99 is refused.
constexpr double kPaidTotalTolerance = 0.001;

bool isOwnChannel(OrderSource source) {
  return source == OrderSource::own || source == OrderSource::telegram;
}

OrderItem withoutFireProgress(const OrderItem& item) {
  return copyWith(item, [](OrderItem& c) {
    c.firedQuantity = 0;
    c.firedWeight = std::nullopt;
  });
}

}  // namespace

bool frozenPatchKeepsItems(const List<OrderItem>& current, const List<OrderItem>& incoming) {
  if (current.size() != incoming.size()) return false;
  std::unordered_map<std::string_view, const OrderItem*> byId;
  // The keys are views into the ids of `current`, which outlives the map.
  for (const OrderItem& item : current) byId[item.id] = &item;
  for (const OrderItem& item : incoming) {
    const auto it = byId.find(item.id);
    if (it == byId.end()) return false;
    // Fired quantity and weight are cleared on both sides, so any other differing field refuses
    // the patch.
    if (withoutFireProgress(item) != withoutFireProgress(*it->second)) return false;
  }
  return true;
}

bool paidOrderTypeEditable(bool fiscalIntegrationEnabled, OrderType type, OrderSource source) {
  return type == OrderType::takeaway && isOwnChannel(source) && !fiscalIntegrationEnabled;
}

bool paidOrderEditAllowed(bool fiscalIntegrationEnabled, OrderType type, OrderSource source,
                          double newTotal, double paidTotal) {
  if (!paidOrderTypeEditable(fiscalIntegrationEnabled, type, source)) return false;
  return !(newTotal < paidTotal - kPaidTotalTolerance);
}

bool isFinishedStatus(OrderStatus status) {
  return status == OrderStatus::completed || status == OrderStatus::cancelled;
}

// Bistro mode never keeps an order open. Fastfood does so for every order type, the remaining
// modes only for takeaway and kiosk.
bool paymentKeepsOrderOpen(ServiceMode mode, OrderType type, OrderSource source) {
  return isOwnChannel(source) && mode != ServiceMode::bistro &&
         (type == OrderType::takeaway || type == OrderType::kiosk || mode == ServiceMode::fastfood);
}

bool settledQueueOrder(bool paid, ServiceMode mode, OrderType type, OrderSource source,
                       OrderStatus status) {
  if (!paid || isFinishedStatus(status)) return false;
  return paymentKeepsOrderOpen(mode, type, source);
}

// The source is not looked at, so this answer only means something once paymentKeepsOrderOpen has
// returned true.
bool paymentCompletesKeptOpenOrder(ServiceMode mode, OrderType type) {
  return type == OrderType::kiosk && mode == ServiceMode::restaurant;
}

bool isAbandonableEmptyDraft(const Order& order) {
  return order.status == OrderStatus::draft && order.items.empty() && order.total <= 0;
}

bool weIssueFiscalReceipt(OrderSource source) {
  return isOwnChannel(source);
}

}  // namespace core
