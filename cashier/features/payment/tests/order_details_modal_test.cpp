// The order details dialog of a past order: its lines at once, then what the
// two calls answered together fill in, and the place and waiter from the
// local database.
#include "cashier/features/payment/tests/order_details_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <QLabel>

#include "cashier/core/providers/provider_container.h"
#include "cashier/features/pos/presentation/modals/order_details_lines.h"
#include "cashier/features/pos/presentation/modals/order_details_modal.h"
#include "cashier/l10n/app_locale.h"
#include "core/utils/money.h"
#include "local_db/dao/restaurant_tables_dao.h"
#include "local_db/dao/rooms_dao.h"
#include "local_db/dao/users_dao.h"
#include "local_db/database/app_database.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using namespace std::chrono_literals;

// Follows the dialog through its two states, before and after the answers, and then once more in
// Russian.
TEST_F(OrderDetailsModalTest, LinesShowAtOnceThenTheTwoCallsAnsweredTogetherFillTheRest) {
  core::OrderItem first = itemOf("c1", 1, 25, "Soup");
  first.comboName = "Lunch";
  first.comboInstanceId = "i1";
  // The copy differs only in its id and combo instance: the same lunch ordered twice, which the
  // view should fold into one.
  core::OrderItem copy = first;
  copy.id = "c2";
  copy.comboInstanceId = "i2";
  order.items = {itemOf("l1", 2, 40), itemOf("l2", 2, 60), first, copy};
  order.tableId = "t1";
  order.waiterId = "w1";
  // A blank line id is no line of the order.
  answerDetails(R"([{"id":"r1","refundAmount":70,"lines":[{"orderItemId":"l1","quantity":2},
      {"orderItemId":"l2","quantity":1},{"orderItemId":"  ","quantity":5}]}])",
                1s);
  answerPayments(1s);
  // The wait for both calls further down must be met by this dialog's own requests.
  server.clearRequests();
  openDetails(pastInput());

  // Before any answer: the lines without return marks, and the loading mark.
  auto* view = in<OrderDetailsLinesView>(QStringLiteral("order-details-lines"));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->lineLook("l1")->refundChip(), std::nullopt);
  EXPECT_NE(in(QStringLiteral("order-details-loading")), nullptr);
  // Instances `i1` and `i2` share one title with the count 2. Only the first one's line is shown,
  // so `c1` has a look and `c2` has none.
  EXPECT_EQ(view->comboTitles(), QStringList{QStringLiteral("2× Lunch")});
  EXPECT_NE(view->lineLook("c1"), nullptr);
  EXPECT_EQ(view->lineLook("c2"), nullptr);
  // Both asked while neither is answered: they run side by side.
  ASSERT_TRUE(test_support::waitUntil([&] {
    return !server.requests("GET", api("/orders/o1")).empty() &&
           !server.requests("GET", api("/payments/order/o1")).empty();
  }));
  EXPECT_FALSE(details()->loaded());
  // A single advance has to release both answers. Calls made one after the other would leave the
  // second still held back, and `waitLoaded()` would fail.
  timers->advance(1s);
  waitLoaded();

  // Looked up again, since the view from before the loading need not be the one shown now.
  view = in<OrderDetailsLinesView>(QStringLiteral("order-details-lines"));
  ASSERT_NE(view, nullptr);
  const OrderDetailsLineLook* full = view->lineLook("l1");
  const OrderDetailsLineLook* part = view->lineLook("l2");
  ASSERT_TRUE(full && part);
  // All 2 of `l1` came back, so it is marked as refunded and struck through. Of the 2 of `l2` only
  // 1 did, so its mark carries the count and the line stays unstruck.
  EXPECT_EQ(full->refundChip(), QStringLiteral("Refunded"));
  EXPECT_TRUE(full->struckThrough());
  EXPECT_EQ(part->refundChip(), QStringLiteral("Refunded: 1"));
  EXPECT_FALSE(part->struckThrough());
  EXPECT_EQ(in(QStringLiteral("order-details-loading")), nullptr);
  EXPECT_EQ(value("order-details-row-refunded"),
            QStringLiteral("-") + QString::fromStdString(core::formatCurrency(70)));
  // The net is 100 - 70 = 30. The lines set above add up to 40 + 60 + 25 + 25 = 150, so the net is
  // not taken from their sum.
  EXPECT_EQ(value("order-details-row-net"), QString::fromStdString(core::formatCurrency(30)));
  // These are the order's two payments. They only happen to have the same figures as the net and
  // the refund above.
  EXPECT_EQ(texts("order-details-payment", "order-details-payment-amount"),
            (QStringList{QString::fromStdString(core::formatCurrency(30)),
                         QString::fromStdString(core::formatCurrency(70))}));
  // No "from" reads as created; the times as the server wrote them.
  EXPECT_EQ(texts("order-details-event", "order-details-event-change"),
            (QStringList{QStringLiteral("Created → Confirmed"),
                         QStringLiteral("Confirmed → Completed")}));
  auto* number = in<QLabel>(QStringLiteral("order-details-meta-number"));
  auto* created = in<QLabel>(QStringLiteral("order-details-meta-created"));
  ASSERT_TRUE(number && created);
  EXPECT_EQ(number->text(), QStringLiteral("#15"));
  EXPECT_EQ(created->text(), QStringLiteral("2025-03-05 09:07"));
  test_support::saveScreenshot(*navigator.window(), "order_details_past_en");

  // The language is switched before the dialog is opened again, so the new one is built with
  // Russian texts.
  container->read(localeProvider.notifier()).setState(*parseLocale("ru"));
  closeDetails();
  openDetails(pastInput());
  // The second opening asks the server again, and its answers are held back by the same second.
  timers->advance(1s);
  waitLoaded();
  EXPECT_EQ(labelOf("order-details-row-net"), QStringLiteral("Итого к оплате"));
  test_support::saveScreenshot(*navigator.window(), "order_details_past_ru");
}

