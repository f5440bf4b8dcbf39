#pragma once

// The small decisions that the order engine, the terminal, the orders overview
// and the payment flow must answer alike. All are pure.

#include "core/enums/order_enums.h"
#include "core/models/order.h"

namespace core {

/// Whether the order is finished: completed or cancelled.
bool isFinishedStatus(OrderStatus status);

/// Whether an items patch of a frozen order carries the same lines as the
/// order, in any order, differing at most in how much was fired to the kitchen.
bool frozenPatchKeepsItems(const List<OrderItem>& current, const List<OrderItem>& incoming);

/// Whether a paid order of this kind may still be edited: own or telegram
/// takeaway orders, and only without fiscal integration.
bool paidOrderTypeEditable(bool fiscalIntegrationEnabled, OrderType type, OrderSource source);

/// Whether a paid order may be saved with `newTotal`: its kind must be
/// editable and the new total may not fall below what was paid.
bool paidOrderEditAllowed(bool fiscalIntegrationEnabled, OrderType type, OrderSource source,
                          double newTotal, double paidTotal);

/// Whether taking payment leaves the order open until it is served.
bool paymentKeepsOrderOpen(ServiceMode mode, OrderType type, OrderSource source);

/// Whether the order is paid and still open in the queue.
bool settledQueueOrder(bool paid, ServiceMode mode, OrderType type, OrderSource source,
                       OrderStatus status);

/// Whether an order that payment keeps open is completed right after payment
/// all the same (kiosk orders of a restaurant).
bool paymentCompletesKeptOpenOrder(ServiceMode mode, OrderType type);

/// Whether the order is an empty draft that may be dropped without approval.
bool isAbandonableEmptyDraft(const Order& order);

/// Whether this till fiscalises sales of this source; aggregators issue their own.
bool weIssueFiscalReceipt(OrderSource source);

}  // namespace core
