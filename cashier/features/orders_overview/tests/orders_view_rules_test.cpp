#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "cashier/features/orders_overview/domain/orders_view_rules.h"
#include "cashier/features/pos/domain/table_labels.h"

namespace cashier {
namespace {

using core::OrderStatus;
using core::OrderType;

core::Order order(const std::string& id, OrderType type = OrderType::dineIn, double total = 0) {
  core::Order o;
  o.id = id;
  o.orderType = type;
  o.total = total;
  o.createdAt = core::DateTime::utc(2025, 3, 5, 9, 0, 0);
  return o;
}

core::User employee(const std::string& id, const std::string& name) {
  core::User u;
  u.id = id;
  u.name = name;
  return u;
}

std::string idsOf(const OrderList& orders) {
  std::string ids;
  for (const auto& o : orders) ids += (ids.empty() ? "" : ",") + o.id;
  return ids;
}

const OrderList& everyType() {
  static const OrderList orders = {order("d", OrderType::dineIn), order("t", OrderType::takeaway),
                                   order("v", OrderType::delivery), order("k", OrderType::kiosk)};
  return orders;
}

TEST(OrdersViewRules, ScopesKeepTheirTypesAndAllIsTheListItself) {
  const struct {
    OrdersScope scope;
    const char* kept;
  } cases[] = {
      {OrdersScope::all, "d,t,v,k"},    {OrdersScope::takeawayAndDelivery, "t,v"},
      {OrdersScope::takeawayOnly, "t"}, {OrdersScope::deliveryOnly, "v"},
      {OrdersScope::dineIn, "d"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.scope));
    EXPECT_EQ(idsOf(filterByScope(everyType(), c.scope)), c.kept);
    for (const auto& o : everyType()) {
      EXPECT_EQ(isInScope(o.orderType, c.scope),
                std::string(c.kept).find(o.id) != std::string::npos);
    }
  }
  EXPECT_TRUE(filterByScope(everyType(), OrdersScope::all).sharesStorageWith(everyType()));
}

TEST(OrdersViewRules, TheSearchLooksThroughTheFieldsInAnyCase) {
  auto numbered = order("number");
  numbered.orderNumber = "A-0042";
  auto named = order("name");
  named.customerName = "Шахзод";
  auto phoned = order("phone");
  phoned.customerPhone = "+998 90 123";
  auto noted = order("note");
  noted.note = "no onion, extra osh";
  auto served = order("waiter");
  served.waiterId = "w1";
  auto lined = order("line");
  lined.items = {[] {
    core::OrderItem item;
    item.id = "l1";
    item.productName = "Lag'mon";
    return item;
  }()};
  auto mixed = order("mixed");  // a Latin name with a letter beyond ASCII
  mixed.customerName = "O\u02BBtkir";
  const OrderList orders = {numbered, named, phoned, noted, served, lined, mixed, order("bare")};
  const std::vector<core::User> staff = {employee("w1", "Ozod"), employee("w1", "Dilnoza")};
  const struct {
    const char* query;
    bool withStaff;
    const char* kept;
  } cases[] = {
      {"", false, "number,name,phone,note,waiter,line,mixed,bare"},
      {"   ", false, "number,name,phone,note,waiter,line,mixed,bare"},
      {"  EXTRA OSH  ", false, "note"},
      {"a-00", false, "number"},
      {"ШАХ", false, "name"},
      {"90 12", false, "phone"},
      {"LAG'", false, "line"},
      {"o\u02BBT", false, "mixed"},
      {"TKIR", false, "mixed"},
      {"\u00E9", false, ""},
      {"\u212AIR", false, "mixed"},  // the Kelvin sign lowers to an ASCII "k"
      {"dilnoza", false, ""},
      {"dilnoza", true, "waiter"},  // the later of two entries of one id
      {"ozod", true, ""},
      {"nothing", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.query + "\"" + (c.withStaff ? " with staff" : ""));
    const auto kept =
        filterOrders(orders, c.query, c.withStaff ? staff : std::vector<core::User>{});
    EXPECT_EQ(idsOf(kept), c.kept);
  }
  EXPECT_TRUE(filterOrders(orders, " \t ").sharesStorageWith(orders));
  EXPECT_EQ(searchOrders(orders, " \t ", {}), std::nullopt);
  EXPECT_EQ(searchOrders(orders, "a", {}), (std::vector<size_t>{0, 3, 5}));
}

TEST(OrdersViewRules, SortsByTimeOrTotalIntoANewList) {
  auto early = order("early", OrderType::dineIn, 300);
  early.createdAt = core::DateTime::utc(2025, 3, 5, 8, 0, 0);
  auto noon = order("noon", OrderType::dineIn, 100);
  noon.createdAt = core::DateTime::utc(2025, 3, 5, 12, 0, 0);
  auto late = order("late", OrderType::dineIn, 200);
  late.createdAt = core::DateTime::utc(2025, 3, 5, 18, 0, 0);
  const OrderList orders = {noon, early, late};
  const struct {
    OrderSortMode mode;
    const char* sorted;
  } cases[] = {
      {OrderSortMode::timeDesc, "late,noon,early"},
      {OrderSortMode::timeAsc, "early,noon,late"},
      {OrderSortMode::totalDesc, "early,late,noon"},
      {OrderSortMode::totalAsc, "noon,late,early"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    EXPECT_EQ(idsOf(sortOrders(orders, c.mode)), c.sorted);
  }
  EXPECT_EQ(idsOf(orders), "noon,early,late") << "the list given is left as it was";
}

std::string bucketsText(const std::vector<OwnerBucket>& buckets) {
  std::string text;
  for (const auto& b : buckets) text += (text.empty() ? "" : " | ") + b.toText();
  return text;
}

TEST(OrdersViewRules, StaffSectionsCountEveryOrderAndSumWhatWasNotCancelled) {
  const auto of = [](const std::string& id, const char* waiter, double total,
                     OrderStatus status = OrderStatus::confirmed) {
    auto o = order(id, OrderType::dineIn, total);
    if (waiter) o.waiterId = waiter;
    o.status = status;
    return o;
  };
  const std::vector<core::User> staff = {employee("w1", "aziz"), employee("w2", "Bobur"),
                                         employee("w3", "Jamshid"), employee("w4", "Bobur")};
  const struct {
    const char* name;
    OrderList orders;
    const char* buckets;
  } cases[] = {
      {"no orders",
       {},
       "OwnerBucket(kind: OwnerBucketKind.all, ownerId: null, name: All, count: 0, sum: 0.0)"},
      {"a cancelled order",
       {of("o1", "w3", 50000, OrderStatus::cancelled), of("o2", "w3", 1000)},
       "OwnerBucket(kind: OwnerBucketKind.all, ownerId: null, name: All, count: 2, sum: 1000.0) | "
       "OwnerBucket(kind: OwnerBucketKind.owner, ownerId: w3, name: Jamshid, count: 2, sum: "
       "1000.0)"},
      {"waiters not on the staff, and none",
       {of("o1", "w9", 10), of("o2", nullptr, 20), of("o3", "", 30)},
       "OwnerBucket(kind: OwnerBucketKind.all, ownerId: null, name: All, count: 3, sum: 60.0) | "
       "OwnerBucket(kind: OwnerBucketKind.unassigned, ownerId: null, name: Nobody, count: 3, sum: "
       "60.0)"},
      {"most orders first, then by name in code units, then by id",
       {of("o1", "w1", 1), of("o2", "w1", 1), of("o3", "w1", 1), of("o4", "w2", 2),
        of("o5", "w2", 2), of("o6", "w2", 2), of("o7", "w4", 3), of("o8", "w4", 3),
        of("o9", "w4", 3), of("o10", "w3", 4), of("o11", "w3", 4), of("o12", "w3", 4),
        of("o13", "w3", 4)},
       "OwnerBucket(kind: OwnerBucketKind.all, ownerId: null, name: All, count: 13, sum: 34.0) | "
       "OwnerBucket(kind: OwnerBucketKind.owner, ownerId: w3, name: Jamshid, count: 4, sum: 16.0) "
       "| OwnerBucket(kind: OwnerBucketKind.owner, ownerId: w2, name: Bobur, count: 3, sum: 6.0) | "
       "OwnerBucket(kind: OwnerBucketKind.owner, ownerId: w4, name: Bobur, count: 3, sum: 9.0) | "
       "OwnerBucket(kind: OwnerBucketKind.owner, ownerId: w1, name: aziz, count: 3, sum: 3.0)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(bucketsText(ownerBuckets("All", staff, c.orders, "Nobody")), c.buckets);
  }
  const OwnerBucket a{OwnerBucketKind::owner, "w1", "aziz", 3, 3.0};
  OwnerBucket b = a;
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::hash<OwnerBucket>{}(a), std::hash<OwnerBucket>{}(b));
  b.sum = 4.0;
  EXPECT_NE(a, b);
}

TEST(OrdersViewRules, TheGridFitsWholeTilesAndAtLeastOne) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double width, gap, tile;
    int columns;
  } cases[] = {
      {1000, 12, 230, 4},         {100, 12, 230, 1},
      {inf, 12, 230, 1},          {-inf, 12, 230, 1},
      {std::nan(""), 12, 230, 1}, {0, 12, 230, 1},
      {-50, 12, 230, 1},          {472, 12, 230, 2},
      {471.9, 12, 230, 1},        {1e300, 0.5, 0.5, std::numeric_limits<int>::max()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width));
    EXPECT_EQ(autoFillColumns(c.width, c.gap, c.tile), c.columns);
  }
}

