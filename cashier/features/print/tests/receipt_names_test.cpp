#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/db/database_provider.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/features/pos/providers/payment_repository_provider.h"
#include "cashier/features/print/application/receipt_texts.h"
#include "cashier/features/print/providers/print_providers.h"
#include "local_db/dao/restaurant_tables_dao.h"
#include "local_db/dao/rooms_dao.h"
#include "local_db/dao/users_dao.h"
#include "local_db/database/app_database.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_print_service.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/task_result.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

core::RestaurantTable tableOf(std::string id, int64_t number, std::optional<std::string> roomId,
                              std::string section, std::optional<std::string> label = {},
                              std::optional<std::string> waiter = {}) {
  core::RestaurantTable table;
  table.id = std::move(id);
  table.deviceId = "srv";
  table.number = number;
  table.roomId = std::move(roomId);
  table.section = std::move(section);
  table.label = std::move(label);
  table.waiterName = std::move(waiter);
  return table;
}

core::User userOf(std::string id, std::string name, core::UserRole role) {
  core::User user;
  user.id = std::move(id);
  user.deviceId = "srv";
  user.name = std::move(name);
  user.role = role;
  user.pin = "0000";
  return user;
}

class ReceiptNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db = openCashierDatabase(dir.path() / "db", timers, [this](std::string_view sql) {
      if (sql.find("users") != std::string_view::npos && sql.starts_with("SELECT")) ++userReads;
    });
    core::Room hall;
    hall.id = "r1";
    hall.name = " Zal ";
    db->roomsDao().replaceAll({hall}).get();
    for (auto table :
         {tableOf("t1", 5, std::nullopt, " Terrace "),
          tableOf("t2", 6, std::nullopt, "0B7C2F5E-8d3a-4c1e-9f60-2a4b6c8d0e1f"),
          tableOf("t3", 7, "r1", "", "VIP", " Ali "), tableOf("t4", 8, std::nullopt, "r1")}) {
      db->restaurantTablesDao().upsert(table).get();
    }
    db->run([](local_db::Session& session) {
        local_db::UsersDao::upsert(session, userOf("c1", "Malika", core::UserRole::cashier));
        local_db::UsersDao::upsert(session, userOf("w1", "Bobur", core::UserRole::waiter));
        local_db::UsersDao::upsert(session, userOf("e1", " Sardor ", core::UserRole::admin));
      }).get();
  }

  test_support::TempDir dir;
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  std::shared_ptr<local_db::AppDatabase> db;
  std::atomic<int> userReads{0};
};

TEST_F(ReceiptNamesTest, NamesThePlaceTheWaiterAndTheCashier) {
  using Names = ReceiptNames;
  const struct {
    const char* name;
    std::optional<std::string> tableId;
    std::optional<std::string> waiterId;
    std::optional<std::string> checkout;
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
  db->run([](local_db::Session& s) { s.customStatement("DROP TABLE users"); }).get();
  EXPECT_EQ(test_support::finishTask(resolveReceiptNames(db, order)),
            (ReceiptNames{"Zal -> VIP", {}, "Ali"}))
      << "the user's read failed: the table's waiter";
  db->run([](local_db::Session& s) { s.customStatement("DROP TABLE rooms"); }).get();
  EXPECT_EQ(test_support::finishTask(resolveReceiptNames(db, order, "Aziza")),
            (ReceiptNames{std::nullopt, "Aziza", std::nullopt}))
      << "the room's read failed: no place and no waiter";
}

TEST_F(ReceiptNamesTest, ReprintsWithTheEmployeeDebtorAndNoDrawer) {
  core::Payment debt;
  debt.id = "pay1";
  debt.method = core::PaymentType::debt;
  debt.amount = 5000;
  debt.debtorId = "e1";
  debt.debtorType = "EMPLOYEE";
  core::Payment again = debt;
  again.id = "pay2";
  const int before = userReads;
  const auto debtors = test_support::finishTask(resolveDebtorNames(db, {debt, again}));
  EXPECT_EQ(debtors, (std::map<std::string, std::string>{{"e1", "Sardor"}}));
  EXPECT_EQ(userReads - before, 1) << "each debtor read once";

  auto printer = std::make_shared<test_support::FakePrintService>();
  ProviderContainer withPrinter({
      databaseProvider.overrideWithValue(db),
      timerFactoryProvider.overrideWithValue(std::shared_ptr<TimerFactory>(timers)),
      printServiceProvider.overrideWithValue(std::shared_ptr<PrintService>(printer)),
  });
  core::Order order;
  order.id = "o1";
  order.tableId = "t3";
  order.waiterId = "c1";
  const ReceiptStrings strings;
  EXPECT_TRUE(test_support::finishTask(
      reprintReceipt(order, withPrinter, strings, std::vector<core::Payment>{debt})));
  ASSERT_EQ(printer->receipts.size(), 1U);
  const ReceiptRequest& sent = printer->receipts.front();
  EXPECT_EQ(sent.requestedBy, "reprint");
  EXPECT_FALSE(sent.openCashDrawer);
  EXPECT_EQ(sent.debtorNames.at("e1"), "Sardor");
  EXPECT_EQ(sent.cashierName, "Malika");
  EXPECT_EQ(sent.placeName, "Zal -> VIP");
  EXPECT_EQ(sent.footer, std::vector<std::string>{strings.reprintMark()});
  EXPECT_FALSE(sent.fiscalQrUrl || sent.serviceChargePercent || sent.roomServicePercent);

  ProviderContainer withoutPrinter({
      databaseProvider.overrideWithValue(db),
      printServiceProvider.overrideWithValue(std::shared_ptr<PrintService>()),
  });
  EXPECT_FALSE(test_support::finishTask(reprintReceipt(order, withoutPrinter, strings)));
}

}  // namespace
}  // namespace cashier
