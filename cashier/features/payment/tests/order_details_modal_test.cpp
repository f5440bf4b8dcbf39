// The order details dialog of a past order: its lines at once, then what the
// two calls answered together fill in; the place and waiter from the local
// database; the rows of the money block and the fiscal row.
#include "cashier/features/payment/tests/order_details_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <QLabel>

#include "cashier/core/providers/provider_container.h"
#include "cashier/features/fiscal/providers/fiscal_providers.h"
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

TEST_F(OrderDetailsModalTest, LinesShowAtOnceThenTheTwoCallsAnsweredTogetherFillTheRest) {
  core::OrderItem first = itemOf("c1", 1, 25, "Soup");
  first.comboName = "Lunch";
  first.comboInstanceId = "i1";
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
  server.clearRequests();
  openDetails(pastInput());

  // Before any answer: the lines without return marks, and the loading mark.
  auto* view = in<OrderDetailsLinesView>(QStringLiteral("order-details-lines"));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->lineLook("l1")->refundChip(), std::nullopt);
  EXPECT_NE(in(QStringLiteral("order-details-loading")), nullptr);
  EXPECT_EQ(view->comboTitles(), QStringList{QStringLiteral("2× Lunch")});
  EXPECT_NE(view->lineLook("c1"), nullptr);
  EXPECT_EQ(view->lineLook("c2"), nullptr);
  // Both asked while neither is answered: they run side by side.
  ASSERT_TRUE(test_support::waitUntil([&] {
    return !server.requests("GET", api("/orders/o1")).empty() &&
           !server.requests("GET", api("/payments/order/o1")).empty();
  }));
  EXPECT_FALSE(details()->loaded());
  timers->advance(1s);
  waitLoaded();

  view = in<OrderDetailsLinesView>(QStringLiteral("order-details-lines"));
  ASSERT_NE(view, nullptr);
  const OrderDetailsLineLook* full = view->lineLook("l1");
  const OrderDetailsLineLook* part = view->lineLook("l2");
  ASSERT_TRUE(full && part);
  EXPECT_EQ(full->refundChip(), QStringLiteral("Refunded"));
  EXPECT_TRUE(full->struckThrough());
  EXPECT_EQ(part->refundChip(), QStringLiteral("Refunded: 1"));
  EXPECT_FALSE(part->struckThrough());
  EXPECT_EQ(in(QStringLiteral("order-details-loading")), nullptr);
  EXPECT_EQ(value("order-details-row-refunded"),
            QStringLiteral("-") + QString::fromStdString(core::formatCurrency(70)));
  EXPECT_EQ(value("order-details-row-net"), QString::fromStdString(core::formatCurrency(30)));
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

  container->read(localeProvider.notifier()).setState(*parseLocale("ru"));
  closeDetails();
  openDetails(pastInput());
  timers->advance(1s);
  waitLoaded();
  EXPECT_EQ(labelOf("order-details-row-net"), QStringLiteral("Итого к оплате"));
  test_support::saveScreenshot(*navigator.window(), "order_details_past_ru");
}

TEST_F(OrderDetailsModalTest, ThePlaceAndWaiterComeFromTheLocalDatabaseOnceLoaded) {
  core::Room room;
  room.id = "r1";
  room.name = " Terrace ";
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
  EXPECT_EQ(in<QLabel>(QStringLiteral("order-details-meta-place"))->text(),
            QStringLiteral("Terrace · VIP"));
  EXPECT_EQ(in<QLabel>(QStringLiteral("order-details-meta-waiter"))->text(),
            QStringLiteral("Aziz"));
}

