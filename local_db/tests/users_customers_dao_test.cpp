// The employees and customers caches: look-ups by id that only raw_json
// shapes, and a user row that never holds a clear PIN.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/utils/json_text.h"
#include "local_db/dao/customers_dao.h"
#include "local_db/dao/users_dao.h"
#include "local_db/tests/db_test_fixture.h"

namespace local_db::testing {
namespace {

using core::Customer;
using core::DateTime;
using core::User;

// Sets the clear PIN next to its hash and look-up key, so that AUserRowNeverHoldsTheClearPin can
// tell which of the three reach the row. It sets no sync time, which is why that test expects NULL
// in synced_at.
User waiter(const std::string& id, const std::string& name) {
  User u;
  u.id = id;
  u.deviceId = "dev1";
  u.name = name;
  u.role = core::UserRole::waiter;
  u.pin = "4821";
  u.pinHash = "h$9f2c";
  u.pinLookup = "lk-77";
  u.pinUpdatedAt = DateTime::local(2025, 2, 1, 9, 30);
  u.permissions = core::List<std::string>({"orders.create", "orders.discount"});
  u.createdAt = DateTime::local(2025, 1, 10, 8);
  u.updatedAt = DateTime::local(2025, 3, 1, 8);
  return u;
}

// A user's JSON as another program might have stored it.
std::string userJson(const std::string& id, const std::string& name) {
  // The id and name go into the text unescaped, so neither may hold a quote or a backslash. The
  // spelling "role":"cashier" also matters: a later test finds and replaces exactly that text.
  return R"({"id":")" + id + R"(","deviceId":"dev1","name":")" + name +
         R"(","role":"cashier","pin":"","createdAt":"2025-01-10T08:00:00",)"
         R"("updatedAt":"2025-03-01T08:00:00"})";
}

// Here too the arguments are spliced in unescaped, and "visitCount":7 must keep its exact spelling
// for the test that swaps it for a string.
std::string customerJson(const std::string& id, const std::string& name) {
  return R"({"id":")" + id + R"(","name":")" + name +
         R"(","phone":"+998901234567","address":"Chilonzor 9, kv. 12","notes":"2nd floor",)"
         R"("visitCount":7,"totalSpent":1250000.5,"createdAt":"2024-11-02T10:00:00",)"
         R"("updatedAt":"2025-03-01T10:00:00"})";
}

// Makes an SQL text literal by doubling apostrophes: O'tkir becomes 'O''tkir'. The JSON and the
// names pass through here before they are joined into a statement.
std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

class UsersCustomersDaoTest : public DbTest {
 protected:
  // The DAOs are built from the database that open() sets up, so open() comes first. The drain
  // lets the worker finish its queued jobs before a second connection opens the same file.
  void SetUp() override {
    open();
    m_users = std::make_unique<UsersDao>(*m_db);
    m_customers = std::make_unique<CustomersDao>(*m_db);
    drainWorker();
    m_raw = std::make_unique<RawSqlite>(file());
  }

  /// A users row behind the layer's back, with `name` in its column.
  void putUserRow(const std::string& id, const std::string& name, const std::string& rawJson,
                  int deleted = 0) {
    // REPLACE lets a test store the same id again in a loop without deleting the old row first.
    // The two times are the seconds of the JSON's createdAt and updatedAt read as UTC: 1736496000
    // is 2025-01-10 08:00.
    m_raw->exec(
        "INSERT OR REPLACE INTO users (id, device_id, name, role, pin, created_at, updated_at, "
        "deleted, raw_json) VALUES (" +
        quoted(id) + ", 'dev1', " + quoted(name) + ", 'cashier', '', 1736496000, 1740816000, " +
        std::to_string(deleted) + ", " + quoted(rawJson) + ");");
  }
  void putCustomerRow(const std::string& id, const std::string& name, const std::string& rawJson,
                      int deleted = 0) {
    m_raw->exec(
        "INSERT OR REPLACE INTO customers (id, name, phone, created_at, updated_at, deleted, "
        "raw_json) VALUES (" +
        quoted(id) + ", " + quoted(name) + ", '+998901234567', 1730541600, 1740823200, " +
        std::to_string(deleted) + ", " + quoted(rawJson) + ");");
  }

  std::unique_ptr<UsersDao> m_users;
  std::unique_ptr<CustomersDao> m_customers;
  std::unique_ptr<RawSqlite> m_raw;
};

TEST_F(UsersCustomersDaoTest, AnIdWithoutARowAnswersNone) {
  EXPECT_FALSE(m_users->findById("u1").get());
  EXPECT_FALSE(m_customers->findById("c1").get());
  putUserRow("u1", "Dilnoza", userJson("u1", "Dilnoza"));
  putCustomerRow("c1", "Aziza", customerJson("c1", "Aziza"));
  EXPECT_FALSE(m_users->findById("u2").get());
  // Differs from the stored "c1" in case alone, so a look-up that ignored case would wrongly find
  // the row.
  EXPECT_FALSE(m_customers->findById("C1").get());
}

