// The board's one-tap step over the server double and the demo adapter.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <QtTest/qtestmouse.h>

#include <QAbstractButton>

#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/features/orders_overview/application/order_action_service.h"
#include "cashier/features/orders_overview/providers/order_action_providers.h"
#include "cashier/features/pos/tests/orders_fixture.h"
#include "cashier/features/queue/presentation/queue_board_view.h"
#include "cashier/features/queue/presentation/queue_card_list.h"
#include "cashier/features/queue/presentation/queue_order_card.h"
#include "cashier/features/queue/tests/queue_board_fixture.h"
#include "test_support/wait_until.h"
#include "ui_kit/pos_button.h"

namespace cashier {
namespace {

using core::OrderStatus;
using core::OrderType;
using core::QueueColumn;
using core::QueueKind;
using namespace std::chrono_literals;

core::Order ticket(const std::string& id, OrderType type, OrderStatus status, int minutesAgo = 1) {
  return queueTicket(id, type, status, minutesAgo);
}

TEST_F(QueueBoardViewTest, ASecondTapOnARunningCardSendsNothingWhileAnotherCardRunsAtOnce) {
  const auto first = ticket("o1", OrderType::takeaway, OrderStatus::confirmed, 3);
  const auto second = ticket("o2", OrderType::takeaway, OrderStatus::confirmed, 2);
  // The reply waits for 5 s of virtual time, so the step stays in flight until the timers are
  // advanced. That gives the test as long as it needs to tap a busy card.
  serve(first, {}, 5s);
  serve(second, {}, 5s);
  open(QueueKind::takeaway);
  publish({first, second});
  tap(QueueColumn::newOrders, "o1");
  ASSERT_TRUE(test_support::waitUntil([&] { return patches("o1") == 1; }));
  // The card is remade busy: its button is inert and spins.
  ASSERT_TRUE(test_support::waitUntil([&] {
    auto* button = action(QueueColumn::newOrders, "o1");
    return button && button->options().loading && !button->options().onPressed;
  }));
  tap(QueueColumn::newOrders, "o1");
  tap(QueueColumn::newOrders, "o2");
  ASSERT_TRUE(test_support::waitUntil([&] { return patches("o2") == 1; }));
  // Checked after the PATCH for o2 has arrived. The second tap on o1 came before that one, so a
  // PATCH wrongly sent for it has had its chance to show up.
  EXPECT_EQ(patches("o1"), 1u);
  EXPECT_EQ(sentStatus("o1"), "preparing");

  timers->advance(5s);
  // Both cards are still looked for among the new orders: the board shows what was last published,
  // and the test has published nothing since. A finished step clears the busy state without moving
  // the card.
  ASSERT_TRUE(test_support::waitUntil([&] {
    auto* a = action(QueueColumn::newOrders, "o1");
    auto* b = action(QueueColumn::newOrders, "o2");
    return a && b && !a->options().loading && !b->options().loading;
  }));
  EXPECT_EQ(bar(), QString());
}

TEST_F(QueueBoardViewTest, AFailedStepShowsTheServiceMessageOrTheFallbackAndTheCardStays) {
  const auto unpaid = ticket("o1", OrderType::takeaway, OrderStatus::ready);
  auto finished = ticket("o2", OrderType::takeaway, OrderStatus::ready);
  // The server holds one payment of 1000 and the step is still refused as unpaid. The refusal
  // comes before any PATCH, hence the count of 0 below.
  serve(unpaid, {"1000"});
  // The server's copy is completed while the board is given the same ticket as ready, which is how
  // a till with an outdated list sees it.
  finished.status = OrderStatus::completed;
  serve(finished);
  open(QueueKind::takeaway);
  publish({unpaid, ticket("o2", OrderType::takeaway, OrderStatus::ready)});
  EXPECT_EQ(action(QueueColumn::ready, "o1")->options().label.toStdString(), "Handed over");

  tap(QueueColumn::ready, "o1");
  ASSERT_TRUE(test_support::waitUntil([&] { return !bar().isEmpty(); }));
  EXPECT_EQ(bar(), QString::fromUtf8(kPayFirstMessage));
  EXPECT_EQ(patches("o1"), 0u);
  // Takes the first message away, so the next wait for a non-empty bar cannot be satisfied by the
  // old text.
  navigator->messageBars().hideCurrent();
  ASSERT_TRUE(test_support::waitUntil([&] {
    auto* button = action(QueueColumn::ready, "o1");
    return button && !button->options().loading;
  }));

  // Finished meanwhile on another till: a failure without a message.
  setLanguage("ru");
  tap(QueueColumn::ready, "o2");
  ASSERT_TRUE(test_support::waitUntil([&] { return !bar().isEmpty(); }));
  // The language was switched after the board opened, so the fallback has to be looked up when it
  // is shown, not when the board is built.
  EXPECT_EQ(bar(), QStringLiteral("Не удалось выполнить"));
  EXPECT_NE(card(QueueColumn::ready, "o2"), nullptr);
}

TEST_F(QueueBoardViewTest, HandedToCourierCompletesAnUnpaidDeliveryWhichLeavesWithTheNextOrders) {
  const auto order = ticket("o1", OrderType::delivery, OrderStatus::ready);
  // No payments are given. A takeaway in this state is told to pay first, whereas a delivery goes
  // through, since the courier is handed it unpaid.
  serve(order);
  open(QueueKind::delivery);
  publish({order});
  EXPECT_EQ(action(QueueColumn::ready, "o1")->options().label.toStdString(), "Handed to courier");
  EXPECT_EQ(action(QueueColumn::ready, "o1")->options().icon, ui_kit::Icon::deliveryDining);
  tap(QueueColumn::ready, "o1");
  ASSERT_TRUE(test_support::waitUntil([&] { return patches("o1") == 1; }));
  EXPECT_EQ(sentStatus("o1"), "completed");
  ASSERT_TRUE(test_support::waitUntil([&] {
    auto* button = action(QueueColumn::ready, "o1");
    return button && !button->options().loading;
  }));
  EXPECT_EQ(bar(), QString());
  // The tap alone leaves the card in place, even after the server accepted it. It goes once a
  // published list carries the order as completed.
  auto done = order;
  done.status = OrderStatus::completed;
  publish({done});
  EXPECT_EQ(board->list(QueueColumn::ready)->rows()->rowCount(), 0);
}

class QueueBoardDemoTest : public QueueBoardViewTest {
 protected:
  void SetUp() override {
    // Set before the base SetUp, which reads the flag while choosing the client; set later it
    // would have no effect.
    demo = true;
    QueueBoardViewTest::SetUp();
  }
};

TEST_F(QueueBoardDemoTest, ATapMovesADemoTicketOnAsTheServerWould) {
  // Made through the repository, so that the demo adapter knows the order. A ticket invented by
  // the test would have nothing behind it to step on.
  const auto made = createTakeaway();
  ASSERT_TRUE(made);
  core::Order shown = *made;
  // Changes just the copy the board is shown, which puts the card in the new column.
  shown.status = OrderStatus::confirmed;
  open(QueueKind::takeaway);
  publish({shown});
  tap(QueueColumn::newOrders, shown.id);
  ASSERT_TRUE(test_support::waitUntil([&] {
    auto* button = action(QueueColumn::newOrders, shown.id);
    return button && !button->options().loading;
  }));
  EXPECT_EQ(bar(), QString());
  // The demo holds the ticket as preparing now: the next step makes it ready.
  const auto next =
      finish(container->read(orderActionServiceProvider)->advance(shown, "e1", std::nullopt));
  ASSERT_TRUE(next) << next.failure().toString();
  // `shown` still says confirmed, and a step from there gives preparing. Getting ready instead
  // proves that the tap was stored and that the service goes by the stored status.
  EXPECT_EQ(next.value().order.status, OrderStatus::ready);
}

}  // namespace
}  // namespace cashier
