#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "cashier/core/providers/future_provider.h"
#include "cashier/core/providers/provider.h"
#include "cashier/features/orders_overview/domain/orders_view_rules.h"
#include "cashier/features/pos/domain/aggregator_info.h"
#include "core/models/order.h"
#include "core/utils/date_time.h"

namespace cashier {

class OrderActionService;

/// The status actions of the overview and the queue board; none while either
/// the orders or the payments repository is missing.
extern const Provider<std::shared_ptr<OrderActionService>> orderActionServiceProvider;

/// Whether the order, as this value of it, is paid in full; false without a
/// service. An entry nothing listens to is dropped at the end of its turn:
/// every order event makes a new value, and a till open all day would keep
/// one entry for each.
extern const FutureProviderFamily<bool, core::Order> orderPaidProvider;

/// Which closed orders of a shift a screen lists: those of `status`, or with
/// none the completed and the cancelled ones.
struct ShiftHistoryKey {
  std::string sessionId;
  core::DateTime shiftStart;
  std::optional<core::OrderStatus> status;

  bool operator==(const ShiftHistoryKey&) const = default;
  /// "session-1 2025-03-05T08:00:00.000 completed", as the entry's name.
  [[nodiscard]] std::string toText() const;
};

struct ShiftHistoryKeyHash {
  size_t operator()(const ShiftHistoryKey& key) const;
};

/// The closed orders of the shift, newest first, read from the server each
/// time an entry is made or the family invalidated (after every status
/// action); empty without an orders repository. Entries go with their last
/// watcher.
extern const FutureProviderFamily<OrderList, ShiftHistoryKey, ShiftHistoryKeyHash>
    shiftHistoryProvider;

/// The delivery platforms' details of the branch's orders, by order id; empty
/// without an orders repository. Gone with its last watcher.
extern const FutureProvider<std::map<std::string, AggregatorInfo>> aggregatorInfoProvider;

}  // namespace cashier
