/*
 * Puts the phone's orders list on screen against canned server answers and lets tests read its
 * rows and click on it. The calls have an order: SetUp lays down empty default answers, serve puts
 * a test's orders over them, options builds the screen's inputs from the shared user and shift,
 * and open pushes the screen and stores it in `overview`. The row readers and tapRow go through
 * `overview` without a null check, so open has to come before them. Openings asked for by the
 * screen end up in openedInTerminal.
 */
#include "cashier/features/orders_overview/tests/orders_list_fixture.h"

#include <utility>

#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QListView>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/route.h"
#include "cashier/features/orders_overview/tests/order_actions_fixture.h"
#include "cashier/features/pos/tests/current_order_fixture.h"
#include "test_support/quiet_loop.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"

namespace cashier {

const core::DateTime kListShiftStart = core::DateTime::local(2025, 3, 5, 8, 0, 0);

// The creation time is the shift's start plus 60 minutes plus `minute`: with the start at 08:00, a
// `minute` of 2 gives 09:02. The session "s1" matches the shift that SetUp fills in.
core::Order listOrder(const std::string& id, core::OrderStatus status, core::OrderType type,
                      int minute, double total) {
  core::Order o = sampleOrder(id, status, kListShiftStart.add(std::chrono::minutes(60 + minute)));
  o.orderNumber = "N-" + id;
  o.orderType = type;
  o.waiterId = "w1";
  o.cashierSessionId = "s1";
  o.total = total;
  return o;
}

void OrdersListTest::SetUp() {
  OrderEngineTest::SetUp();
  ui_kit::AppTheme::light().applyTo(&navigator);
  navigator.setAutoFillBackground(true);
  navigator.resize(390, 844);
  navigator.show();
  // A failure here is fatal inside SetUp, so GoogleTest skips the test body instead of clicking on
  // a window that never appeared.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&navigator));
  shift.id = "s1";
  shift.startTime = kListShiftStart;
  user = staff("w1", userPermissions);
  // Defaults for tests that do not care: no open orders, and no payments for any order id. A test
  // can lay a more exact route over them.
  server.route("GET", api("/aggregator/orders"))
      .answer(PosAnswer::jsonText(200, R"({"items": []})"));
  server.route("GET", api("/payments/order/{id}")).answer(paymentsAnswer({}));
}

void OrdersListTest::TearDown() {
  // The screens leave from the top down, and the loop goes quiet, before the base fixture takes
  // its own world apart.
  navigator.hide();
  while (!navigator.routes().empty()) navigator.removeRoute(navigator.routes().back());
  test_support::waitUntilQuiet();
  OrderEngineTest::TearDown();
}

// Both histories share one path and differ by the `status` query, so the match is on that value.
// The lambda keeps the pointer, not the text, and runs on later requests, so `status` must live as
// long as the route; a string literal does.
void OrdersListTest::serveHistory(const char* status, const PosAnswer& answer) {
  server
      .routeWhen([status](const PosRequest& r) {
        return r.method == "GET" && r.path == api("/orders") &&
               r.queryValue("status") == QLatin1String(status);
      })
      .answer(answer);
}

void OrdersListTest::serve(const std::vector<core::Order>& active,
                           const std::vector<core::Order>& completed,
                           const std::vector<core::Order>& cancelled) {
  openBills(active);
  serveHistory("completed", ordersPageAnswer(completed, static_cast<int>(completed.size())));
  serveHistory("cancelled", ordersPageAnswer(cancelled, static_cast<int>(cancelled.size())));
}

OrdersOverviewScreenOptions OrdersListTest::options(OrdersScope scope) {
  OrdersOverviewScreenOptions o;
  o.user = user;
  o.shift = shift;
  o.scope = scope;
  o.onBack = [] {};
  // Both openings record into the same vector, so a test sees that an order was opened but not by
  // which of the two callbacks.
  o.onOpenOrder = [this](const core::Order& order) { openedInTerminal.push_back(order.id); };
  o.onOpenPayment = [this](const core::Order& order) { openedInTerminal.push_back(order.id); };
  return o;
}

OrdersOverviewScreen& OrdersListTest::open(OrdersOverviewScreenOptions o) {
  auto* view = makeConsumerWidget<OrdersOverviewScreen>(*container, std::move(o));
  (void)navigator.push(pageRoute(view, QStringLiteral("orders")));
  overview = view;
  // EXPECT and not ASSERT, because a fatal assertion needs a function returning void.
  EXPECT_TRUE(test_support::waitUntil([&] { return view->isVisible(); }));
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  return *view;
}

QStringList OrdersListTest::keys() const {
  QStringList out;
  auto* model = overview->list()->model();
  for (int row = 0; row < model->rowCount(); ++row) {
    out << model->index(row, 0).data(kOrdersListKeyRole).toString();
  }
  return out;
}

QVariantMap OrdersListTest::rowTexts(int row) const {
  return overview->list()->model()->index(row, 0).data(kOrdersListTextsRole).toMap();
}

// A page that exists but is hidden, itself or through a parent, counts as not showing, and so does
// one that was never built.
bool OrdersListTest::showing(const char* name) const {
  auto* widget = overview->findChild<QWidget*>(q(name));
  return widget && widget->isVisible();
}

// The search starts at the navigator, so widgets of sheets and dialogs are found too. A missing
// key ends this helper only; the test goes on.
void OrdersListTest::tap(const char* key) {
  auto* target = navigator.findChild<QWidget*>(q(key));
  ASSERT_NE(target, nullptr) << key;
  QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
}

void OrdersListTest::tapRow(int row) {
  // visualRect answers in the viewport's coordinates, hence the click goes to the viewport and not
  // to the list.
  const QRect rect = overview->list()->visualRect(overview->list()->model()->index(row, 0));
  QTest::mouseClick(overview->list()->viewport(), Qt::LeftButton, {}, rect.center());
}

QWidget* OrdersListTest::dialog(const char* name) const {
  return navigator.findChild<QWidget*>(q(name));
}

// Needs at least one route. The first wait lets an opening animation end before its route is
// removed, the second lets the closing one end before the next click.
void OrdersListTest::closeTop() {
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  navigator.removeRoute(navigator.routes().back());
  test_support::waitUntilQuiet(test_support::Animations::awaited);
}

}  // namespace cashier
