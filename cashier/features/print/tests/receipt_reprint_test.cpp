/*
 * Follows a reprint from the resolved names to the request that the printer gets. The test first
 * resolves the debtors of two payments, then reprints an order through a container with a fake
 * printer, and last repeats the call where the print service is null. The database and its users
 * come from the shared fixture.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cashier/core/db/database_provider.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/features/print/application/receipt_texts.h"
#include "cashier/features/print/providers/print_providers.h"
#include "cashier/features/print/tests/receipt_names_fixture.h"
#include "test_support/fake_print_service.h"
#include "test_support/task_result.h"

namespace cashier {
namespace {

using print_test::ReceiptNamesTest;

TEST_F(ReceiptNamesTest, ReprintsWithTheEmployeeDebtorAndNoDrawer) {
  core::Payment debt;
  debt.id = "pay1";
  debt.method = core::PaymentType::debt;
  debt.amount = 5000;
  debt.debtorId = "e1";
  debt.debtorType = "EMPLOYEE";
  // A second payment by the same debtor: together they may cost one read of users and give one map
  // entry, with the stored " Sardor " trimmed.
  core::Payment again = debt;
  again.id = "pay2";
  // The counter is never reset, so the test judges the difference.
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
  // Ends the test here if nothing was sent, since front() on an empty container is undefined.
  ASSERT_EQ(printer->receipts.size(), 1U);
  const ReceiptRequest& sent = printer->receipts.front();
  EXPECT_EQ(sent.requestedBy, "reprint");
  EXPECT_FALSE(sent.openCashDrawer);
  EXPECT_EQ(sent.debtorNames.at("e1"), "Sardor");
  // The order's waiter c1 has the cashier role, so Malika is named as the cashier.
  EXPECT_EQ(sent.cashierName, "Malika");
  EXPECT_EQ(sent.placeName, "Zal -> VIP");
  EXPECT_EQ(sent.footer, std::vector<std::string>{strings.reprintMark()});
  EXPECT_FALSE(sent.fiscalQrUrl || sent.serviceChargePercent || sent.roomServicePercent);

  ProviderContainer withoutPrinter({
      databaseProvider.overrideWithValue(db),
      printServiceProvider.overrideWithValue(std::shared_ptr<PrintService>()),
  });
  // Without a print service the reprint reports false.
  EXPECT_FALSE(test_support::finishTask(reprintReceipt(order, withoutPrinter, strings)));
}

}  // namespace
}  // namespace cashier
