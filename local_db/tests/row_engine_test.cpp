// Row classes and companions: the forms every table shares (text, JSON, column
// values, equality, hash) and the members each insert requires.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "local_db/database/app_database.h"
#include "local_db/tables/categories_table.h"
#include "local_db/tables/combos_table.h"
#include "local_db/tables/customers_table.h"
#include "local_db/tables/orders_table.h"
#include "local_db/tables/products_table.h"
#include "local_db/tables/reservations_table.h"
#include "local_db/tables/restaurant_tables_table.h"
#include "local_db/tables/rooms_table.h"
#include "local_db/tables/users_table.h"

namespace local_db {
namespace {

using core::DateTime;

// Finds the required members by validating a companion in which nothing is set. The exception
// carries all failures together, so a single attempt yields the full list.
template <class C>
std::vector<std::string> requiredOnInsert() {
  try {
    validateIntegrity(C{}, true);
  } catch (const InvalidDataException& e) {
    std::vector<std::string> fields;
    for (const auto& f : e.failures()) fields.push_back(f.field);
    return fields;
  }
  // Reached when validation passes, meaning that the companion has no required member.
  return {};
}

// The names are those of the members, in declaration order. For orders, source, total and version
// are missing from the list because they have defaults, and tableId because it may be NULL. Combos
// have no creation time at all.
TEST(RowEngine, EachCompanionRequiresTheColumnsThatAreNotNullWithoutDefault) {
  using V = std::vector<std::string>;
  EXPECT_EQ(requiredOnInsert<OrdersCompanion>(),
            (V{"id", "deviceId", "orderType", "status", "createdAt", "updatedAt", "rawJson"}));
  EXPECT_EQ(
      requiredOnInsert<ProductsCompanion>(),
      (V{"id", "deviceId", "name", "categoryId", "price", "createdAt", "updatedAt", "rawJson"}));
  EXPECT_EQ(requiredOnInsert<CategoriesCompanion>(),
            (V{"id", "deviceId", "name", "createdAt", "updatedAt", "rawJson"}));
  EXPECT_EQ(requiredOnInsert<CombosCompanion>(),
            (V{"id", "deviceId", "name", "categoryId", "price", "updatedAt", "rawJson"}));
  EXPECT_EQ(
      requiredOnInsert<RestaurantTablesCompanion>(),
      (V{"id", "deviceId", "number", "section", "status", "createdAt", "updatedAt", "rawJson"}));
  EXPECT_EQ(requiredOnInsert<RoomsCompanion>(),
            (V{"id", "name", "createdAt", "updatedAt", "rawJson"}));
  EXPECT_EQ(requiredOnInsert<ReservationsCompanion>(),
            (V{"id", "deviceId", "customerPhone", "date", "time", "status", "createdAt",
               "updatedAt", "rawJson"}));
  // The row classes of the two tables that are only read bind as well.
  EXPECT_EQ(UsersTable::instance().columns().size(), 14U);
  EXPECT_EQ(CustomersTable::instance().columns().size(), 12U);
}

// Two members are null, and the reals include 0.0 and 1000.0, so the test below shows how nulls
// and whole-numbered reals are written in each form.
RoomRow sampleRoom() {
  return RoomRow{.id = "r1",
                 .name = "Hall",
                 .capacity = 40,
                 .displayOrder = 2,
                 .active = true,
                 .serviceFeePercent = 12.5,
                 .fixedPrice = 0.0,
                 .hourlyPrice = 1000.0,
                 .parentRoomId = std::nullopt,
                 .createdAt = DateTime::fromMillisecondsSinceEpoch(1'700'000'000'000, false),
                 .updatedAt = DateTime::fromMillisecondsSinceEpoch(1'700'000'001'000, false),
                 .syncedAt = std::nullopt,
                 .deleted = false,
                 .rawJson = "{}"};
}

TEST(RowEngine, RowsHaveTheTextJsonAndColumnFormsOfThePattern) {
  const RoomRow room = sampleRoom();
  // Nulls are written out and whole reals keep their ".0". The two times are taken from toText()
  // because a local time reads differently from one time zone to another.
  EXPECT_EQ(room.toText(),
            "RoomRow(id: r1, name: Hall, capacity: 40, displayOrder: 2, active: true, "
            "serviceFeePercent: 12.5, fixedPrice: 0.0, hourlyPrice: 1000.0, parentRoomId: null, "
            "createdAt: " +
                room.createdAt.toText() + ", updatedAt: " + room.updatedAt.toText() +
                ", syncedAt: null, deleted: false, rawJson: {})");
  // JSON keeps times in milliseconds since the epoch and booleans as true or false. The raw JSON
  // goes in as a string, not as a nested object.
  EXPECT_EQ(room.toJson().dump(),
            "{\"id\":\"r1\",\"name\":\"Hall\",\"capacity\":40,\"displayOrder\":2,\"active\":true,"
            "\"serviceFeePercent\":12.5,\"fixedPrice\":0.0,\"hourlyPrice\":1000.0,"
            "\"parentRoomId\":null,\"createdAt\":1700000000000,\"updatedAt\":1700000001000,"
            "\"syncedAt\":null,\"deleted\":false,\"rawJson\":\"{}\"}");

  const auto names = [](const ColumnValues& values) {
    std::string out;
    for (const auto& [name, value] : values) out += name + "=" + value.toDebugText() + " ";
    return out;
  };
  // With true the null members are dropped: parent_room_id and synced_at are missing, which leaves
  // 12 of the 14 columns. Column values follow the database's forms, so times are in seconds
  // (1700000001000 becomes 1700000001) and booleans are 1 or 0.
  EXPECT_EQ(names(room.toColumns(true)),
            "id='r1' name='Hall' capacity=40 display_order=2 active=1 service_fee_percent=12.5 "
            "fixed_price=0.0 hourly_price=1000.0 created_at=1700000000 updated_at=1700000001 "
            "deleted=0 raw_json='{}' ");
  // With false the two nulls are kept, so all 14 columns appear.
  EXPECT_EQ(room.toColumns(false).size(), 14U);
}

TEST(RowEngine, EqualityAndHashTakeEveryField) {
  const RoomRow room = sampleRoom();
  EXPECT_EQ(room, sampleRoom());
  // Equal rows must hash alike. The changed rows below are not compared by hash, since different
  // rows may share one.
  EXPECT_EQ(std::hash<RoomRow>{}(room), std::hash<RoomRow>{}(sampleRoom()));

  struct Case {
    std::string what;
    std::function<void(RoomRow&)> change;
  };
  // The UTC case names the same instant and differs just in the kind of time, which is enough to
  // make the rows unequal.
  const std::vector<Case> cases = {
      {"a real", [](RoomRow& r) { r.fixedPrice = 0.5; }},
      {"a real that is not a number", [](RoomRow& r) { r.fixedPrice = std::nan(""); }},
      {"a time as UTC instead of local", [](RoomRow& r) { r.createdAt = r.createdAt.toUtc(); }},
      {"an absent value given", [](RoomRow& r) { r.syncedAt = r.createdAt; }},
      {"the last field", [](RoomRow& r) { r.rawJson = "{ }"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each change starts from a fresh sample, so a difference is due to that one field.
    RoomRow changed = sampleRoom();
    c.change(changed);
    EXPECT_NE(changed, room);
  }
  // Reals compare by the usual floating-point rule, in which NaN equals nothing, so this row is
  // not even equal to itself.
  RoomRow notANumber = sampleRoom();
  notANumber.fixedPrice = std::nan("");
  EXPECT_FALSE(notANumber == notANumber);
}

TEST(RowEngine, CompanionsTellAbsentFromNullAndCopyWithReplacesOnlyWhatIsGiven) {
  const auto base =
      RoomsCompanion::insert("r1", "Hall", DateTime::fromMillisecondsSinceEpoch(0, false),
                             DateTime::fromMillisecondsSinceEpoch(0, false), "{}")
          .copyWith({.parentRoomId = "p1", .deleted = true});
  // Naming a member with nullopt sets it to null, while leaving it out keeps the base's value. So
  // parentRoomId turns from "p1" into null, deleted stays true and capacity stays absent.
  const auto changed = base.copyWith({.name = "Bar", .parentRoomId = std::nullopt});

  EXPECT_EQ(changed.name.value(), "Bar");
  EXPECT_TRUE(changed.parentRoomId.isNull());
  EXPECT_TRUE(changed.deleted.value());
  EXPECT_TRUE(changed.capacity.isAbsent());
  // copyWith returns a new companion and leaves the one it was called on as it was.
  EXPECT_EQ(base.name.value(), "Hall");

  const std::string epoch = DateTime::fromMillisecondsSinceEpoch(0, false).toText();
  EXPECT_EQ(changed.toText(),
            "RoomsCompanion(id: Value(r1), name: Value(Bar), capacity: absent, displayOrder: "
            "absent, active: absent, serviceFeePercent: absent, fixedPrice: absent, hourlyPrice: "
            "absent, parentRoomId: Value(null), createdAt: Value(" +
                epoch + "), updatedAt: Value(" + epoch +
                "), syncedAt: absent, deleted: Value(true), rawJson: Value({}), rowid: absent)");

  std::string columns;
  // Absent members produce no column, so an insert lets the database default apply; a member set
  // to null writes NULL. Here 7 columns remain.
  for (const auto& [name, value] : changed.toColumns())
    columns += name + "=" + value.toDebugText() + " ";
  EXPECT_EQ(columns,
            "id='r1' name='Bar' parent_room_id=NULL created_at=0 updated_at=0 deleted=1 "
            "raw_json='{}' ");
}

}  // namespace
}  // namespace local_db