TEST(OrdersViewRules, TableLabelsTrimOrNumberAndTheLaterOfOneIdWins) {
  const auto table = [](const std::string& id, int64_t number, std::optional<std::string> label) {
    core::RestaurantTable t;
    t.id = id;
    t.number = number;
    t.label = std::move(label);
    return t;
  };
  const auto names = tableNamesById({table("t7", 7, "   "), table("t1", 1, "  Terrace "),
                                     table("t2", 2, std::nullopt), table("t1", 9, "Window")});
  EXPECT_EQ(names.at("t7"), "Stol 7");
  EXPECT_EQ(names.at("t2"), "Stol 2");
  EXPECT_EQ(names.at("t1"), "Window");
  const auto at = [&](std::optional<std::string> tableId) {
    auto o = order("o1");
    o.tableId = std::move(tableId);
    return orderTableLabel(o, names);
  };
  EXPECT_EQ(at(std::nullopt), "—");
  EXPECT_EQ(at(""), "—");
  EXPECT_EQ(at("t7"), "Stol 7");
  EXPECT_EQ(at("gone"), std::nullopt);
}

TEST(OrdersViewRules, TheShiftKeepsItsSessionsOrdersAndThoseSinceItBegan) {
  const core::DateTime start = core::DateTime::local(2025, 3, 5, 8, 0, 0);
  const auto at = [](const std::string& id, core::DateTime created, const char* session) {
    auto o = order(id);
    o.createdAt = created;
    if (session) o.cashierSessionId = session;
    return o;
  };
  const OrderList orders = {
      at("yesterday-ours", core::DateTime::local(2025, 3, 4, 23, 0, 0), "s1"),
      at("yesterday-other", core::DateTime::local(2025, 3, 4, 23, 0, 0), "s0"),
      at("before-none", start.subtract(std::chrono::microseconds(1)), nullptr),
      at("at-start", start, nullptr),
      at("later-other", core::DateTime::local(2025, 3, 5, 9, 0, 0), "s0"),
  };
  EXPECT_EQ(idsOf(filterToShift(orders, "s1", start)), "yesterday-ours,at-start,later-other");
}

}  // namespace
}  // namespace cashier
