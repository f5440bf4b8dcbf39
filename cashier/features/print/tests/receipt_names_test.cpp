/*
 * Checks which place, cashier and waiter a receipt names, using the rows stored by the fixture.
 * The first test runs one order per row of a table through resolveReceiptNames; the second drops
 * database tables one after another and checks which names remain.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cashier/features/print/application/receipt_texts.h"
#include "cashier/features/print/tests/receipt_names_fixture.h"
#include "local_db/database/app_database.h"
#include "test_support/task_result.h"

namespace cashier {
namespace {

using print_test::ReceiptNamesTest;

TEST_F(ReceiptNamesTest, NamesThePlaceTheWaiterAndTheCashier) {
  using Names = ReceiptNames;
  const struct {
    const char* name;
    std::optional<std::string> tableId;
    std::optional<std::string> waiterId;
    std::optional<std::string> checkout;
    // The expected names stand in the order place, cashier, waiter. An order waiter with the
    // cashier role leaves the third empty even when the checkout name is the one printed: t3 with
    // c1 and " Aziza " gives Aziza and no Ali.
    Names expected;
  } cases[] = {
      {"a section that is a word", "t1", {}, {}, {"Terrace -> Stol 5", {}, {}}},
      {"a section that is an unknown id", "t2", {}, {}, {"Stol 6", {}, {}}},
      {"the room of the table and its waiter", "t3", {}, {}, {"Zal -> VIP", {}, "Ali"}},
      {"a section that is a room's id", "t4", {}, {}, {"Zal -> Stol 8", {}, {}}},
      {"an order waiter who is a cashier", "t3", "c1", {}, {"Zal -> VIP", "Malika", {}}},
      {"then the checkout cashier wins", "t3", "c1", " Aziza ", {"Zal -> VIP", "Aziza", {}}},
      {"an order waiter", "t3", "w1", {}, {"Zal -> VIP", {}, "Bobur"}},
      {"an unknown waiter leaves the table's", "t3", "nobody", {}, {"Zal -> VIP", {}, "Ali"}},
      {"another role leaves the table's", "t3", "e1", "  ", {"Zal -> VIP", {}, "Ali"}},
      {"no such table", "t9", "w1", {}, {{}, {}, "Bobur"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    core::Order order;
    order.id = "o1";
    order.tableId = c.tableId;
    order.waiterId = c.waiterId;
    EXPECT_EQ(test_support::finishTask(resolveReceiptNames(db, order, c.checkout)), c.expected);
  }
}

TEST_F(ReceiptNamesTest, AFailedReadShrinksTheNames) {
  core::Order order;
  order.tableId = "t3";
  order.waiterId = "w1";
  // Only the user lookup is lost: the place still comes from t3 and r1, and the waiter falls back
  // to the Ali stored on the table's own row.
  db->run([](local_db::Session& s) { s.customStatement("DROP TABLE users"); }).get();
  EXPECT_EQ(test_support::finishTask(resolveReceiptNames(db, order)),
            (ReceiptNames{"Zal -> VIP", {}, "Ali"}))
      << "the user's read failed: the table's waiter";
  // The users table is still gone here. Losing the rooms costs the table's waiter too, though the
  // row of t3 remains, while the checkout name is passed in and survives.
  db->run([](local_db::Session& s) { s.customStatement("DROP TABLE rooms"); }).get();
  EXPECT_EQ(test_support::finishTask(resolveReceiptNames(db, order, "Aziza")),
            (ReceiptNames{std::nullopt, "Aziza", std::nullopt}))
      << "the room's read failed: no place and no waiter";
}

}  // namespace
}  // namespace cashier
