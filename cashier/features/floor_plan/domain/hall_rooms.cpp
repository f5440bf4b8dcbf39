/*
 * Answers questions about the tree of rooms and narrows the tables to those the hall grid shows.
 * `HallRooms` owns its rooms and tables and only reads them after construction, working out scopes
 * and groups afresh in each call. Counts, labels and filters all find a table's room through
 * `roomIdOf`, so they agree on where it stands. `hallFiltered` narrows by room and search, then by
 * owner, then by status, and sorts what is left in the order `orderedRooms` gives.
 */
#include "cashier/features/floor_plan/domain/hall_rooms.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <regex>
#include <utility>

#include "cashier/features/floor_plan/domain/floor_plan_rules.h"
#include "core/utils/order_policies.h"

namespace cashier {

namespace {

bool looksLikeTechnicalId(const std::string& text) {
  // Static, so the pattern is compiled on the first call only.
  static const std::regex kUuid(
      "^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$");
  return std::regex_match(text, kUuid);
}

std::string lowered(std::string_view text) {
  std::string out(text);
  // `tolower` is undefined for negative values, which a plain `char` above 127 can be, hence the
  // cast.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The result is a view into the caller's text and must not outlive it.
std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

HallRooms::HallRooms(std::vector<core::Room> rooms, std::vector<core::RestaurantTable> tables)
    : m_rooms(std::move(rooms)), m_tables(std::move(tables)) {}

std::string HallRooms::roomIdOf(const core::RestaurantTable& table) {
  // An empty room id counts as missing, so such a table falls back to its section.
  if (table.roomId && !table.roomId->empty()) return *table.roomId;
  return table.section;
}

std::set<std::string> HallRooms::roomIdsInScope(const std::string& roomId) const {
  std::set<std::string> scope{roomId};
  // Passes repeat until one adds nothing, since a child may be listed before its parent. With c
  // (under b) listed before b (under a), the scope of a gains b in the first pass, c in the
  // second, and the third ends it. A room is added at most once, so a loop of parents ends as
  // well.
  for (bool added = true; added;) {
    added = false;
    for (const core::Room& room : m_rooms) {
      if (room.parentRoomId && scope.contains(*room.parentRoomId) && !scope.contains(room.id)) {
        scope.insert(room.id);
        added = true;
      }
    }
  }
  return scope;
}

int64_t HallRooms::roomDepth(const core::Room& room) const {
  int64_t depth = 0;
  std::optional<std::string> parent = room.parentRoomId;
  // Two rooms naming each other as parent would go round for good; the limit stops them at depth
  // 8.
  while (parent && depth < kMaxDepth) {
    const auto found = std::find_if(m_rooms.begin(), m_rooms.end(),
                                    [&](const core::Room& r) { return r.id == *parent; });
    // A parent that is not in the list is not counted, so a room under a missing parent has depth
    // 0.
    if (found == m_rooms.end()) break;
    ++depth;
    parent = found->parentRoomId;
  }
  return depth;
}

std::vector<core::Room> HallRooms::orderedRooms() const {
  // Rooms by parent; the top group under none.
  std::map<std::optional<std::string>, std::vector<const core::Room*>> groups;
  // The groups point into `m_rooms`, which this method leaves unchanged, so the pointers hold
  // until it returns.
  for (const core::Room& room : m_rooms) groups[room.parentRoomId].push_back(&room);
  for (auto& [parent, group] : groups) {
    std::stable_sort(group.begin(), group.end(), [](const core::Room* a, const core::Room* b) {
      if (a->displayOrder != b->displayOrder) return a->displayOrder < b->displayOrder;
      return a->name < b->name;
    });
  }
  std::vector<core::Room> out;
  std::set<std::string> reached;
  // Depth first, without recursion; a room already written stops a loop.
  std::vector<const core::Room*> pending;
  const auto pushGroup = [&](const std::optional<std::string>& parent) {
    const auto found = groups.find(parent);
    if (found == groups.end()) return;
    // Pushed in reverse because the stack hands back the last one first; siblings then come out in
    // sorted order, each followed by its own subtree.
    for (auto it = found->second.rbegin(); it != found->second.rend(); ++it) pending.push_back(*it);
  };
  pushGroup(std::nullopt);
  while (!pending.empty()) {
    const core::Room* room = pending.back();
    pending.pop_back();
    // The insert both tests and marks the id, so a second room with the same id is dropped too.
    if (!reached.insert(room->id).second) continue;
    out.push_back(*room);
    pushGroup(room->id);
  }
  // Rooms whose parent is missing, or whose parents form a loop, hang under no top room and are
  // picked up here.
  for (const core::Room& room : m_rooms) {
    if (reached.insert(room.id).second) out.push_back(room);
  }
  return out;
}

std::string HallRooms::roomLabelOf(const core::RestaurantTable& table) const {
  const std::string id = roomIdOf(table);
  for (const core::Room& room : m_rooms) {
    if (room.id == id) return room.name;
  }
  // The section is used even when the table has a room id, if no listed room carries that id.
  return looksLikeTechnicalId(table.section) ? std::string("Joy") : table.section;
}

int64_t HallRooms::tableCountForRoom(const core::Room& room) const {
  const std::set<std::string> scope = roomIdsInScope(room.id);
  return std::count_if(m_tables.begin(), m_tables.end(), [&](const core::RestaurantTable& table) {
    return scope.contains(roomIdOf(table));
  });
}

bool tableMatchesQuery(const core::RestaurantTable& table, std::string_view query) {
  const std::string q = lowered(trimmed(query));
  if (q.empty()) return true;
  // The number matches anywhere in its digits: "2" finds tables 2, 12 and 20.
  if (std::to_string(table.number).find(q) != std::string::npos) return true;
  return table.label && lowered(*table.label).find(q) != std::string::npos;
}

std::vector<core::RestaurantTable> hallFiltered(const HallRooms& rooms, const HallFilter& filter,
                                                const std::vector<core::Order>* openOrders,
                                                const std::optional<std::string>& userId) {
  std::vector<core::RestaurantTable> list;
  const std::set<std::string> scope =
      filter.room ? rooms.roomIdsInScope(*filter.room) : std::set<std::string>{};
  for (const core::RestaurantTable& table : rooms.tables()) {
    // The scope holds the chosen id itself, so tables filed under a section with no matching room
    // can still be picked.
    if (filter.room && !scope.contains(HallRooms::roomIdOf(table))) continue;
    if (!filter.search.empty() && !tableMatchesQuery(table, filter.search)) continue;
    list.push_back(table);
  }
  // Without a user id this filter has no effect. With one, only occupied tables survive it, so
  // choosing the free or reserved status as well leaves nothing.
  if (filter.myTables && userId) {
    list = openOrders ? tablesOwnedByWaiter(list, *openOrders, *userId)
                      : std::vector<core::RestaurantTable>{};
  }
  if (filter.status) {
    std::erase_if(list, [&](const core::RestaurantTable& t) { return t.status != *filter.status; });
  }
  std::vector<std::string> order;
  // The order comes from the whole hall, not just the chosen room, so narrowing does not reshuffle
  // the tables that stay.
  for (const core::Room& room : rooms.orderedRooms()) order.push_back(room.id);
  return sortTablesForFloorPlan(
      order, [](const core::RestaurantTable& t) { return std::optional(HallRooms::roomIdOf(t)); },
      std::move(list));
}

int64_t hallCount(const std::vector<core::RestaurantTable>& tables, core::TableStatus status) {
  return std::count_if(tables.begin(), tables.end(),
                       [&](const core::RestaurantTable& t) { return t.status == status; });
}

int64_t hallOccupancyOf(const std::vector<core::RestaurantTable>& tables) {
  if (tables.empty()) return 0;
  const auto busy = static_cast<double>(hallCount(tables, core::TableStatus::occupied) +
                                        hallCount(tables, core::TableStatus::reserved));
  // Divided as reals, since whole numbers would cut the share to 0: three busy tables of seven
  // give 42.86, shown as 43.
  return std::llround(busy / static_cast<double>(tables.size()) * 100.0);
}

int64_t openOrdersOfType(const std::vector<core::Order>& orders, core::OrderType type) {
  return std::count_if(orders.begin(), orders.end(), [&](const core::Order& order) {
    return order.orderType == type && !core::isFinishedStatus(order.status);
  });
}

}  // namespace cashier
