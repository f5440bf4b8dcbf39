/*
 * Mounts the desktop overview in a large navigator and gives its tests seeded answers, row readers
 * and clicks on cards, staff and tabs. SetUp installs defaults, serve replaces the orders, and
 * open completes the options with the fixture's user and shift, pushes the screen and keeps it in
 * `overview`. The readers and tapTab use that pointer unchecked, so they work only after open; a
 * second open moves them to the newer screen. Data loads asynchronously, so tests wait on loaded
 * or on a tab's count before they look at rows.
 */
#include "cashier/features/orders_overview/tests/orders_overview_desktop_fixture.h"

#include <chrono>
#include <utility>

#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QListView>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/route.h"
#include "cashier/features/orders_overview/presentation/orders_filter_button.h"
#include "cashier/features/orders_overview/tests/order_actions_fixture.h"
#include "cashier/features/orders_overview/tests/overview_answers.h"
#include "cashier/features/pos/tests/current_order_fixture.h"
#include "test_support/quiet_loop.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"

namespace cashier {

// Sets only what differs between tests; the user, the shift and the opening callback are filled in
// by open.
OrdersOverviewDesktopOptions optionsWith(OrdersGrouping grouping,
                                         std::optional<std::string> ownerId) {
  OrdersOverviewDesktopOptions options;
  options.grouping = grouping;
  options.ownerId = std::move(ownerId);
  return options;
}

const core::DateTime kShiftStart = core::DateTime::local(2025, 3, 5, 8, 0, 0);

// Without a waiter the order belongs to nobody. A `minute` of 1 puts it at 09:01, an hour and a
// minute after the start at 08:00, so different minutes give orders a definite sequence in time.
core::Order orderOf(const std::string& id, core::OrderStatus status, core::OrderType type,
                    std::optional<std::string> waiter, int minute) {
  core::Order o = sampleOrder(id, status, kShiftStart.add(std::chrono::minutes(60 + minute)));
  o.orderNumber = "N-" + id;
  o.orderType = type;
  o.waiterId = std::move(waiter);
  o.cashierSessionId = "s1";
  return o;
}

void OrdersOverviewDesktopTest::SetUp() {
  OrderEngineTest::SetUp();
  ui_kit::AppTheme::light().applyTo(&navigator);
  navigator.setAutoFillBackground(true);
  navigator.resize(1440, 900);
  navigator.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&navigator));
  shift.id = "s1";
  shift.startTime = kShiftStart;
  user = staff("w1", userPermissions);
  // With these defaults a test starts with no open orders, two named members of staff and no
  // payments.
  server.route("GET", api("/aggregator/orders"))
      .answer(PosAnswer::jsonText(200, R"({"items": []})"));
  server.route("GET", api("/employees"))
      .answer(PosAnswer::jsonText(200, staffJson({{"w1", "Aziza"}, {"w2", "Bobur"}})));
  server.route("GET", api("/payments/order/{id}")).answer(paymentsAnswer({}));
}

void OrdersOverviewDesktopTest::TearDown() {
  // The routes are removed and pending work settles while the base fixture is still whole; its
  // TearDown comes last.
  navigator.hide();
  while (!navigator.routes().empty()) navigator.removeRoute(navigator.routes().back());
  test_support::waitUntilQuiet();
  OrderEngineTest::TearDown();
}

void OrdersOverviewDesktopTest::serve(const std::vector<core::Order>& active,
                                      const std::vector<core::Order>& completed,
                                      const std::vector<core::Order>& cancelled) {
  openBills(active);
  // The pairs hold copies that end with the loop, but the route's lambda outlives it. That works
  // because `status` is captured as a pointer to a string literal, which stays valid for the whole
  // run.
  for (const auto& [status, orders] :
       {std::pair{"completed", completed}, std::pair{"cancelled", cancelled}}) {
    server
        .routeWhen([status](const PosRequest& r) {
          return r.method == "GET" && r.path == api("/orders") &&
                 r.queryValue("status") == QLatin1String(status);
        })
        .answer(ordersPageAnswer(orders, static_cast<int>(orders.size())));
  }
}

// Overwrites the user, shift and onOpenOrder of the options passed in, so a test that wants
// another user changes the fixture's `user` first. The other fields, such as the initial tab,
// grouping and owner, are kept.
OrdersOverviewDesktop& OrdersOverviewDesktopTest::open(OrdersOverviewDesktopOptions options) {
  options.user = user;
  options.shift = shift;
  options.onOpenOrder = [this](const core::Order& o) { openedInTerminal.push_back(o.id); };
  auto* view = makeConsumerWidget<OrdersOverviewDesktop>(*container, std::move(options));
  (void)navigator.push(pageRoute(view, QStringLiteral("orders")));
  // A QPointer, so it becomes null by itself when the navigator's route and its widget are
  // destroyed.
  overview = view;
  EXPECT_TRUE(test_support::waitUntil([&] { return view->isVisible(); }));
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  return *view;
}

// Reads the model and not the painted cards, so rows scrolled out of view are included.
QStringList OrdersOverviewDesktopTest::keys() const {
  QStringList out;
  auto* model = overview->grid()->model();
  for (int row = 0; row < model->rowCount(); ++row) {
    out << model->index(row, 0).data(kOverviewKeyRole).toString();
  }
  return out;
}

// Needs a sidebar, which an overview opened for a single owner does not have. The first name is
// the row for all staff, not a person.
QStringList OrdersOverviewDesktopTest::staffNames() const {
  QStringList out;
  auto* model = overview->sidebar()->model();
  for (int row = 0; row < model->rowCount(); ++row) {
    out << model->index(row, 0).data(kOverviewTextsRole).toMap().value(q("name")).toString();
  }
  return out;
}

// Takes the list as an argument because the grid and the sidebar are both list views. The row must
// be a valid one in view, or there is no rectangle to click in.
void OrdersOverviewDesktopTest::tapRow(QListView* list, int row) {
  const QRect rect = list->visualRect(list->model()->index(row, 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

void OrdersOverviewDesktopTest::tapTab(OrdersTab tab) {
  auto* button = overview->findChild<OrdersFilterButton*>(
      QStringLiteral("orders-filter-") + QString::fromUtf8(ordersTabName(tab).data()));
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
}

// A tab without a value gives -1, so a test can tell "not loaded" or "failed" from a real count of
// 0.
int64_t OrdersOverviewDesktopTest::count(OrdersTab tab) const {
  return overview->countOf(tab).value_or(-1);
}

// The row count alone is not enough: with one open order the grid can reach 1 while the closed
// orders are still on their way. The counts of the completed and all tabs show that those have
// arrived too.
bool OrdersOverviewDesktopTest::loaded(size_t rows) const {
  return overview->grid()->model()->rowCount() == static_cast<int>(rows) &&
         overview->countOf(OrdersTab::completed).has_value() &&
         overview->countOf(OrdersTab::all).has_value();
}

}  // namespace cashier