TEST_F(OrderDetailsModalTest, ThePlaceAndWaiterComeFromTheLocalDatabaseOnceLoaded) {
  core::Room room;
  room.id = "r1";
  room.name = " Terrace ";
  // `get()` blocks until the write is finished, so the rows exist before the dialog looks for
  // them.
  db->roomsDao().replaceAll({room}).get();
  core::RestaurantTable table;
  table.id = "t1";
  table.roomId = "r1";
  table.number = 3;
  table.label = "VIP";
  db->restaurantTablesDao().upsert(table).get();
  core::User waiter;
  waiter.id = "w7";
  waiter.name = "Aziz ";
  waiter.role = core::UserRole::waiter;
  db->run([&waiter](local_db::Session& session) {
      local_db::UsersDao::upsert(session, waiter);
    }).get();
  order.tableId = "t1";
  order.waiterId = "w7";
  // Zero is a count like any other here, and the guests entry is expected to show it instead of
  // being left out.
  order.guestCount = 0;
  answerDetails("[]", 1s);
  answerPayments(1s);
  openDetails(pastInput());
  // Until loaded the strip has no place and no waiter.
  EXPECT_EQ(in(QStringLiteral("order-details-meta-place")), nullptr);
  EXPECT_EQ(in<QLabel>(QStringLiteral("order-details-meta-guests"))->text(),
            QStringLiteral("0 mehmon"));
  timers->advance(1s);
  waitLoaded();
  // The room name is trimmed, and the label "VIP" is shown in place of the table number 3.
  EXPECT_EQ(in<QLabel>(QStringLiteral("order-details-meta-place"))->text(),
            QStringLiteral("Terrace · VIP"));
  // The stored name "Aziz " loses its trailing blank.
  EXPECT_EQ(in<QLabel>(QStringLiteral("order-details-meta-waiter"))->text(),
            QStringLiteral("Aziz"));
}

}  // namespace
}  // namespace cashier
