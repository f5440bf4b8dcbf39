// The debt repository in demo mode: the demo server lists, reads and takes
// repayments as the branch server does.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cashier/core/network/api_client.h"
#include "cashier/core/network/demo_api_adapter.h"
#include "cashier/features/debt/data/debt_repository.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/task_result.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

// Runs one debt through its whole life: list it, pay 1000, send that payment again, pay the rest.
// The later counts hold only if the repeated payment was taken once.
TEST(DebtRepositoryInDemoMode, ARepaymentLowersTheBalanceOnceAndAFullOneSettlesTheDebt) {
  test_support::FakeClock clock;
  // Client, demo adapter and repository share these timers, so all of them run on the one fake
  // clock.
  auto timers = std::make_shared<FakeTimerFactory>(clock);
  const ConnectionConfig config = ConnectionConfig::demoConnection("till-1");
  auto client = std::make_shared<ApiClient>(
      config, timers, std::make_shared<DemoApiAdapter>(config.apiBase(), timers));
  DebtRepository repo(client, timers);

  const auto open = test_support::finishTask(
      repo.listDebtors(core::DebtorStatus::open, std::nullopt, std::nullopt));
  ASSERT_TRUE(open) << open.failure().toString();
  ASSERT_EQ(open.value().size(), 2U);
  // Copied before any repayment, so customer.balance stays the starting debt for the sums below.
  const core::DebtorSummary customer = open.value()[1];
  EXPECT_GT(customer.balance, 0);
  const auto settledBefore = test_support::finishTask(
      repo.listDebtors(core::DebtorStatus::settled, std::nullopt, std::nullopt));
  ASSERT_TRUE(settledBefore);
  ASSERT_EQ(settledBefore.value().size(), 1U);

  const auto part = test_support::finishTask(repo.recordRepayment(
      customer.debtorId, customer.debtorType, "w1", "rep-1", core::PaymentType::cash, 1000, ""));
  ASSERT_TRUE(part) << part.failure().toString();
  // The same id again stands for a retry. It has to succeed and give back "rep-1" without lowering
  // the balance a second time.
  const auto again = test_support::finishTask(repo.recordRepayment(
      customer.debtorId, customer.debtorType, "w1", "rep-1", core::PaymentType::cash, 1000, ""));
  ASSERT_TRUE(again);
  EXPECT_EQ(again.value().id, "rep-1");
  // With a balance of B, B - 1000 is exactly what is left after one payment of 1000. Had the
  // repeat been counted, this would exceed the debt by 1000.
  const auto rest = test_support::finishTask(
      repo.recordRepayment(customer.debtorId, customer.debtorType, "w1", "rep-2",
                           core::PaymentType::card, customer.balance - 1000, "oxirgi"));
  ASSERT_TRUE(rest);

  const auto history = test_support::finishTask(repo.history(customer.debtorId));
  ASSERT_TRUE(history);
  ASSERT_EQ(history.value().size(), 3U) << "a charge and two repayments";
  // The last repayment comes first, so the ledger runs from newest to oldest.
  EXPECT_EQ(history.value()[0].note, "oxirgi");
  const auto settled = test_support::finishTask(
      repo.listDebtors(core::DebtorStatus::settled, std::nullopt, std::nullopt));
  ASSERT_TRUE(settled);
  // One debtor moves over: settled goes from 1 to 2 with the newcomer in front, and open from 2 to
  // 1.
  ASSERT_EQ(settled.value().size(), 2U);
  EXPECT_EQ(settled.value()[0].debtorId, customer.debtorId);
  EXPECT_TRUE(settled.value()[0].settledAt.has_value());
  EXPECT_EQ(settled.value()[0].balance, 0);
  const auto left = test_support::finishTask(
      repo.listDebtors(core::DebtorStatus::open, std::nullopt, std::nullopt));
  ASSERT_TRUE(left);
  EXPECT_EQ(left.value().size(), 1U);
}

}  // namespace
}  // namespace cashier
