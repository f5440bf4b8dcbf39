/*
 * Checks reading, writing and failure messages for restaurant tables and rooms, and the names and
 * title sizes shown for tables. Each record type has a minimal object with its required keys;
 * tests read it as it is to see the defaults, or change one key to provoke a failure. The naming
 * tests skip JSON for the fields they vary and set them on a record that has already been read.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/models/restaurant_table.h"
#include "core/models/room.h"
#include "record_contract_checks.h"

using core::RestaurantTable;
using core::Room;
using core::TableStatus;
using nlohmann::json;

namespace {

// Holds just the required keys, the same ones listed in the required-key check below. Parsed anew
// on each call, so a test can change it freely.
json minimalTable() {
  return json::parse(
      R"({"id":"t1","deviceId":"d1","number":7,"section":"hall-1","capacity":4,)"
      R"("createdAt":"2025-03-05T14:07:09.120Z","updatedAt":"2025-03-05T14:07:09.120Z"})");
}

json minimalRoom() {
  return json::parse(R"({"id":"r1","name":"Terrace","createdAt":"2025-03-05T14:07:09.120Z",)"
                     R"("updatedAt":"2025-03-05T14:07:09.120Z"})");
}

// Unset prices and the service fee are written as null for a table, whereas a room writes 0.0 for
// the same keys. A status that is left out reads as free.
TEST(TableRead, MinimalObjectTakesEveryDefault) {
  EXPECT_EQ(contract::writtenText(RestaurantTable::fromJson(minimalTable())),
            R"({"id":"t1","deviceId":"d1","roomId":null,"number":7,"label":null,)"
            R"("section":"hall-1","capacity":4,"status":"free","currentGuests":null,)"
            R"("currentOrderId":null,"waiterName":null,"occupiedAt":null,)"
            R"("serviceFeePercent":null,"fixedPrice":null,"hourlyPrice":null,)"
            R"("createdAt":"2025-03-05T14:07:09.120Z","updatedAt":"2025-03-05T14:07:09.120Z",)"
            R"("syncedAt":null})");
  contract::expectRequiredKeys<RestaurantTable>(
      minimalTable(),
      {"id", "deviceId", "number", "section", "capacity", "createdAt", "updatedAt"});
}

// The hourlyPrice of 0.0 is deliberate data: a price set to zero has to stay zero and not turn
// into the null that stands for an unset one.
TEST(TableRead, EveryFieldSurvivesTheRoundTrip) {
  contract::expectTextRoundTrip<RestaurantTable>(
      R"({"id":"t2","deviceId":"d1","roomId":"r1","number":12,"label":"VIP","section":"hall-2",)"
      R"("capacity":8,"status":"occupied","currentGuests":5,"currentOrderId":"o9",)"
      R"("waiterName":"Bobur","occupiedAt":"2025-03-05T19:30:00.000",)"
      R"("serviceFeePercent":12.5,"fixedPrice":50000.0,"hourlyPrice":0.0,)"
      R"("createdAt":"2025-03-05T14:07:09.120Z","updatedAt":"2025-03-05T14:07:09.120Z",)"
      R"("syncedAt":"2025-03-05T19:30:00.250Z"})");
}

// The accepted words are lower case and matched exactly, so "FREE" fails like any unknown word.
// The first check shows that a listed word other than the default is read properly.
TEST(TableRead, StatusMustBeAWireText) {
  json j = minimalTable();
  j["status"] = "reserved";
  EXPECT_EQ(RestaurantTable::fromJson(j).status, TableStatus::reserved);
  struct Case {
    const char* key;
    json value;
    const char* failure;
  };
  const Case cases[] = {
      {"status", "closed",
       "status: `closed` is not one of the supported values: free, occupied, reserved"},
      {"status", "FREE",
       "status: `FREE` is not one of the supported values: free, occupied, reserved"},
      {"number", "7", "number: expected a number, got string"},
      {"capacity", true, "capacity: expected a number, got boolean"},
      {"section", 1, "section: expected a text, got number"},
      {"fixedPrice", "50000", "fixedPrice: expected a number, got string"},
  };
  // The change goes into a new minimal object each time, so the reported failure can come from
  // this one key alone.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
    json bad = minimalTable();
    bad[c.key] = c.value;
    EXPECT_EQ(contract::readFailure<RestaurantTable>(bad), c.failure);
  }
}

TEST(TableNames, LabelWinsWhenItHasText) {
  struct Case {
    int64_t number;
    std::optional<std::string> label;
    const char* placeName;
    const char* displayName;
  };
  // A label counts once something is left after trimming, which also removes the no-break space
  // and the wide ideographic space. Otherwise the number is used: table 12 with a blank label
  // gives "Stol 12" as the place name and "12" as the display name.
  const Case cases[] = {
      {7, std::nullopt, "Stol 7", "7"},
      {12, "   ", "Stol 12", "12"},
      {12, "", "Stol 12", "12"},
      {12, "  VIP ", "VIP", "VIP"},
      {3, "\u00a0Terrace\u3000", "Terrace", "Terrace"},
      {-1, std::nullopt, "Stol -1", "-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.placeName);
    RestaurantTable t = RestaurantTable::fromJson(minimalTable());
    t.number = c.number;
    t.label = c.label;
    EXPECT_EQ(t.placeName(), c.placeName);
    EXPECT_EQ(t.displayName(), c.displayName);
  }
}

TEST(TableNames, NumberedTitlesKeepTheBaseSize) {
  struct Case {
    const char* title;
    double size;
  };
  // A title that reads as a whole number keeps the base size; others get two thirds of it, so 24
  // becomes 16. Surrounding spaces, a sign and hexadecimal are accepted. "1.5" is not whole, and
  // twenty nines do not fit in 64 bits, so both shrink.
  const Case cases[] = {
      {"12", 24},  {" 12 ", 24}, {"-3", 24}, {"+5", 24},  {"0x1F", 24},
      {"VIP", 16}, {"12A", 16},  {"", 16},   {"1.5", 16}, {"99999999999999999999", 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(core::tableTitleFontSize(c.title, 24), c.size);
  }
  // The result is not rounded: it stays near 13.33, where integer arithmetic would give 13.
  EXPECT_EQ(core::tableTitleFontSize("VIP", 20), 20.0 * 2 / 3);
}

// A room is active unless told otherwise, and its capacity, order and prices start at zero.
TEST(RoomRead, MinimalObjectTakesEveryDefault) {
  EXPECT_EQ(contract::writtenText(Room::fromJson(minimalRoom())),
            R"({"id":"r1","name":"Terrace","description":null,"capacity":0,"displayOrder":0,)"
            R"("active":true,"serviceFeePercent":0.0,"fixedPrice":0.0,"hourlyPrice":0.0,)"
            R"("parentRoomId":null,"createdAt":"2025-03-05T14:07:09.120Z",)"
            R"("updatedAt":"2025-03-05T14:07:09.120Z","syncedAt":null})");
  contract::expectRequiredKeys<Room>(minimalRoom(), {"id", "name", "createdAt", "updatedAt"});
}

// createdAt has no zone mark while updatedAt ends in Z, so the round trip also shows that local
// and UTC times keep their own form. active is false because true is the default.
TEST(RoomRead, EveryFieldSurvivesTheRoundTrip) {
  contract::expectTextRoundTrip<Room>(
      R"({"id":"r2","name":"VIP hall","description":"Upstairs","capacity":40,"displayOrder":2,)"
      R"("active":false,"serviceFeePercent":15.0,"fixedPrice":100000.0,"hourlyPrice":25000.5,)"
      R"("parentRoomId":"r1","createdAt":"2025-03-05T14:07:09.120",)"
      R"("updatedAt":"2025-03-05T14:07:09.120Z","syncedAt":"2025-03-05T14:07:09.120Z"})");
}

// The word "true" in quotes is not taken as a boolean, and digits in quotes are not taken as a
// number. Each message begins with the key at fault.
TEST(RoomRead, WrongKindsFail) {
  struct Case {
    const char* key;
    json value;
    const char* failure;
  };
  const Case cases[] = {
      {"active", "true", "active: expected true or false, got string"},
      {"hourlyPrice", "25000", "hourlyPrice: expected a number, got string"},
      {"displayOrder", "2", "displayOrder: expected a number, got string"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    json j = minimalRoom();
    j[c.key] = c.value;
    EXPECT_EQ(contract::readFailure<Room>(j), c.failure);
  }
}

}  // namespace
