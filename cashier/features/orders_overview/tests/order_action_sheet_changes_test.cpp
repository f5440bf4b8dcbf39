// The status changes the order action sheet sends: completion and cancel and
// the history they refresh, a change kept for later when the server missed
// it, the platform's money recorded once, and a paid cancel with its refund.
#include "cashier/features/orders_overview/tests/order_action_sheet_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cashier/core/outbox/outbox_notifier.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/features/orders_overview/providers/order_action_providers.h"
#include "cashier/features/orders_overview/tests/order_actions_fixture.h"
#include "cashier/features/orders_overview/tests/overview_answers.h"
#include "cashier/features/pos/tests/current_order_fixture.h"
#include "test_support/pos_request_reads.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using core::OrderSource;
using core::OrderStatus;
using core::OrderType;

// Runs four endings of a status change through the sheet. A change that is taken closes it and
// refreshes the history; a 412 and a 400 keep it open, each with its own message.
TEST_F(OrderActionSheetTest, CompletionAndCancelRefreshTheHistoryOrTellWhyNot) {
  userPermissions = {"orders.orders.delete"};
  // The same instant as 08:00 UTC, in the till's local time; without a status the key asks for all
  // the closed orders of the shift.
  const ShiftHistoryKey key{"s1", core::DateTime::utc(2025, 3, 5, 8).toLocal(), std::nullopt};
  // The subscription has to stay in scope: entries go with their last watcher, and without one
  // there would be nothing to read again after a change.
  auto history = container->listen(shiftHistoryProvider(key), [](const AsyncValue<OrderList>&) {});
  const auto historyReads = [&] { return sent("GET", "/orders").size(); };
  const struct {
    const char* name;
    bool paid;
    const char* action;
    int status;
    QString told;
    bool closes;
  } cases[] = {
      {"completed", true, "order-action-complete", 200, QStringLiteral("Yakunlandi"), true},
      {"cancelled unpaid at once", false, "order-action-cancel", 200,
       QStringLiteral("Bekor qilindi"), true},
      {"changed elsewhere", true, "order-action-complete", 412,
       QStringLiteral("Buyurtma boshqa joyda o‘zgargan. Qayta oching."), false},
      {"refused", true, "order-action-complete", 400, QStringLiteral("Amal bajarilmadi"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    while (navigator.messageBars().current()) navigator.messageBars().hideCurrent();
    // The last argument is the status code that the server gives to the change.
    serve(orderOf(OrderSource::own, OrderType::takeaway), c.paid, c.status);
    open();
    // Counted after the sheet is open and just before the tap, so that a rise can be put down to
    // the action.
    const size_t readsBefore = historyReads();
    tap(c.action);
    ASSERT_TRUE(barSays(c.told)) << barText().toStdString();
    ASSERT_EQ(patches().size(), 1U);
    if (c.closes) {
      EXPECT_TRUE(sheetClosed());
      // Every watched entry reads the server again.
      EXPECT_TRUE(test_support::waitUntil([&] { return historyReads() > readsBefore; }));
    } else {
      EXPECT_NE(sheet(), nullptr);
      // A refused change leaves the sheet up, so it is closed by hand before the next case opens
      // its own.
      tap("order-action-close");
      ASSERT_TRUE(sheetClosed());
    }
  }
}

TEST_F(OrderActionSheetTest, AChangeTheServerDidNotGetIsKeptForLaterAndSaidSo) {
  // The outbox may not have loaded yet, in which case it has no value and counts as empty.
  ASSERT_TRUE(container->read(outboxProvider).value().value_or(std::vector<OutboxEntry>{}).empty());
  serve(orderOf(OrderSource::own, OrderType::takeaway), true, 503);
  open();
  tap("order-action-complete");
  ASSERT_TRUE(
      barSays(QStringLiteral("Aloqa yo‘q — o‘zgarish saqlandi, aloqa tiklanganda yuboriladi.")))
      << barText().toStdString();
  // The sheet closes as it does after success, because the change is now the outbox's to deliver.
  EXPECT_TRUE(sheetClosed());
  // The entry may show up after the message does, so the test waits for it.
  ASSERT_TRUE(test_support::waitUntil([&] {
    return container->read(outboxProvider).value().value_or(std::vector<OutboxEntry>{}).size() == 1;
  }));
}

// Money must not be recorded twice, and two things see to that: the button ignores a tap while a
// request is under way, and a retry after a lost answer carries the same key.
TEST_F(OrderActionSheetTest, ThePlatformsMoneyIsRecordedOnceWhateverTheTapsAndRetries) {
  const auto keys = [&] {
    std::vector<std::string> out;
    for (const auto& r : sent("POST", "/payments"))
      out.push_back(r.header("Idempotency-Key").toStdString());
    return out;
  };
  serve(orderOf(OrderSource::uzumTezkor, OrderType::delivery), false);

  // A double tap: the button waits for the first request.
  open();
  tap("order-action-handover");
  tap("order-action-handover");
  ASSERT_TRUE(barSays(QStringLiteral("Courier picked up"))) << barText().toStdString();
  ASSERT_TRUE(sheetClosed());
  // The sheet closes with true as its result after the hand-over.
  EXPECT_TRUE(closed->value.value_or(false));
  EXPECT_EQ(keys().size(), 1U);

  // A lost answer, then a retry: the same key again.
  while (navigator.messageBars().current()) navigator.messageBars().hideCurrent();
  server.route("POST", api("/payments")).answer(PosAnswer::failing(PosAnswer::Fault::reset));
  open();
  tap("order-action-handover");
  // Any message will do here: the point is that the failed try has ended and told the user
  // something.
  ASSERT_TRUE(test_support::waitUntil([&] { return !barText().isEmpty(); }));
  ASSERT_NE(sheet(), nullptr) << "a failed hand-over keeps the sheet";
  // The button comes back when the failed request is over; a tap before that would be ignored and
  // the retry would not happen.
  ASSERT_TRUE(test_support::waitUntil([&] { return enabled("order-action-handover"); }));
  server.route("POST", api("/payments")).handle(&acceptPayment);
  while (navigator.messageBars().current()) navigator.messageBars().hideCurrent();
  tap("order-action-handover");
  ASSERT_TRUE(barSays(QStringLiteral("Courier picked up"))) << barText().toStdString();
  ASSERT_TRUE(sheetClosed());
  const std::vector<std::string> sentKeys = keys();
  // A lower bound and not an exact count, since Qt's client may repeat a request by itself after a
  // reset; the keys must agree however many there are.
  ASSERT_GE(sentKeys.size(), 2U);
  EXPECT_EQ(std::set<std::string>(sentKeys.begin(), sentKeys.end()).size(), 1U);
  EXPECT_FALSE(sentKeys.front().empty());
}

// Goes through three paid orders: one from a platform, whose money goes back by hand, one of our
// own without items, and one with items, which needs a refund before the cancel may be sent.
TEST_F(OrderActionSheetTest, APaidCancelAsksFirstAndARefundComesBeforeIt) {
  userPermissions = {"orders.orders.delete"};
  // A delivery platform's paid order: the money goes back by hand.
  serve(orderOf(OrderSource::yandexEats, OrderType::delivery), true);
  open();
  tap("order-action-cancel");
  // Nothing is sent on the first tap: a paid order brings up the question, and the change follows
  // the confirmation.
  ASSERT_TRUE(test_support::waitUntil([&] { return dialog("confirm-dialog") != nullptr; }));
  EXPECT_TRUE(bodyOf("confirm-dialog").contains(QStringLiteral("fiskal qaytarish sozlanmagan")));
  test_support::saveScreenshot(navigator, "order_action_sheet_hand_refund");
  answer("confirm-dialog", "confirm-dialog-confirm");
  ASSERT_TRUE(barSays(QStringLiteral("Bekor qilindi")));
  ASSERT_EQ(patches().size(), 1U);
  EXPECT_EQ(textIn(patches()[0], "status"), "cancelled");
  ASSERT_TRUE(sheetClosed());

  // Our own paid order without items has no receipt to refund either.
  serve(orderOf(OrderSource::own, OrderType::takeaway, false), true);
  open();
  tap("order-action-cancel");
  ASSERT_TRUE(test_support::waitUntil([&] { return dialog("confirm-dialog") != nullptr; }));
  EXPECT_TRUE(bodyOf("confirm-dialog").contains(QStringLiteral("QO‘LDA qaytaring")));
  answer("confirm-dialog", "confirm-dialog-cancel");
  // Waits until the loop has settled, so that a change sent late would be seen by the next check
  // instead of slipping past it.
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  EXPECT_TRUE(patches().empty());
  tap("order-action-close");
  ASSERT_TRUE(sheetClosed());

  // With items: the refund first; without it the order stays open.
  while (navigator.messageBars().current()) navigator.messageBars().hideCurrent();
  serve(orderOf(OrderSource::own, OrderType::takeaway), true);
  open();
  tap("order-action-cancel");
  ASSERT_TRUE(test_support::waitUntil([&] { return dialog("confirm-dialog") != nullptr; }));
  EXPECT_TRUE(bodyOf("confirm-dialog").contains(QStringLiteral("QAYTARISH CHEKI")));
  answer("confirm-dialog", "confirm-dialog-confirm");
  // Backing out of the refund stops the whole cancel, even though the question before it was
  // confirmed.
  answer("refund-modal", "refund-cancel");
  ASSERT_TRUE(barSays(QStringLiteral("Qaytarish rasmiylashtirilmadi — buyurtma bekor QILINMADI.")))
      << barText().toStdString();
  EXPECT_NE(sheet(), nullptr);
  // Had the change gone out first, the order would now be cancelled with the customer's money
  // still in the till.
  EXPECT_TRUE(patches().empty());
}

// The refund and the cancel are separate requests, so the first can succeed and the second fail.
// The message must then name both outcomes, or the cashier might pay the money back again.
TEST_F(OrderActionSheetTest, ACancelRefusedAfterTheRefundSaysTheMoneyWentBack) {
  userPermissions = {"orders.orders.delete"};
  // The 412 applies to the status change alone; the return below has a route of its own and is
  // accepted.
  serve(orderOf(OrderSource::own, OrderType::takeaway), true, 412);
  server.route("GET", api("/settings/tax-integration"))
      .answer(PosAnswer::jsonText(200, R"({"taxIntegrationEnabled": false})"));
  server.route("POST", api("/orders/o1/returns"))
      .answer(PosAnswer::jsonText(201, R"({"id":"ret-1"})"));
  open();
  tap("order-action-cancel");
  answer("confirm-dialog", "confirm-dialog-confirm");
  answer("refund-modal", "refund-confirm");
  // The modal may be left only after the return has been sent, otherwise the next tap would
  // abandon the refund.
  ASSERT_TRUE(test_support::waitUntil([&] { return !sent("POST", "/orders/o1/returns").empty(); }));
  // The same button that gives up a refund beforehand just leaves the modal now, and the cancel
  // goes on.
  answer("refund-modal", "refund-cancel");
  ASSERT_TRUE(
      barSays(QStringLiteral("Qaytarish BAJARILDI, lekin buyurtma bekor qilinmadi. "
                             "Buyurtma boshqa joyda o‘zgargan. Qayta oching.")))
      << barText().toStdString();
  // One change was tried after the refund and refused, so the sheet stays open on an order that is
  // not cancelled.
  EXPECT_EQ(patches().size(), 1U);
  EXPECT_NE(sheet(), nullptr);
}

}  // namespace
}  // namespace cashier
