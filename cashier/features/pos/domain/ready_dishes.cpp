/*
 * Finds the order lines that are ready to hand out and compares them with what was already
 * noticed. collectReadyDishes passes the lines of visible, unfinished orders through
 * readyPortionOf and builds the dishes; acknowledgeAll turns such a list into a map of quantities,
 * against which readyBannerVisible and newReadyDishes can measure a later list. The map is the
 * caller's to keep, for nothing is stored here. Both comparisons go by ReadyDish::key, so a dish
 * is recognised by its order and line, whatever else about it changed.
 */
#include "cashier/features/pos/domain/ready_dishes.h"

#include <algorithm>
#include <cstddef>
#include <ranges>
#include <tuple>
#include <utility>
#include <vector>

#include "cashier/features/floor_plan/domain/order_kitchen_progress.h"
#include "cashier/features/pos/domain/ready_dish_visibility.h"
#include "core/records/record.h"
#include "core/utils/order_policies.h"

namespace cashier {

namespace {

// A dish without an entry counts as 0, and since a collected dish has at least 1 ready, it shows
// up as new.
int64_t acknowledgedOf(const ReadyDishAckMap& map, const std::string& key) {
  const auto it = map.find(key);
  return it == map.end() ? 0 : it->second;
}

// How much of a line is ready to hand out.
struct Portion {
  int64_t ready = 0;
  int64_t total = 0;
  bool whole = false;
};

// None when nothing of the line is ready to hand out.
std::optional<Portion> readyPortionOf(const core::OrderItem& item, bool orderReady) {
  // An order marked ready overrides the line's own state: even a line not fired yet may be offered
  // then.
  if (!item.isFiredToKitchen() && !orderReady) return std::nullopt;
  if (!countsForKitchen(item)) return std::nullopt;
  const double weight = item.weight.value_or(0);
  Portion p;
  p.whole = orderReady || core::normalizeKitchenStatus(item.itemStatus) == core::kKitchenReady;
  // A weighed line is one portion however many grams it holds.
  p.total = weight > 0 ? 1 : (item.firedQuantity > 0 ? item.firedQuantity : item.quantity);
  // Held to the total: 5 reported ready of 3 fired gives 3. A weighed line has no partial state,
  // it is 1 when whole and 0 before.
  p.ready = std::min(weight > 0 ? (p.whole ? 1 : 0) : item.readyQuantity, p.total);
  // A line marked ready without a count stands for all of it: in a ready order, quantity 4 with
  // nothing fired and none reported ready gives 4 of 4.
  if (p.whole && p.ready < 1) p.ready = p.total;
  if (p.ready < 1) return std::nullopt;
  return p;
}

// Newest update first, then by id: the order in which their dishes are
// listed. Sorting the orders rather than the dishes moves no dish about.
std::vector<const core::Order*> listedOrder(const core::List<core::Order>& orders) {
  // The pointers lead into the given list, which has to outlive the result.
  std::vector<const core::Order*> sorted;
  sorted.reserve(orders.size());
  for (const auto& order : orders) sorted.push_back(&order);
  std::ranges::stable_sort(sorted, [](const core::Order* a, const core::Order* b) {
    if (!a->updatedAt.isAtSameMomentAs(b->updatedAt)) return a->updatedAt.isAfter(b->updatedAt);
    return a->id < b->id;
  });
  return sorted;
}

}  // namespace

bool ReadyDish::operator==(const ReadyDish& other) const {
  const auto fields = [](const ReadyDish& d) {
    return std::tie(d.orderId, d.itemId, d.productName, d.orderType, d.hasTable, d.readyQuantity,
                    d.totalQuantity, d.whole, d.tableLabel, d.orderNumber, d.waiterId, d.updatedAt);
  };
  return fields(*this) == fields(other);
}

// Covers the same fields as operator==, so equal dishes get equal hashes; a field hashed here but
// not compared there would break hashed containers.
std::size_t ReadyDish::hash() const {
  using core::record::combineHash;
  using core::record::hashValue;
  std::size_t seed = hashValue(orderId);
  for (const std::size_t h :
       {hashValue(itemId), hashValue(productName), hashValue(orderType), hashValue(hasTable),
        hashValue(readyQuantity), hashValue(totalQuantity), hashValue(whole), hashValue(tableLabel),
        hashValue(orderNumber), hashValue(waiterId), hashValue(updatedAt)}) {
    seed = combineHash(seed, h);
  }
  return seed;
}

core::List<ReadyDish> collectReadyDishes(const core::List<core::Order>& orders, core::UserRole role,
                                         const OrderTableLabelFn& tableLabelOf,
                                         const std::string& userId) {
  // The list is rebuilt on every change of the open orders: the ready lines
  // are found first and each dish is then written once, in its place.
  struct Found {
    const core::Order* order;
    const core::OrderItem* item;
    Portion portion;
  };
  std::vector<Found> found;
  std::size_t lines = 0;
  for (const auto& order : orders) lines += order.items.size();
  found.reserve(lines);
  for (const core::Order* order : listedOrder(orders)) {
    if (!readyDishVisibleTo(order->waiterId, role, userId)) continue;
    if (core::isFinishedStatus(order->status)) continue;
    const bool orderReady = order->status == core::OrderStatus::ready;
    // Where this order's lines begin in the result, so that the sort below touches them and leaves
    // the sequence of the orders alone.
    const std::size_t first = found.size();
    for (const auto& item : order->items) {
      if (const auto portion = readyPortionOf(item, orderReady)) {
        found.push_back({order, &item, *portion});
      }
    }
    const auto byLine = [](const Found& a, const Found& b) { return a.item->id < b.item->id; };
    const auto own =
        std::ranges::subrange(found.begin() + static_cast<std::ptrdiff_t>(first), found.end());
    if (!std::ranges::is_sorted(own, byLine)) std::ranges::stable_sort(own, byLine);
  }

  std::vector<ReadyDish> dishes;
  dishes.reserve(found.size());
  const core::Order* labelled = nullptr;
  std::optional<std::string> label;
  for (const Found& f : found) {
    const core::Order& order = *f.order;
    // Dishes of one order stand together, so the label is asked for once per order and reused.
    if (labelled != &order) {
      labelled = &order;
      // An empty function is allowed and means no labels; calling it would throw
      // std::bad_function_call.
      label = tableLabelOf ? tableLabelOf(order) : std::nullopt;
    }
    // Built in place, field by field in declaration order.
    dishes.emplace_back(order.id, f.item->id, f.item->productName, order.orderType, order.source,
                        order.tableId && !order.tableId->empty(), f.portion.ready, f.portion.total,
                        f.portion.whole, label, order.orderNumber, order.waiterId, order.updatedAt);
  }
  return core::List<ReadyDish>(std::move(dishes));
}

ReadyDishAckMap acknowledgeAll(const core::List<ReadyDish>& dishes) {
  ReadyDishAckMap map;
  for (const auto& dish : dishes) map.insert_or_assign(dish.key(), dish.readyQuantity);
  return map;
}

bool readyBannerVisible(const core::List<ReadyDish>& dishes, const ReadyDishAckMap& acknowledged) {
  return std::ranges::any_of(dishes, [&](const ReadyDish& dish) {
    // A drop is no news: with 2 acknowledged, 3 ready shows the banner while 2 or 1 does not.
    return dish.readyQuantity > acknowledgedOf(acknowledged, dish.key());
  });
}

core::List<ReadyDish> newReadyDishes(const core::List<ReadyDish>& dishes,
                                     const ReadyDishAckMap& seen) {
  std::vector<ReadyDish> fresh;
  for (const auto& dish : dishes) {
    if (dish.readyQuantity > acknowledgedOf(seen, dish.key())) fresh.push_back(dish);
  }
  return core::List<ReadyDish>(std::move(fresh));
}

}  // namespace cashier
