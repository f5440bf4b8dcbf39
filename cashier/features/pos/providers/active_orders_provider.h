#pragma once

#include <string>

#include "cashier/core/providers/provider.h"
#include "cashier/core/providers/stream_provider.h"
#include "core/models/order.h"

namespace cashier {

namespace detail {
Stream<core::List<core::Order>> buildActiveOrders(Ref& ref);
core::List<core::Order> buildTableBills(Ref& ref, const std::string& tableId);
}  // namespace detail

/// The open orders in the local database, newest first, as they change. While
/// it lives it applies every order event of the WebSocket to the local store;
/// without a repository it is in error. Kept once read.
extern const StreamProvider<core::List<core::Order>> activeOrdersProvider;

/// The open bills of a table, newest first; none while the active orders have
/// no value.
extern const ProviderFamily<core::List<core::Order>, std::string> tableBillsProvider;

}  // namespace cashier
