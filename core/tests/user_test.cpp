/*
 * Pins down how a User is read from JSON, written back and shown as text. Most tests start from
 * one minimal object, change a key or two, and check the resulting user or the exact failure
 * message. The wire form and the text form are kept apart on purpose: the PIN fields belong to the
 * first and must stay out of the second. The contract helpers do the comparisons of written text,
 * required keys and read failures.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/models/user.h"
#include "record_contract_checks.h"

using core::User;
using core::UserRole;
using nlohmann::json;

namespace core {
// Failure messages print the text form, never the raw bytes that hold the PIN.
void PrintTo(const User& u, std::ostream* os) {
  *os << u.toString();
}
}  // namespace core

namespace {

// The PIN must stay the same as the one in minimal(), because the text test searches for this
// constant in a user built from that object.
constexpr const char* kPin = "7590";
constexpr const char* kPinHash = "$2b$10$hashedSecretValue";
constexpr const char* kPinLookup = "lookup-4f1c2d";

// Holds just the seven required keys. Each call parses a new object, so a test can change its copy
// without affecting another.
json minimal() {
  return json::parse(
      R"({"id":"u1","deviceId":"d1","name":"Aziza","role":"cashier","pin":"7590",)"
      R"("createdAt":"2025-03-05T14:07:09.120Z","updatedAt":"2025-03-05T14:07:09.120Z"})");
}

TEST(UserRead, MinimalObjectTakesEveryDefault) {
  const User u = User::fromJson(minimal());
  // The comparison is on exact text, so it fixes the key order as well as the defaults. Absent
  // optional fields are written as null, while isActive becomes true and permissions an empty
  // list.
  EXPECT_EQ(contract::writtenText(u),
            R"({"id":"u1","deviceId":"d1","name":"Aziza","role":"cashier","pin":"7590",)"
            R"("pinHash":null,"pinLookup":null,"pinUpdatedAt":null,"avatar":null,"isActive":true,)"
            R"("permissions":[],"createdAt":"2025-03-05T14:07:09.120Z",)"
            R"("updatedAt":"2025-03-05T14:07:09.120Z","syncedAt":null})");
  contract::expectRequiredKeys<User>(
      minimal(), {"id", "deviceId", "name", "role", "pin", "createdAt", "updatedAt"});
}

// Each optional field has a value here that differs from its default, so a field dropped on
// reading or writing changes the text. createdAt has no zone suffix and updatedAt ends in Z, which
// puts both date forms through the trip.
TEST(UserRead, EveryFieldSurvivesTheRoundTrip) {
  contract::expectTextRoundTrip<User>(
      R"({"id":"u2","deviceId":"d1","name":"Bobur","role":"waiter","pin":"7590",)"
      R"("pinHash":"$2b$10$hashedSecretValue","pinLookup":"lookup-4f1c2d",)"
      R"("pinUpdatedAt":"2025-01-01T00:00:00.000Z","avatar":"a.png","isActive":false,)"
      R"("permissions":["orders.orders.edit","finance.debts.view"],)"
      R"("createdAt":"2025-03-05T14:07:09.120","updatedAt":"2025-03-05T14:07:09.120Z",)"
      R"("syncedAt":"2025-03-05T14:07:10.000Z"})");
}

TEST(UserRead, RolesAndPermissionsKeepToTheirWireForms) {
  struct Case {
    const char* key;
    json value;
    const char* failure;
  };
  // A null role is reported as missing, while a wrong text or number is quoted as unsupported.
  // List errors name the zero-based position, so the bad second permission is permissions[1]. No
  // value is converted: the text false is not a boolean, and the number 7590 is not a PIN.
  const Case cases[] = {
      {"role", "Admin",
       "role: `Admin` is not one of the supported values: admin, cashier, waiter, kitchen, "
       "delivery"},
      {"role", nullptr,
       "role: A value must be provided. Supported values: admin, cashier, waiter, kitchen, "
       "delivery"},
      {"role", 0,
       "role: `0` is not one of the supported values: admin, cashier, waiter, kitchen, delivery"},
      {"permissions", json::array({"orders.orders.edit", 42}),
       "permissions[1]: expected a text, got number"},
      {"permissions", "orders.orders.edit", "permissions: expected a list, got string"},
      {"isActive", "false", "isActive: expected true or false, got string"},
      {"pin", 7590, "pin: expected a text, got number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
    // Starting again from the minimal object keeps one case's bad value from causing the failure
    // of the next.
    json j = minimal();
    j[c.key] = c.value;
    EXPECT_EQ(contract::readFailure<User>(j), c.failure);
  }
  // The loop takes the roles from the enumeration itself, so a newly added role is tested without
  // editing this list.
  for (const auto role : core::enumValues<UserRole>()) {
    json j = minimal();
    j["role"] = std::string(core::enumWire(role));
    EXPECT_EQ(User::fromJson(j).role, role);
  }
}

TEST(UserRead, IsActiveDefaultsToTrue) {
  json j = minimal();
  // An explicit null counts the same as a missing key; just a real false switches the user off.
  j["isActive"] = nullptr;
  EXPECT_TRUE(User::fromJson(j).isActive);
  j["isActive"] = false;
  EXPECT_FALSE(User::fromJson(j).isActive);
}

TEST(UserPermissions, OnlyTheExactKeyInTheListGrants) {
  const User none = User::fromJson(minimal());
  EXPECT_FALSE(none.hasPermission("finance.debts.create"));
  EXPECT_FALSE(none.hasPermission(""));

  // The admin has an empty permission list, so access must come from the list and not from the
  // role.
  json j = minimal();
  j["role"] = "admin";
  EXPECT_FALSE(User::fromJson(j).hasPermission("orders.orders.delete"))
      << "the role grants nothing";

  j["role"] = "kitchen";
  j["permissions"] = json::array({"finance.debts.create"});
  const User debts = User::fromJson(j);
  struct Case {
    const char* key;
    bool granted;
  };
  // The user holds finance.debts.create alone. A sibling key, another letter case, a bare prefix
  // and a trailing space must each fail, which rules out prefix matching, case folding and
  // trimming.
  const Case cases[] = {
      {"finance.debts.create", true},   {"finance.debts.repay", false},
      {"FINANCE.DEBTS.CREATE", false},  {"finance.debts", false},
      {"finance.debts.create ", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(debts.hasPermission(c.key), c.granted);
  }
}

TEST(UserText, NeverShowsThePinOrItsDerivedValues) {
  json j = minimal();
  j["pinHash"] = kPinHash;
  j["pinLookup"] = kPinLookup;
  j["pinUpdatedAt"] = "2025-01-01T00:00:00.000Z";
  j["permissions"] = json::array({"finance.sessions.view"});
  const User u = User::fromJson(j);
  const std::string text = u.toString();
  // pinUpdatedAt may appear, since it tells when the PIN changed and not what it is. Dates in this
  // form have a space where the wire form has a T.
  EXPECT_EQ(text,
            "User(id: u1, deviceId: d1, name: Aziza, role: UserRole.cashier, "
            "pinUpdatedAt: 2025-01-01 00:00:00.000Z, avatar: null, isActive: true, "
            "permissions: [finance.sessions.view], createdAt: 2025-03-05 14:07:09.120Z, "
            "updatedAt: 2025-03-05 14:07:09.120Z, syncedAt: null)");
  // Searching for the values themselves also catches a leak under another label.
  for (const char* secret : {kPin, kPinHash, kPinLookup}) {
    EXPECT_EQ(text.find(secret), std::string::npos) << secret;
  }
  // Still on the wire, where the server and the demo adapter expect it.
  const json written = json::parse(contract::writtenText(u));
  EXPECT_EQ(written["pin"], kPin);
  EXPECT_EQ(written["pinHash"], kPinHash);
}

}  // namespace
