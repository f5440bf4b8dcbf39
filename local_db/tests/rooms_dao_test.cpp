// The rooms cache: the floor plan's list of active rooms and its order, the
// look-up by id, the wholesale replace and rows that cannot be read.

#include <gtest/gtest.h>

#include <limits>

#include "core/utils/logger.h"
#include "local_db/dao/rooms_dao.h"
#include "local_db/tests/cache_dao_fixture.h"

namespace local_db::testing {
namespace {

using core::DateTime;
using core::Room;
using Rooms = RoomsDao::Rooms;

// The times are UTC, and the creation time carries 120 milliseconds. The time columns keep
// neither, so an equal read shows that the JSON supplied them.
Room room(const std::string& id, int64_t displayOrder = 0, const std::string& name = "Zal") {
  Room r;
  r.id = id;
  r.name = name;
  r.displayOrder = displayOrder;
  r.createdAt = DateTime::utc(2025, 3, 5, 9, 0, 0, 120);
  r.updatedAt = DateTime::utc(2025, 3, 6, 8, 15, 0);
  return r;
}

// Joined in list order, so the comparisons cover the order as well.
std::string idsOf(const Rooms& rooms) {
  std::string out;
  for (const auto& r : rooms) out += (out.empty() ? "" : ",") + r.id;
  return out;
}

class RoomsDaoTest : public CacheDaoTest {
 protected:
  RoomsDao dao() { return RoomsDao(db()); }
  const RoomsTable& rows() { return db().rooms(); }

