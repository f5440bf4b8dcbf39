/*
 * Narrows, searches, sorts and groups a list of orders for display, and works out how many grid
 * columns fit a width. The search turns the query into a Needle once and tests each order's fields
 * against it, yielding indices; filterOrders() copies the orders at those indices. Grouping
 * tallies orders per waiter in one pass and then builds the sections in display order. Nothing is
 * kept between calls, and the lists passed in are not changed.
 */
#include "cashier/features/orders_overview/domain/orders_view_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include <QString>

namespace cashier {

namespace {

QString lowered(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toLower();
}

bool isAscii(std::string_view text) {
  // The cast matters where char is signed: bytes from 0x80 up would be negative there and pass as
  // ASCII.
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char asciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The lowered query in both forms: most fields (numbers, phones, Latin names)
// are ASCII and are searched without making a QString of each.
struct Needle {
  QString text;
  std::string ascii;
  bool isAscii = false;

  // Only the ends are trimmed, so spaces inside the query must occur in the field as typed.
  explicit Needle(std::string_view query) : text(lowered(query).trimmed()) {
    const QByteArray utf8 = text.toUtf8();
    ascii.assign(utf8.constData(), static_cast<size_t>(utf8.size()));
    isAscii = cashier::isAscii(ascii);
  }

  [[nodiscard]] bool in(std::string_view field) const {
    // A field with any non-ASCII byte takes the slower path through QString, which lowers letters
    // beyond A to Z as well.
    if (!cashier::isAscii(field)) return lowered(field).contains(text);
    // Lowering an ASCII field keeps it ASCII, so only an ASCII needle can occur.
    if (!isAscii) return false;
    // Only the field's characters are lowered, because the needle was lowered when it was built.
    // Example: "AB-12" contains "b-1".
    return std::search(field.begin(), field.end(), ascii.begin(), ascii.end(),
                       [](char a, char b) { return asciiLower(a) == b; }) != field.end();
  }
};

bool holds(const std::optional<std::string>& field, const Needle& needle) {
  return field && needle.in(*field);
}

bool matches(const core::Order& order, const Needle& needle,
             const std::unordered_map<std::string, std::string>& names) {
  if (holds(order.orderNumber, needle) || holds(order.customerName, needle) ||
      holds(order.customerPhone, needle) || holds(order.note, needle)) {
    return true;
  }
  if (order.waiterId) {
    // A waiter id that is not among the employees is passed over, and the search goes on with the
    // order's items.
    const auto waiter = names.find(*order.waiterId);
    if (waiter != names.end() && needle.in(waiter->second)) return true;
  }
  return std::any_of(order.items.begin(), order.items.end(),
                     [&](const core::OrderItem& item) { return needle.in(item.productName); });
}

struct Tally {
  int64_t count = 0;
  double sum = 0;

  void add(double amount) {
    ++count;
    sum += amount;
  }
};

}  // namespace

bool isInScope(core::OrderType type, OrdersScope scope) {
  using core::OrderType;
  switch (scope) {
    case OrdersScope::all:
      return true;
    case OrdersScope::takeawayAndDelivery:
      return type == OrderType::takeaway || type == OrderType::delivery;
    case OrdersScope::takeawayOnly:
      return type == OrderType::takeaway;
    case OrdersScope::deliveryOnly:
      return type == OrderType::delivery;
    case OrdersScope::dineIn:
      return type == OrderType::dineIn;
  }
  return false;
}

OrderList filterByScope(const OrderList& orders, OrdersScope scope) {
  if (scope == OrdersScope::all) return orders;
  std::vector<core::Order> kept;
  for (const auto& order : orders) {
    if (isInScope(order.orderType, scope)) kept.push_back(order);
  }
  return kept;
}

std::optional<std::vector<size_t>> searchOrders(const OrderList& orders, std::string_view query,
                                                const std::vector<core::User>& employees) {
  const Needle needle(query);
  // The trimmed text is tested rather than the query, so a query of spaces alone also counts as
  // blank. An empty result means no filter, while an empty vector means nothing matched.
  if (needle.text.isEmpty()) return std::nullopt;
  std::unordered_map<std::string, std::string> names;
  // When an id is listed twice, the later name is the one searched.
  for (const auto& employee : employees) names.insert_or_assign(employee.id, employee.name);
  std::vector<size_t> kept;
  for (size_t i = 0; i < orders.size(); ++i) {
    if (matches(orders[i], needle, names)) kept.push_back(i);
  }
  return kept;
}

OrderList filterOrders(const OrderList& orders, std::string_view query,
                       const std::vector<core::User>& employees) {
  const std::optional<std::vector<size_t>> kept = searchOrders(orders, query, employees);
  if (!kept) return orders;
  std::vector<core::Order> copy;
  copy.reserve(kept->size());
  // The indices refer to the very list that was searched, so they must be applied to that same
  // list.
  for (const size_t i : *kept) copy.push_back(orders[i]);
  return copy;
}

OrderList sortOrders(const OrderList& orders, OrderSortMode mode) {
  // Pointers are sorted rather than the orders, which are large.
  std::vector<const core::Order*> sorted;
  sorted.reserve(orders.size());
  // The pointers lead into `orders`, which stays untouched until the sorted copy has been made.
  for (const auto& order : orders) sorted.push_back(&order);
  const auto by = [&](auto before) { std::sort(sorted.begin(), sorted.end(), before); };
  switch (mode) {
    case OrderSortMode::timeDesc:
      by([](const core::Order* a, const core::Order* b) {
        return a->createdAt.isAfter(b->createdAt);
      });
      break;
    case OrderSortMode::timeAsc:
      by([](const core::Order* a, const core::Order* b) {
        return a->createdAt.isBefore(b->createdAt);
      });
      break;
    case OrderSortMode::totalDesc:
      by([](const core::Order* a, const core::Order* b) { return a->total > b->total; });
      break;
    case OrderSortMode::totalAsc:
      by([](const core::Order* a, const core::Order* b) { return a->total < b->total; });
      break;
  }
  std::vector<core::Order> copy;
  copy.reserve(sorted.size());
  for (const core::Order* order : sorted) copy.push_back(*order);
  return copy;
}

std::vector<OwnerBucket> ownerBuckets(std::string_view allLabel,
                                      const std::vector<core::User>& staff, const OrderList& orders,
                                      std::string_view unassignedLabel) {
  std::unordered_set<std::string> staffIds;
  for (const auto& employee : staff) staffIds.insert(employee.id);
  Tally overall;
  Tally unassigned;
  std::unordered_map<std::string, Tally> byOwner;
  for (const auto& order : orders) {
    // A cancelled order still counts but adds no money. Example: orders of 10 and a cancelled 20
    // for one staff waiter, and 5 without a waiter, give overall 3 orders and 15, the waiter 2 and
    // 10, unassigned 1 and 5.
    const double amount = order.status == core::OrderStatus::cancelled ? 0.0 : order.total;
    overall.add(amount);
    // Each order goes to exactly one of the two sides, so the counts of the sections below add up
    // to the overall count. A waiter who is not on the staff list falls under unassigned.
    if (order.waiterId && staffIds.contains(*order.waiterId)) {
      byOwner[*order.waiterId].add(amount);
    } else {
      unassigned.add(amount);
    }
  }
  std::vector<OwnerBucket> owners;
  for (const auto& employee : staff) {
    const auto tally = byOwner.find(employee.id);
    if (tally == byOwner.end()) continue;
    owners.push_back(OwnerBucket{OwnerBucketKind::owner, employee.id, employee.name,
                                 tally->second.count, tally->second.sum});
    // An id listed twice gets one section.
    byOwner.erase(tally);
  }
  // Names compare by UTF-16 code unit, upper case before lower.
  std::stable_sort(owners.begin(), owners.end(), [](const OwnerBucket& a, const OwnerBucket& b) {
    if (a.count != b.count) return a.count > b.count;
    const int names = QString::fromStdString(a.name).compare(QString::fromStdString(b.name));
    if (names != 0) return names < 0;
    // The id settles equal counts and names, so the order of sections does not depend on the staff
    // list. The dereference holds because every bucket in `owners` was built with an id.
    return *a.ownerId < *b.ownerId;
  });
  std::vector<OwnerBucket> buckets;
  // Room for two more: the overall section in front and the unassigned one at the end.
  buckets.reserve(owners.size() + 2);
  buckets.push_back(OwnerBucket{OwnerBucketKind::all, std::nullopt, std::string(allLabel),
                                overall.count, overall.sum});
  buckets.insert(buckets.end(), owners.begin(), owners.end());
  if (unassigned.count > 0) {
    buckets.push_back(OwnerBucket{OwnerBucketKind::unassigned, std::nullopt,
                                  std::string(unassignedLabel), unassigned.count, unassigned.sum});
  }
  return buckets;
}

int autoFillColumns(double width, double gap, double tile) {
  if (!std::isfinite(width) || !(width > 0)) return 1;
  // n tiles need n * tile + (n - 1) * gap, so adding one gap to the width lets each tile be
  // counted with its own gap. Example: width 1000, gap 10 and tile 240 give 1010 / 250 = 4.04, so
  // 4 columns, which take 990.
  const double fit = std::floor((width + gap) / (tile + gap));
  // Written as a negation so that NaN also ends up as 1, as does a width narrower than one tile.
  if (!(fit >= 1)) return 1;
  // Clamped before the cast, because converting a double beyond the range of int is undefined
  // behaviour; an infinite quotient is caught here too.
  return fit >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                : static_cast<int>(fit);
}

OrderList filterToShift(const OrderList& orders, std::string_view sessionId,
                        core::DateTime shiftStart) {
  std::vector<core::Order> kept;
  for (const auto& order : orders) {
    // Either condition is enough: an order created before the shift began stays if it carries the
    // session id, and one created exactly at the start counts as inside.
    if (order.cashierSessionId == sessionId || !order.createdAt.isBefore(shiftStart)) {
      kept.push_back(order);
    }
  }
  return kept;
}

}  // namespace cashier
