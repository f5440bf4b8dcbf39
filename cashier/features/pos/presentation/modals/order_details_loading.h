#pragma once

// First: the records before any Qt header.
#include "core/models/order.h"

#include <optional>

#include <QCoro/QCoroTask>

#include "cashier/features/pos/presentation/modals/order_details_rules.h"

namespace cashier {

class ProviderContainer;

/// The history, payments and returns of `order` from the server, asked
/// together, and its table, room and waiter from the local database first.
/// A part that cannot be read stays empty; never fails.
QCoro::Task<OrderDetailsBundle> loadOrderDetailsBundle(ProviderContainer& container,
                                                       std::optional<core::Order> order);

}  // namespace cashier