  // Starts a new watch, lets its first emission arrive and returns that list; the handle goes out
  // of scope on return. Being a fresh watch, it reflects what is stored at the moment of the call.
  Rooms watchOnce() {
    Emissions<Rooms> watched;
    auto handle = dao().watchActive(watched.listener());
    settle();
    return watched.last();
  }
};

TEST_F(RoomsDaoTest, ARowMirrorsTheRoomAndTheJsonAloneReadsBack) {
  // The values set here differ from the column defaults, such as capacity 0 and active 1, so a
  // column that was not written would stand out.
  Room r = room("r1", 2, "Terrace");
  r.description = "Ochiq havoda";
  r.capacity = 40;
  r.active = false;
  r.serviceFeePercent = 12.5;
  r.fixedPrice = 50000;
  r.hourlyPrice = 20000;
  r.parentRoomId = "r0";
  r.syncedAt = DateTime::utc(2025, 3, 6, 8, 16, 0, 900);
  dao().replaceAll({r}).get();

  const auto stored = db().select(SelectQuery(rows())).get();
  ASSERT_EQ(stored.size(), 1U);
  // Times come back from the columns as local times on whole seconds, so the expected values are
  // cut to seconds: 9:00:00.120 UTC becomes the local form of 9:00:00. The JSON is copied from the
  // stored row and is checked through the look-up below.
  const RoomRow expected{
      .id = "r1",
      .name = "Terrace",
      .capacity = 40,
      .displayOrder = 2,
      .active = false,
      .serviceFeePercent = 12.5,
      .fixedPrice = 50000,
      .hourlyPrice = 20000,
      .parentRoomId = "r0",
      .createdAt =
          DateTime::fromMillisecondsSinceEpoch(r.createdAt.secondsSinceEpoch() * 1000, false),
      .updatedAt =
          DateTime::fromMillisecondsSinceEpoch(r.updatedAt.secondsSinceEpoch() * 1000, false),
      .syncedAt =
          DateTime::fromMillisecondsSinceEpoch(r.syncedAt->secondsSinceEpoch() * 1000, false),
      .deleted = false,
      .rawJson = stored[0].rawJson};
  EXPECT_EQ(stored[0], expected);
  // The description has no column; it comes back from the JSON with the rest.
  EXPECT_EQ(dao().findById("r1").get(), r);
}

TEST_F(RoomsDaoTest, TheWatchListsActiveRoomsByDisplayOrderThenName) {
  struct Case {
    std::string name;
    Rooms rooms;
    std::string expected;
  };
  // "Hall" and "Bar" share display order 1, so the name decides between them, while "Terrace" has
  // order 2 and comes last. Names compare by character code, which puts "Z" before "b".
  const std::vector<Case> cases = {
      {"display order, then name",
       {room("terrace", 2, "Terrace"), room("hall", 1, "Hall"), room("bar", 1, "Bar")},
       "bar,hall,terrace"},
      {"upper-case names before lower-case ones",
       {room("lower", 1, "bar"), room("upper", 1, "Zal")},
       "upper,lower"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dao().replaceAll(c.rooms).get();
    EXPECT_EQ(idsOf(watchOnce()), c.expected);
  }
}

// Either condition is enough to hide a room from the floor plan, and neither hides it from the
// look-up by id.
TEST_F(RoomsDaoTest, InactiveAndDeletedRoomsAreLeftOutButFoundById) {
  Room inactive = room("inactive", 1);
  inactive.active = false;
  dao().replaceAll({room("live", 2), inactive, room("deleted", 3)}).get();
  db().customStatement("UPDATE rooms SET deleted = 1 WHERE id = 'deleted';").get();

  EXPECT_EQ(idsOf(watchOnce()), "live");
  for (const char* id : {"inactive", "deleted"}) {
    SCOPED_TRACE(id);
    const auto found = dao().findById(id).get();
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->id, id);
  }
  EXPECT_EQ(dao().findById("nowhere").get(), std::nullopt);
}

TEST_F(RoomsDaoTest, AListedRoomTakesItsNameFromTheJsonAndItsPlaceFromTheColumn) {
  dao().replaceAll({room("a", 1, "Alpha"), room("b", 1, "Beta")}).get();
  // Renames the room in the column alone. Sorting sees 'Zzz' and puts "a" after "b", while the
  // room handed out still carries "Alpha" from its JSON.
  db().customStatement("UPDATE rooms SET name = 'Zzz' WHERE id = 'a';").get();

  const Rooms listed = watchOnce();
  EXPECT_EQ(idsOf(listed), "b,a");
  EXPECT_EQ(listed.back().name, "Alpha");
}

TEST_F(RoomsDaoTest, AReplaceLeavesExactlyTheGivenRooms) {
  Emissions<Rooms> watched;
  auto handle = dao().watchActive(watched.listener());
  dao().replaceAll({room("old1"), room("old2")}).get();
  db().customStatement("UPDATE rooms SET deleted = 1 WHERE id = 'old2';").get();

  // Both rooms have the id "r1", and the later one in the list wins.
  dao().replaceAll({room("r1", 1, "Earlier"), room("r1", 1, "Later")}).get();
  settle();
  EXPECT_EQ(idsOf(watched.last()), "r1");
  EXPECT_EQ(watched.last().front().name, "Later");
  // Counts all stored rows, because the watch would not show a leftover of the deleted "old2".
  EXPECT_EQ(db().select(SelectQuery(rows())).get().size(), 1U);

  dao().replaceAll({}).get();
  settle();
  EXPECT_TRUE(watched.last().empty());
  EXPECT_TRUE(db().select(SelectQuery(rows())).get().empty());
}

TEST_F(RoomsDaoTest, ARoomWithARealThatIsNotFiniteIsRefusedBeforeAnySql) {
  dao().replaceAll({room("old1")}).get();
  Room bad = room("bad");
  bad.serviceFeePercent = std::numeric_limits<double>::quiet_NaN();
  // Pending work is finished first, so the count reflects the refused call alone.
  drainWorker();
  const int before = m_probe.count();
  // The faulty room is second, so the check must cover the whole list before anything is written
  // or deleted.
  EXPECT_NE(failureOf(dao().replaceAll({room("good"), bad})).find("not finite"), std::string::npos);
  EXPECT_EQ(m_probe.count(), before);
  EXPECT_EQ(idsOf(watchOnce()), "old1");
}

TEST_F(RoomsDaoTest, AnUnreadableRowIsLeftOutOfTheWatchButFailsItsOwnLookUp) {
  dao().replaceAll({room("r1", 1), room("r2", 2), room("r3", 3)}).get();
  // The text 'null' is valid JSON but no object, so the row has nothing to build a room from.
  db().customStatement("UPDATE rooms SET raw_json = 'null' WHERE id = 'r2';").get();

  core::ScopedLogCapture logs;
  // The rooms on either side still arrive in order; one bad row costs the list that row and a
  // warning, not the emission.
  EXPECT_EQ(idsOf(watchOnce()), "r1,r3");
  EXPECT_EQ(logs.count(core::LogLevel::warning, "local_db", "id r2"), 1U);
  EXPECT_NE(failureOf(dao().findById("r2")), "");
}

}  // namespace
}  // namespace local_db::testing
