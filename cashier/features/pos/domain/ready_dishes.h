#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/models/order.h"

namespace cashier {

/// One order line that the kitchen reports ready to carry to the guests.
struct ReadyDish {
  std::string orderId;
  std::string itemId;
  std::string productName;
  core::OrderType orderType = core::OrderType::dineIn;
  core::OrderSource source = core::OrderSource::own;
  bool hasTable = false;
  /// How many to hand out now, at least 1.
  int64_t readyQuantity = 1;
  /// How many the line counts in all (1 for a weighed line).
  int64_t totalQuantity = 1;
  /// The whole line is ready: the order is `ready` or the line "READY".
  bool whole = false;
  std::optional<std::string> tableLabel;
  std::optional<std::string> orderNumber;
  std::optional<std::string> waiterId;
  core::DateTime updatedAt;

  /// Order id, "/" and line id: the key of the acknowledged and seen maps.
  [[nodiscard]] std::string key() const { return orderId + "/" + itemId; }

  /// Over every field but `source`.
  bool operator==(const ReadyDish& other) const;
  [[nodiscard]] std::size_t hash() const;
};

/// The ready quantity last acknowledged (or seen) by dish key.
using ReadyDishAckMap = std::map<std::string, int64_t>;

/// The table label of an order, or none.
using OrderTableLabelFn = std::function<std::optional<std::string>(const core::Order&)>;

/// The ready lines of the open orders that the user may see, newest order
/// first, then by order id and line id.
[[nodiscard]] core::List<ReadyDish> collectReadyDishes(const core::List<core::Order>& orders,
                                                       core::UserRole role,
                                                       const OrderTableLabelFn& tableLabelOf,
                                                       const std::string& userId);

/// Every dish's key with its ready quantity; a later dish of the same key wins.
[[nodiscard]] ReadyDishAckMap acknowledgeAll(const core::List<ReadyDish>& dishes);

/// Whether some dish has more ready than was acknowledged.
[[nodiscard]] bool readyBannerVisible(const core::List<ReadyDish>& dishes,
                                      const ReadyDishAckMap& acknowledged);

/// The dishes with more ready than was seen, in the given order.
[[nodiscard]] core::List<ReadyDish> newReadyDishes(const core::List<ReadyDish>& dishes,
                                                   const ReadyDishAckMap& seen);

}  // namespace cashier

template <>
struct std::hash<cashier::ReadyDish> {
  std::size_t operator()(const cashier::ReadyDish& dish) const { return dish.hash(); }
};
