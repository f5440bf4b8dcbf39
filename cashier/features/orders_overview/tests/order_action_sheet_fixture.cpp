/*
 * Runs the real action sheet against a served order and reads back what the user would see. A test
 * calls serve() to store the order and register the replies, open() to start the sheet as a task,
 * then presses buttons and looks up labels by object name. The member `order` carries the order
 * from serve() to open(), so serve() has to come first. The routes are fixed to the id "o1", which
 * orderOf() gives its order. The task's end shows in `closed`, and sheetClosed() waits for it
 * before another sheet is opened.
 */
#include "cashier/features/orders_overview/tests/order_action_sheet_fixture.h"

#include <string>
#include <utility>

#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QAbstractButton>
#include <QLabel>
#include <QStringList>

#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/route.h"
#include "cashier/features/orders_overview/tests/order_actions_fixture.h"
#include "cashier/features/orders_overview/tests/overview_answers.h"
#include "cashier/features/pos/tests/current_order_fixture.h"
#include "core/enums/wire_enum.h"
#include "test_support/pos_request_reads.h"
#include "test_support/quiet_loop.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"

namespace cashier {

using core::OrderSource;
using core::OrderStatus;
using core::OrderType;

core::Order orderOf(OrderSource source, OrderType type, bool withItems) {
  core::Order o = sampleOrder("o1", OrderStatus::ready);
  // The blanks are input for the title check, which expects "A-17" without them.
  o.orderNumber = "  A-17 ";
  o.source = source;
  o.orderType = type;
  if (withItems) {
    core::OrderItem plov = sampleLine("l1", 2);
    // Same figure as the payment serve() reports for a paid order. The paid state doesn't depend
    // on this line: the kiosk case without items counts as paid too.
    plov.totalPrice = 45000;
    plov.variantName = "katta";
    o.items = {plov};
  }
  return o;
}

void OrderActionSheetTest::SetUp() {
  OrderEngineTest::SetUp();
  ui_kit::AppTheme::light().applyTo(&navigator);
  navigator.setAutoFillBackground(true);
  // The page pushed next is what open() starts from: it hands navigator.top()->content() to the
  // sheet.
  navigator.resize(1280, 800);
  (void)navigator.push(pageRoute(new QWidget, QStringLiteral("overview")));
  navigator.show();
  // If this fails, SetUp() ends here and GoogleTest skips the test body, but TearDown() still
  // runs.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&navigator));
  shift.id = "s1";
  user = staff("w1", userPermissions);
  // An empty default; the platform test registers this route again with its own reply.
  server.route("GET", api("/aggregator/orders"))
      .answer(PosAnswer::jsonText(200, R"({"items": []})"));
  server.route("GET", api("/orders")).answer(ordersListAnswer({}));
  server.route("POST", api("/payments")).handle(&acceptPayment);
}

// Routes come off from the top down, and pending work settles while the base fixture's world still
// stands.
void OrderActionSheetTest::TearDown() {
  navigator.hide();
  while (!navigator.routes().empty()) navigator.removeRoute(navigator.routes().back());
  test_support::waitUntilQuiet();
  OrderEngineTest::TearDown();
}

// The replies are fixed, not a stored state: a read gives `o` at version 7 even after a successful
// change, whose own reply says version 8. Calling serve() again replaces the order for the next
// sheet.
void OrderActionSheetTest::serve(const core::Order& o, bool paid, int status) {
  order = o;
  server.route("GET", api("/orders/o1")).answer(versionedAnswer(o, 7));
  server.route("GET", api("/payments/order/o1"))
      .answer(
          paymentsAnswer(paid ? std::vector<std::string>{"45000"} : std::vector<std::string>{}));
  // `o` and `status` are captured by value because the handler runs long after serve() has
  // returned.
  server.route("PATCH", api("/orders/o1/status")).handle([o, status](const PosRequest& request) {
    if (status != 200) return PosAnswer::jsonText(status, R"({"detail":"no"})");
    core::Order changed = o;
    changed.status = *core::enumFromWire<OrderStatus>(textIn(request, "status"));
    return versionedAnswer(changed, 8);
  });
}

void OrderActionSheetTest::open(OrderActionSheetOptions options) {
  // Clearing first makes patches() and sent() report just what happens from this opening on.
  // Permissions are copied here, so a test has to set userPermissions before it calls open().
  server.clearRequests();
  user.permissions = userPermissions;
  closed = test_support::startTask(showOrderActionSheet(navigator.top()->content(), *container,
                                                        shift, user, order, std::move(options)));
  // shown() is also false while there is no sheet, so sheet() is checked as well; otherwise the
  // wait could end before the sheet appears.
  ASSERT_TRUE(test_support::waitUntil([&] { return sheet() && !shown("order-action-loading"); }));
  test_support::waitUntilQuiet(test_support::Animations::awaited);
}

QWidget* OrderActionSheetTest::sheet() const {
  return navigator.findChild<QWidget*>(QStringLiteral("order-action-sheet"));
}

QWidget* OrderActionSheetTest::dialog(const char* name) const {
  return navigator.findChild<QWidget*>(QString::fromLatin1(name));
}

bool OrderActionSheetTest::shown(const char* key) const {
  auto* w = sheet() ? sheet()->findChild<QWidget*>(QString::fromLatin1(key)) : nullptr;
  // Visibility is judged relative to the sheet, so the state of the widgets around it doesn't
  // matter.
  return w && w->isVisibleTo(sheet());
}

// Needs an open sheet, unlike shown() and text(), which take a missing one as false or empty.
bool OrderActionSheetTest::enabled(const char* key) const {
  auto* w = sheet()->findChild<QWidget*>(QString::fromLatin1(key));
  return w && w->isEnabled();
}

// A missing label and a blank one both give an empty string, and a hidden label still gives its
// text.
QString OrderActionSheetTest::text(const char* key) const {
  auto* l = sheet() ? sheet()->findChild<QLabel*>(QString::fromLatin1(key)) : nullptr;
  return l ? l->text() : QString();
}

// A failed assertion leaves just this helper; the calling test goes on with the failure recorded.
void OrderActionSheetTest::tapIn(QWidget* in, const char* key) {
  ASSERT_NE(in, nullptr) << key;
  auto* b = in->findChild<QAbstractButton*>(QString::fromLatin1(key));
  ASSERT_NE(b, nullptr) << key;
  QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
}

void OrderActionSheetTest::tap(const char* key) {
  tapIn(sheet(), key);
}

void OrderActionSheetTest::answer(const char* name, const char* key) {
  ASSERT_TRUE(test_support::waitUntil([&] { return dialog(name) != nullptr; })) << name;
  // The dialog exists before its animation ends, so the click waits until it has settled.
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  tapIn(dialog(name), key);
}

// The dialog has to be up already; answer() is the helper that waits for one.
QString OrderActionSheetTest::bodyOf(const char* name) const {
  QStringList texts;
  for (auto* l : dialog(name)->findChildren<QLabel*>()) texts << l->text();
  return texts.join(QStringLiteral("\n"));
}

QString OrderActionSheetTest::barText() const {
  QWidget* bar = navigator.messageBars().current();
  auto* label = bar ? bar->findChild<QLabel*>() : nullptr;
  return label ? label->text() : QString();
}

bool OrderActionSheetTest::barSays(const QString& text) {
  return test_support::waitUntil([&] { return barText() == text; });
}

// Both conditions count: with the old widget still in the tree, the next open() could find it by
// name and take it for the new sheet.
bool OrderActionSheetTest::sheetClosed() {
  return test_support::waitUntil([&] { return closed->done && sheet() == nullptr; });
}

std::vector<PosRequest> OrderActionSheetTest::patches() {
  return sent("PATCH", "/orders/o1/status");
}

}  // namespace cashier