TEST_F(UsersCustomersDaoTest, OnlyRawJsonShapesTheAnswerAndADeletedRowIsAnswered) {
  struct Case {
    std::string what;
    std::string columnName;
    std::string jsonName;
    int deleted;
  };
  const std::vector<Case> cases = {
      {"name column and JSON agree", "Dilnoza", "Dilnoza", 0},
      {"the name column says another name", "Old name", "Dilnoza", 0},
      {"row marked deleted", "Dilnoza", "Dilnoza", 1},
      {"Cyrillic name", "Қодиров", "Ғанишер Қодиров", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both ids are reused, so a pass replaces the rows of the one before. In the second case the
    // column says "Old name" and the JSON "Dilnoza", and the answer has to be "Dilnoza".
    putUserRow("u1", c.columnName, userJson("u1", c.jsonName), c.deleted);
    putCustomerRow("c1", c.columnName, customerJson("c1", c.jsonName), c.deleted);

    const auto user = m_users->findById("u1").get();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->name, c.jsonName);
    EXPECT_EQ(user->role, core::UserRole::cashier);

    const auto customer = m_customers->findById("c1").get();
    ASSERT_TRUE(customer);
    EXPECT_EQ(customer->name, c.jsonName);
    // No column holds these; they come from raw_json alone.
    EXPECT_EQ(customer->address, "Chilonzor 9, kv. 12");
    EXPECT_EQ(customer->notes, "2nd floor");
    // Exact comparison is fine here: 1250000.5 has an exact binary form, so no rounding can creep
    // in on the way through the JSON text.
    EXPECT_EQ(customer->totalSpent, 1250000.5);
  }
}

TEST_F(UsersCustomersDaoTest, ARowThatCannotBeReadFailsItsOwnLookUpOnly) {
  // If `from` does not occur, find gives npos and std::string::replace throws out_of_range. A
  // changed spelling in the JSON helpers therefore stops the test instead of quietly leaving the
  // row readable.
  const auto replace = [](std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
  };
  struct Case {
    std::string what;
    std::string userRawJson;
    std::string customerRawJson;
  };
  // The damage gets subtler from case to case, from JSON of the wrong shape down to a single bad
  // value. A count written as "7" must fail as well, not be converted to a number.
  const std::vector<Case> cases = {
      {"a JSON array", "[]", "[]"},
      {"not JSON", "{\"id\":", "{\"id\":"},
      {"an object without the required fields", R"({"id":"bad"})", R"({"id":"bad"})"},
      {"a value of the wrong kind",
       replace(userJson("bad", "A"), R"("role":"cashier")", R"("role":"chef")"),
       replace(customerJson("bad", "A"), R"("visitCount":7)", R"("visitCount":"7")")},
  };
  // These rows stay untouched through the loop; they show that a bad neighbour in the same table
  // does no harm.
  putUserRow("ok", "Dilnoza", userJson("ok", "Dilnoza"));
  putCustomerRow("ok", "Aziza", customerJson("ok", "Aziza"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The other columns hold ordinary values, so a failure can come only from raw_json.
    putUserRow("bad", "Name", c.userRawJson);
    putCustomerRow("bad", "Name", c.customerRawJson);
    // failureOf gives an empty string for success, so this asks for some error without fixing its
    // wording.
    EXPECT_NE(failureOf(m_users->findById("bad")), "");
    EXPECT_NE(failureOf(m_customers->findById("bad")), "");
    EXPECT_TRUE(m_users->findById("ok").get());
    EXPECT_TRUE(m_customers->findById("ok").get());
  }
}

TEST_F(UsersCustomersDaoTest, AUserRowNeverHoldsTheClearPin) {
  const User u = waiter("u1", "Bobur");
  // The lambda takes `u` by reference, which holds because get() waits for the job to end. The
  // wait also means the row is written before m_raw reads it over its own connection.
  m_db->run([&](Session& s) { UsersDao::upsert(s, u); }).get();

  // The empty field between "waiter" and the hash is the pin column: the clear PIN is dropped
  // while its hash and look-up key are kept.
  EXPECT_EQ(m_raw->rows("SELECT id, device_id, name, role, pin, pin_hash, pin_lookup, "
                        "pin_updated_at, is_active, created_at, updated_at, synced_at, deleted "
                        "FROM users;"),
            std::vector<std::string>{"u1|dev1|Bobur|waiter||h$9f2c|lk-77|" +
                                     std::to_string(u.pinUpdatedAt->secondsSinceEpoch()) + "|1|" +
                                     std::to_string(u.createdAt.secondsSinceEpoch()) + "|" +
                                     std::to_string(u.updatedAt.secondsSinceEpoch()) + "|NULL|0"});
  // The JSON keeps its pin member with an empty value, so the expected text comes from a copy with
  // the PIN cleared, not from one without the member.
  const User blanked = core::copyWith(u, [](User& c) { c.pin.clear(); });
  EXPECT_EQ(m_raw->scalar("SELECT raw_json FROM users;"), core::dumpJson(blanked.toJson()));
  // Searches the whole JSON text, so the PIN would be caught under another key too. This works
  // because no other value set by waiter() contains 4821.
  EXPECT_EQ(m_raw->scalar("SELECT count(*) FROM users WHERE instr(raw_json, '4821') > 0;"), "0");

  const auto back = m_users->findById("u1").get();
  ASSERT_TRUE(back);
  // Compares whole users, which also covers the permissions that the column list above leaves out.
  EXPECT_EQ(*back, blanked);
}

}  // namespace
}  // namespace local_db::testing
