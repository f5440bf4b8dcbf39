/*
 * Sets up the debts screen for the debt suites and acts on it as a user would, by clicks at real
 * positions. A test routes its answers first, then calls openScreen, waits with waitForRows and
 * only then taps a row. Widgets are looked up by object name under the navigator, so dialogs are
 * found in the same way as the screen. The container and `screen` are replaced on each opening, so
 * neither may be kept across one.
 */
#include "cashier/features/debt/tests/debts_fixture.h"

#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>

#include <QAbstractButton>
#include <QLabel>
#include <QListView>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/widgets/date_picker.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"

namespace cashier {

void DebtsTest::SetUp() {
  OrderEngineTest::SetUp();
  clock.set(core::DateTime::local(2024, 3, 7, 10, 15, 0));
  ui_kit::AppTheme::light().applyTo(&navigator);
  navigator.setAutoFillBackground(true);
  navigator.resize(1280, 800);
  navigator.show();
  // Clicks and visibility checks need a window that is really shown, so the setup stops here when
  // it is not exposed.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&navigator));
}

void DebtsTest::TearDown() {
  // The routes go before the base is torn down, because their widgets still use what it provides.
  navigator.hide();
  while (!navigator.routes().empty()) navigator.removeRoute(navigator.routes().back());
  settle();
  OrderEngineTest::TearDown();
}

void DebtsTest::openScreen(bool canRepay) {
  while (!navigator.routes().empty()) navigator.removeRoute(navigator.routes().back());
  settle();
  // Made only after the old routes are gone, since the former screen was built on the container
  // replaced here. A new container also starts without cached lists.
  container =
      makeContainer(client, {datePickerProvider.overrideWith(
                                [this](Ref&) -> std::shared_ptr<DatePicker> { return picker; })});
  screen = makeConsumerWidget<DebtsScreen>(
      *container, [] {}, canRepay);
  (void)navigator.push(pageRoute(screen, QStringLiteral("debts")));
  settle();
}

void DebtsTest::answerDebtors(const std::vector<DebtorJson>& debtors) {
  server.route("GET", api("/debts/debtors")).answer(PosAnswer::jsonText(200, debtorsText(debtors)));
}

std::size_t DebtsTest::listReads() const {
  return server.requests("GET", api("/debts/debtors")).size();
}

// A widget that exists but is hidden counts as no dialog, so tests can wait for null after closing
// one.
QWidget* DebtsTest::dialog(const char* key) const {
  auto* found = find(key);
  return found && found->isVisible() ? found : nullptr;
}

QString DebtsTest::labelText(const char* key) const {
  auto* label = find<QLabel>(key);
  return label && label->isVisible() ? label->text() : QStringLiteral("<none>");
}

void DebtsTest::click(const char* key) {
  auto* button = find<QAbstractButton>(key);
  ASSERT_NE(button, nullptr) << key;
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

void DebtsTest::tapRow(int row, QPoint at) {
  QListView* list = screen->list();
  const QRect box = list->visualRect(list->model()->index(row, 0));
  // Without a point the tap lands a third of the way across and halfway down: x 300 in a row 900
  // wide that starts at 0. A QPoint of (0, 0) is null as well, so the exact top-left corner cannot
  // be chosen.
  const QPoint where =
      at.isNull() ? QPoint(box.left() + box.width() / 3, box.center().y()) : box.topLeft() + at;
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, where);
}

void DebtsTest::tapRepay(int row) {
  // The rectangle is used in the viewport's coordinates. It is empty for a row without a button,
  // which fails here instead of clicking somewhere else.
  const QRect button = screen->repayButtonRect(row);
  ASSERT_FALSE(button.isEmpty()) << "row " << row << " has no repayment button";
  QTest::mouseClick(screen->list()->viewport(), Qt::LeftButton, {}, button.center());
}

bool DebtsTest::waitForRows(int count) {
  return test_support::waitUntil(
      [&] { return screen->list()->isVisible() && screen->list()->model()->rowCount() == count; });
}

void DebtsTest::snap(const char* name) {
  settle();
  EXPECT_FALSE(test_support::saveScreenshot(navigator, name).empty());
}

}  // namespace cashier
