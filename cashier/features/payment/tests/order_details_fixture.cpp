/*
 * Drives the order details dialog the way a user would and reads back what it shows. Opening,
 * loading and closing each wait for their condition and then for a quiet event loop, so a test can
 * check the result right after the call. Lookups go by object name inside the visible dialog,
 * found anew each time. An ASSERT in these helpers ends only the helper, and the test itself goes
 * on after the failure.
 */
#include "cashier/features/payment/tests/order_details_fixture.h"

#include <utility>

#include <QtTest/qtestmouse.h>
#include <QLabel>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/features/pos/presentation/modals/order_details_modal.h"
#include "test_support/quiet_loop.h"

namespace cashier {

OrderDetailsInput OrderDetailsModalTest::pastInput() const {
  return closedOrderDetailsInput(order);
}

void OrderDetailsModalTest::openDetails(OrderDetailsInput input) {
  // The task is spawned, not awaited.
  spawn(showOrderDetails(navigator.top()->content(), *container, std::move(input)));
  ASSERT_TRUE(test_support::waitUntil([&] { return details() != nullptr; }));
  test_support::waitUntilQuiet(test_support::Animations::awaited);
}

void OrderDetailsModalTest::waitLoaded() {
  ASSERT_TRUE(test_support::waitUntil([&] { return details() && details()->loaded(); }));
  // The dialog takes its new height on a later turn.
  test_support::waitUntilQuiet(test_support::Animations::awaited);
}

void OrderDetailsModalTest::closeDetails() {
  navigator.pop();
  ASSERT_TRUE(test_support::waitUntil([&] { return details() == nullptr; }));
  test_support::waitUntilQuiet(test_support::Animations::awaited);
}

// Searches on every call and skips hidden dialogs, so one that was closed but not yet deleted
// counts as gone.
OrderDetailsModal* OrderDetailsModalTest::details() const {
  OrderDetailsModal* found = nullptr;
  for (auto* modal : navigator.findChildren<OrderDetailsModal*>()) {
    if (modal->isVisible()) found = modal;
  }
  return found;
}

// The header only forward-declares `OrderDetailsModal`, so its `in()` template cannot convert the
// pointer to `QWidget*`. This conversion needs the full type, included here.
QWidget* OrderDetailsModalTest::detailsWidget() const {
  return details();
}

// A missing row and an empty label both give an empty string, so use `in()` to check for absence.
QString OrderDetailsModalTest::value(const char* row) const {
  auto* label = in<QLabel>(QString::fromLatin1(row) + QStringLiteral("-value"));
  return label ? label->text() : QString();
}

QString OrderDetailsModalTest::labelOf(const char* row) const {
  auto* label = in<QLabel>(QString::fromLatin1(row) + QStringLiteral("-label"));
  return label ? label->text() : QString();
}

QString OrderDetailsModalTest::barText() const {
  MessageBarHost* bars = MessageBarHost::of(navigator.top()->content());
  QWidget* bar = bars ? bars->current() : nullptr;
  auto* label = bar ? bar->findChild<QLabel*>() : nullptr;
  return label ? label->text() : QString();
}

void OrderDetailsModalTest::tap(const char* key) {
  auto* widget = in(QString::fromLatin1(key));
  ASSERT_NE(widget, nullptr) << key;
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// A row without the named part is skipped, so the result can be shorter than the number of rows.
QStringList OrderDetailsModalTest::texts(const char* key, const char* part) const {
  QStringList out;
  if (!details()) return out;
  for (auto* row : details()->findChildren<QWidget*>(QString::fromLatin1(key))) {
    auto* label = row->findChild<QLabel*>(QString::fromLatin1(part));
    if (label) out << label->text();
  }
  return out;
}

}  // namespace cashier
