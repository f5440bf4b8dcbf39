// The refund the order details dialog offers for the order's status, source
// and lines, and what a tap and a double tap on it open.
#include "cashier/features/payment/tests/order_details_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include <QtTest/qtestmouse.h>

#include "cashier/features/pos/presentation/modals/order_details_modal.h"
#include "test_support/quiet_loop.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using namespace std::chrono_literals;

// A cancelled order keeps the button although it allows no full refund, because the fiscal-only
// refund is still open to it. The delivery sources and an order without lines allow neither, so
// there the button is absent, not merely disabled.
TEST_F(OrderDetailsModalTest, TheRefundButtonFollowsTheStatusSourceAndLines) {
  answerDetails("[]");
  answerPayments();
  const struct {
    const char* name;
    core::OrderStatus status;
    core::OrderSource source;
    bool lines;
    bool button;
  } cases[] = {
      {"cancelled own", core::OrderStatus::cancelled, core::OrderSource::own, true, true},
      {"completed telegram", core::OrderStatus::completed, core::OrderSource::telegram, true, true},
      {"completed uzum", core::OrderStatus::completed, core::OrderSource::uzumTezkor, true, false},
      {"completed yandex", core::OrderStatus::completed, core::OrderSource::yandexEats, true,
       false},
      {"completed own without lines", core::OrderStatus::completed, core::OrderSource::own, false,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    order.status = c.status;
    order.source = c.source;
    order.items =
        c.lines ? core::List<core::OrderItem>{itemOf("l1", 2, 40)} : core::List<core::OrderItem>{};
    openDetails(pastInput());
    waitLoaded();
    EXPECT_EQ(in(QStringLiteral("order-details-refund")) != nullptr, c.button);
    // Each pass opens a dialog of its own, so this one is closed before the order changes again.
    closeDetails();
  }
}

TEST_F(OrderDetailsModalTest, ACancelledOrdersTapHintsAndItsDoubleTapOpensTheFiscalRefund) {
  order.status = core::OrderStatus::cancelled;
  answerDetails("[]");
  answerPayments();
  openDetails(pastInput());
  waitLoaded();
  tap("order-details-refund");
  // Counted as a single tap once the double-tap interval passed.
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return barText().startsWith(QStringLiteral("Buyurtma tizimda")); }));
  // Looked at only once the hint is up: by then the tap has been settled as a single one and can
  // no longer turn into an opening.
  EXPECT_TRUE(refundModes.empty());
  // The test's own timers are moved on until the hint leaves the bar. It must be empty before the
  // double tap, or the last check could not tell an old hint from a new one.
  timers->advance(4s);
  ASSERT_TRUE(test_support::waitUntil([&] { return barText().isEmpty(); }));

  auto* button = in(QStringLiteral("order-details-refund"));
  QTest::mouseDClick(button, Qt::LeftButton, {}, button->rect().center());
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return navigator.findChild<QWidget*>(QStringLiteral("refund-modal")) != nullptr; }));
  // One entry, and it is true: the double tap asked for a refund once, in the fiscal-only mode.
  EXPECT_EQ(refundModes, std::vector<bool>{true});
  // The opening is allowed to come to rest before the pop, so the refund dialog is closed from its
  // settled state.
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  // Closed without a refund: the details stay.
  navigator.pop();
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return navigator.findChild<QWidget*>(QStringLiteral("refund-modal")) == nullptr; }));
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  EXPECT_NE(details(), nullptr);
  // The double tap must not be counted as a single one too, which would have raised the hint
  // again.
  EXPECT_TRUE(barText().isEmpty());
}

TEST_F(OrderDetailsModalTest, ACompletedOrdersTapOpensTheFullRefundWhoseSuccessClosesTheDetails) {
  answerDetails("[]");
  answerPayments();
  // With an answer set, the recording seam returns it at once and no real refund dialog opens. The
  // test then sees only what the details do with a success.
  refundAnswer = true;
  openDetails(pastInput());
  waitLoaded();
  tap("order-details-refund");
  // The result travels back through a task, so the closing is waited for and not expected right
  // after the tap.
  ASSERT_TRUE(test_support::waitUntil([&] { return details() == nullptr; }));
  EXPECT_EQ(refundModes, std::vector<bool>{false});
}

}  // namespace
}  // namespace cashier
