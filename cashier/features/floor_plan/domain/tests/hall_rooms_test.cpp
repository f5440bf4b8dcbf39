// The hall's rooms and filters: room scope, depth and reading order with
// parents that loop or are missing, the room label, the search, the filter's
// steps and the statistics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cashier/features/floor_plan/domain/hall_rooms.h"

namespace cashier {
namespace {

using core::TableStatus;

// Order defaults to 0, so rooms made without one tie and are sorted by name.
core::Room room(std::string id, std::string name, int64_t order = 0,
                std::optional<std::string> parent = std::nullopt) {
  core::Room r;
  r.id = std::move(id);
  r.name = std::move(name);
  r.displayOrder = order;
  r.parentRoomId = std::move(parent);
  return r;
}

// The section matters when roomId is missing or empty, because HallRooms then falls back to it.
core::RestaurantTable table(std::string id, int64_t number, std::optional<std::string> roomId,
                            TableStatus status = TableStatus::free, std::string section = "Zal",
                            std::optional<std::string> label = std::nullopt) {
  core::RestaurantTable t;
  t.id = std::move(id);
  t.number = number;
  t.roomId = std::move(roomId);
  t.status = status;
  t.section = std::move(section);
  t.label = std::move(label);
  return t;
}

// Writes each room as name and depth, such as "A1:1", so one string checks both the order and the
// tree.
std::string namesOf(const std::vector<core::Room>& rooms, const HallRooms& hall) {
  std::string out;
  for (const core::Room& r : rooms) {
    out += (out.empty() ? "" : ",") + r.name + ":" + std::to_string(hall.roomDepth(r));
  }
  return out;
}

std::string idsOf(const std::vector<core::RestaurantTable>& tables) {
  std::string out;
  for (const auto& t : tables) out += (out.empty() ? "" : ",") + t.id;
  return out;
}

TEST(HallRooms, OrdersRoomsAsATreeAndPutsUnreachedOnesLastAtDepthEight) {
  struct Case {
    const char* name;
    std::vector<core::Room> rooms;
    const char* expected;
  };
  // Orphan has order 0 against 5 for A, yet comes last because no listed parent leads to it; its
  // depth stays 0. X and Y lead to each other without end, so their depth stops at 8.
  const std::vector<Case> cases{
      {"siblings by order, a child after its parent",
       {room("a", "A", 1), room("b", "B", 0), room("a1", "A1", 0, "a")},
       "B:0,A:0,A1:1"},
      {"same order by name", {room("z", "Zal", 0), room("k", "Kafe", 0)}, "Kafe:0,Zal:0"},
      {"a parent that names no room",
       {room("o", "Orphan", 0, "gone"), room("a", "A", 5)},
       "A:0,Orphan:0"},
      {"two rooms naming each other",
       {room("x", "X", 0, "y"), room("y", "Y", 0, "x"), room("a", "A", 0)},
       "A:0,X:8,Y:8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HallRooms hall(c.rooms, {});
    EXPECT_EQ(namesOf(hall.orderedRooms(), hall), c.expected);
  }
}

TEST(HallRooms, ARoomHoldsItsOwnTablesAndThoseOfTheRoomsBelowIt) {
  const HallRooms hall({room("a", "A", 1), room("b", "B", 0), room("a1", "A1", 0, "a")},
                       {table("t1", 1, "a"), table("t2", 2, "a1"), table("t3", 3, "b"),
                        table("t4", 4, std::string(""), TableStatus::free, "a")});
  EXPECT_EQ(hall.tableCountForRoom(room("a", "A")), 3) << "t4's section names room A";
  // The room's own tables come first, t1 and t4 by number, then t2 from the child room, although 2
  // is less than 4.
  EXPECT_EQ(idsOf(hallFiltered(hall, {.room = "a"}, nullptr, std::nullopt)), "t1,t4,t2");
  EXPECT_EQ(idsOf(hallFiltered(hall, {}, nullptr, std::nullopt)), "t3,t1,t4,t2")
      << "every table, room B first";
  // An unknown room must not widen the list to all tables.
  EXPECT_EQ(idsOf(hallFiltered(hall, {.room = "gone"}, nullptr, std::nullopt)), "")
      << "a room no longer listed stays selected and shows nothing";
}

// The room's name wins over the section. A section that has the form of a generated id would mean
// nothing to the staff, so a general word replaces it.
TEST(HallRooms, LabelsATableByItsRoomElseItsSectionAndATechnicalIdAsJoy) {
  const HallRooms hall({room("r1", "Asosiy zal")}, {});
  EXPECT_EQ(hall.roomLabelOf(table("t1", 1, "r1")), "Asosiy zal");
  EXPECT_EQ(hall.roomLabelOf(table("t2", 2, std::nullopt, TableStatus::free, "Ayvon")), "Ayvon");
  EXPECT_EQ(hall.roomLabelOf(table("t3", 3, std::nullopt, TableStatus::free,
                                   "0f8fad5b-d9cb-469f-a165-70867728950e")),
            "Joy");
}

// The query " T2 " finds the label "Terrasa T2" once both are in lower case. It does not find the
// table with id t21, so ids take no part in the search.
TEST(HallRooms, ASearchIsTrimmedAndLowerCasedAndMatchesNumbersAndLabels) {
  struct Case {
    const char* query;
    const char* expected;
  };
  const std::vector<core::RestaurantTable> tables{
      table("t1", 1, "r"), table("t10", 10, "r"), table("t21", 21, "r"), table("t3", 3, "r"),
      table("vip", 5, "r", TableStatus::free, "Zal", "Terrasa T2")};
  // Blank text filters nothing and shows the number order: vip has number 5 and stands between 3
  // and 10.
  const std::vector<Case> cases{
      {"1", "t1,t10,t21"}, {" T2 ", "vip"}, {"   ", "t1,t3,vip,t10,t21"}, {"x", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    // Room "r" is not listed here, and its tables are still found.
    const HallRooms hall({}, tables);
    EXPECT_EQ(idsOf(hallFiltered(hall, {.search = c.query}, nullptr, std::nullopt)), c.expected);
  }
}

TEST(HallRooms, MyTablesAndTheStatusNarrowTheListButNotTheStatistics) {
  core::Order mine;
  mine.id = "o1";
  mine.tableId = "t2";
  mine.waiterId = "w1";
  const std::vector<core::RestaurantTable> tables{table("t1", 1, "r"),
                                                  table("t2", 2, "r", TableStatus::occupied),
                                                  table("t3", 3, "r", TableStatus::reserved)};
  const HallRooms hall({}, tables);
  const std::vector<core::Order> orders{mine};
  EXPECT_EQ(idsOf(hallFiltered(hall, {.myTables = true}, &orders, "w1")), "t2");
  // Unknown orders give an empty list, while a missing user, checked next, switches the filter
  // off.
  EXPECT_EQ(idsOf(hallFiltered(hall, {.myTables = true}, nullptr, "w1")), "")
      << "while the open orders are unknown";
  EXPECT_EQ(idsOf(hallFiltered(hall, {.myTables = true}, &orders, std::nullopt)), "t1,t2,t3")
      << "nobody signed in";
  EXPECT_EQ(idsOf(hallFiltered(hall, {.status = TableStatus::reserved}, nullptr, std::nullopt)),
            "t3");
  // Occupied and reserved both count: 2 of 3 is 66.7 percent, rounded to 67.
  EXPECT_EQ(hallOccupancyOf(tables), 67);
  // An empty hall is 0 percent, with no division by the number of tables.
  EXPECT_EQ(hallOccupancyOf({}), 0);
  EXPECT_EQ(hallCount(tables, TableStatus::free), 1);
}

}  // namespace
}  // namespace cashier