TEST_F(OrderDetailsModalTest, TheMoneyBlockShowsOnlyTheRowsTheOrderCalls) {
  core::RestaurantTable table;
  table.id = "t1";
  table.number = 7;
  table.serviceFeePercent = 12.5;
  tables = std::vector<core::RestaurantTable>{table};
  const QString none = QStringLiteral("<none>");
  const struct {
    const char* name;
    double tax;
    double subtotal;
    double serviceCharge;
    std::vector<std::string> takeaway;
    const char* returns;
    const char* row;
    QString label;
  } cases[] = {
      {"tax on a subtotal",
       15,
       100,
       0,
       {},
       "[]",
       "order-details-row-tax",
       QStringLiteral("Tax (15%)")},
      {"tax on no subtotal",
       15,
       0,
       0,
       {},
       "[]",
       "order-details-row-tax",
       QStringLiteral("Tax (0%)")},
      {"no tax", 0, 100, 0, {}, "[]", "order-details-row-tax", none},
      {"a service percent of 12.5",
       0,
       100,
       25,
       {},
       "[]",
       "order-details-row-service",
       QStringLiteral("Service charge (13%)")},
      {"no service charge", 0, 100, 0, {}, "[]", "order-details-row-service", none},
      {"takeaway lines",
       0,
       100,
       0,
       {"Latte", "Cake"},
       "[]",
       "order-details-takeaway-note",
       QStringLiteral("No service charge for takeaway: Latte, Cake")},
      {"returns of the whole total",
       0,
       100,
       0,
       {},
       R"([{"id":"r1","refundAmount":100}])",
       "order-details-row-net",
       QStringLiteral("Net total")},
      {"returns of nothing",
       0,
       100,
       0,
       {},
       R"([{"id":"r1","refundAmount":0}])",
       "order-details-row-refunded",
       none},
  };
  answerPayments();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    order.tax = c.tax;
    order.subtotal = c.subtotal;
    order.serviceCharge = c.serviceCharge;
    order.tableId = "t1";
    order.items = {itemOf("l1", 2, 40), itemOf("l2", 2, 60)};
    for (const std::string& name : c.takeaway) {
      core::OrderItem line = itemOf("t-" + name, 1, 10, name);
      line.takeaway = true;
      order.items = order.items.added(line);
    }
    answerDetails(c.returns);
    openDetails(pastInput());
    waitLoaded();
    auto* row = in(QString::fromLatin1(c.row));
    if (c.label == none) {
      EXPECT_EQ(row, nullptr);
    } else if (auto* note = qobject_cast<QLabel*>(row)) {
      EXPECT_EQ(note->text(), c.label);
    } else {
      EXPECT_EQ(labelOf(c.row), c.label);
    }
    if (std::string(c.name) == "returns of the whole total") {
      EXPECT_EQ(value("order-details-row-net"), QString::fromStdString(core::formatCurrency(0)));
    }
    closeDetails();
  }
}

TEST_F(OrderDetailsModalTest, TheFiscalRowFollowsTheSnapshotWhileOpen) {
  answerDetails("[]");
  answerPayments();
  const struct {
    const char* name;
    std::optional<FiscalOrderStatus> status;
    QString text;
  } cases[] = {
      {"fiscalized", FiscalOrderStatus{"SUCCESS", "123", 100, std::nullopt}, QStringLiteral("123")},
      {"refunded", FiscalOrderStatus{"SUCCESS", "123", 100, 100},
       QStringLiteral("123 · Fiscal refunded")},
      {"unknown", std::nullopt, QString()},
  };
  openDetails(pastInput());
  waitLoaded();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    snapshot = {};
    if (c.status) snapshot.statuses["o1"] = *c.status;
    container->invalidate(fiscalOrdersProvider);
    ASSERT_TRUE(test_support::waitUntil([&] {
      return value("order-details-row-fiscal") == c.text;
    })) << value("order-details-row-fiscal").toStdString();
    if (c.text.isEmpty()) {
      EXPECT_EQ(in(QStringLiteral("order-details-row-fiscal")), nullptr);
    }
    test_support::saveScreenshot(*navigator.window(),
                                 std::string("order_details_fiscal_") + c.name);
  }
}

TEST_F(OrderDetailsModalTest, AMonoblockWindowGetsTheWideFrame) {
  navigator.resize(1366, 768);
  answerDetails("[]");
  answerPayments();
  openDetails(pastInput());
  waitLoaded();
  EXPECT_EQ(details()->width(), 888);
  test_support::saveScreenshot(*navigator.window(), "order_details_monoblock");
}

}  // namespace
}  // namespace cashier
