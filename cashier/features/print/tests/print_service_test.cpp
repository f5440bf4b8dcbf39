// The print service's local path: the jobs it remembers, and the requests
// that build jobs.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "cashier/features/print/tests/print_service_fixture.h"
#include "test_support/json_instances.h"

using namespace std::chrono_literals;

namespace cashier::print_test {
namespace {

TEST_F(PrintServiceTest, RemembersTheLastEightJobs) {
  start(false, true);
  // Nine jobs against a memory of eight: j9 pushes out j1, and j2 to j9 stay known.
  for (int i = 1; i <= 9; ++i) service->sendDirect(jobOf("j" + std::to_string(i)));
  EXPECT_FALSE(service->isLocalJob("j1"));
  for (int i = 2; i <= 9; ++i) EXPECT_TRUE(service->isLocalJob("j" + std::to_string(i))) << i;
  EXPECT_FALSE(service->isLocalJob("elsewhere"));
  // The jobs print before the test takes the printer away.
  EXPECT_TRUE(waitForPrinted(9));
}

TEST_F(PrintServiceTest, RequestsBuildTheirJobs) {
  start(false, true);
  ReceiptRequest sale;
  sale.order.id = "o1";
  sale.requestedBy = "u7";
  sale.openCashDrawer = true;
  const auto saleId = answerOf(service->requestReceipt(sale));
  ASSERT_TRUE(saleId.has_value());
  EXPECT_EQ(saleId->size(), 36U) << "a UUID";
  TestPrintRequest testPrint;
  testPrint.lines = {"hello"};
  const auto testId = answerOf(service->requestTest(testPrint));
  ASSERT_TRUE(waitForPrinted(2));
  // The answer to a request is the id of the job it built, so a caller can match a later result to
  // its request.
  EXPECT_EQ(printed[0].job.id, *saleId);
  EXPECT_EQ(printed[0].job.requestedBy, "u7");
  EXPECT_TRUE(printed[0].job.openCashDrawer);
  // A test print goes out as a report, and the service fills in "settings" as the requester
  // because the request sets none.
  EXPECT_EQ(printed[1].job.id, *testId);
  EXPECT_EQ(printed[1].job.type, PrintJobType::report);
  EXPECT_EQ(printed[1].job.requestedBy, "settings");
  EXPECT_NE(*saleId, *testId);

  // The flag is read through sources() at each request, so switching it off after start() works at
  // once: no job is built and the answer is none.
  preReceipts = false;
  PreReceiptRequest bill;
  bill.order.id = "o1";
  EXPECT_EQ(answerOf(service->requestPreReceipt(bill)), std::nullopt);
  EXPECT_EQ(log.count(core::LogLevel::info, "cashier.print",
                      "pre-chek o'chirilgan (Chek sozlamalari) — jo'natilmadi"),
            1U);
  // Gives a job that should not exist a second of fake time to print before the count is checked.
  timers->advance(1s);
  EXPECT_EQ(printed.size(), 2U);
  // A declined pre-receipt is logged as information and is not reported as a failed job.
  EXPECT_TRUE(failures.empty());
}

}  // namespace
}  // namespace cashier::print_test
