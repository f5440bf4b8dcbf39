/*
 * Drives the till's real screens by object name: a step finds a visible widget, clicks or types
 * into it, then lets the event loop run while message bars are noted. What the user reads comes
 * back as plain strings, with a bracketed text where a widget or an answer is absent, so a failed
 * comparison says what was missing. Order and table states are read past the screens, from the
 * repository and the provider. Signing in comes first, since the later steps expect the demo's
 * shell.
 */
#include "cashier/app/tests/demo_main_road.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>
#include <QLabel>
#include <QLineEdit>

#include "cashier/app/cashier_app.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/features/floor_plan/presentation/hall_controls.h"
#include "cashier/features/floor_plan/presentation/table_card.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/pos/data/orders_repository.h"
#include "cashier/features/pos/presentation/panels/dashboard_section.h"
#include "core/enums/wire_enum.h"
#include "core/models/order.h"
#include "test_support/task_result.h"

using namespace std::chrono_literals;

namespace cashier {

// A missing label becomes a text such as "(no payment-total)", which fails the caller's comparison
// by name instead of through a null pointer.
QString DemoMainRoad::textOf(const char* name) {
  auto* label = waitFor<QLabel>(name);
  return label ? label->text() : QStringLiteral("(no %1)").arg(QString::fromUtf8(name));
}

void DemoMainRoad::clickAt(QWidget* target, QPoint at) {
  QTest::mouseClick(target, Qt::LeftButton, {}, at);
  settle(300ms);
}

// The condition is false on purpose, so the whole budget is spent and a bar that comes and goes
// within it is still noted.
void DemoMainRoad::settle(std::chrono::milliseconds budget) {
  runUntil(
      [&] {
        noteBar();
        return false;
      },
      budget);
}

// A bar stays current over many passes and is noted once. The last one is held by a QPointer,
// which turns null when the widget dies, so a new bar at the same address is not taken for the old
// one.
void DemoMainRoad::noteBar() {
  QWidget* current = app->navigator()->messageBars().current();
  if (current == nullptr || current == m_lastBar) return;
  m_lastBar = current;
  if (auto* label = current->findChild<QLabel*>()) m_bars.push_back(label->text().toStdString());
}

// A failed assertion leaves this function but not its caller, so the steps after it still run.
void DemoMainRoad::tap(const char* name) {
  QWidget* target = waitFor(name);
  ASSERT_NE(target, nullptr) << name;
  clickAt(target, target->rect().center());
}

void DemoMainRoad::type(const char* field, const QString& text) {
  auto* edit = waitFor<QLineEdit>(field);
  ASSERT_NE(edit, nullptr) << field;
  edit->setFocus();
  QTest::keyClicks(edit, text);
}

void DemoMainRoad::typeOnKeypad(const QString& digits) {
  // Empties what the field held before, up to fourteen characters. "50000" is then one tap on
  // numpad-key-5 and four on numpad-key-0.
  for (int i = 0; i < 14; ++i) tap("numpad-key-backspace");
  for (const QChar d : digits) tap(QStringLiteral("numpad-key-%1").arg(d).toUtf8().constData());
}

void DemoMainRoad::tapButton(QWidget* button) {
  ASSERT_NE(button, nullptr);
  clickAt(button, button->rect().center());
}

std::string DemoMainRoad::cardStatus(const std::string& tableId) {
  auto* card = seen<TableCard>(QString::fromStdString("table-card-" + tableId));
  return card ? card->inputs().statusLabel.toStdString() : std::string("(no card)");
}

std::string DemoMainRoad::hallChip(const char* name) {
  auto* chip = seen<FilterBtn>(QString::fromUtf8(name));
  return chip ? chip->text().toStdString() : std::string("(no chip)");
}

std::string DemoMainRoad::tableStatus(const std::string& tableId) {
  std::string status = "(unknown)";
  runUntil(
      [&] {
        // An absent value means that the tables are still loading, so the wait goes on. A loaded
        // list without the id ends the wait at once and leaves "(unknown)".
        const auto tables = container->read(tablesProvider);
        if (!tables) return false;
        for (const auto& table : *tables) {
          if (table.id == tableId) status = std::string(core::enumWire(table.status));
        }
        return true;
      },
      2s);
  return status;
}

std::string DemoMainRoad::serverOrder(const std::string& id) {
  // Both requests are started before the wait, so they run side by side and share one wait.
  auto details = test_support::startTask(ordersRepository()->fetchDetails(id));
  auto payments = test_support::startTask(paymentsOf(id));
  runUntil([&] { return details->done && payments->done; });
  // Each answer has two layers, the task's outcome and the value inside it, and both have to be
  // there before the order is read.
  if (!details->value || !*details->value || !payments->value || !*payments->value) {
    return "(not read)";
  }
  const core::Order& order = details->value->value().order;
  size_t fired = 0;
  // A line counts as fired only when its full quantity has gone out: 1 of 2 adds nothing, 2 of 2
  // adds one.
  for (const auto& line : order.items) fired += line.firedQuantity >= line.quantity ? 1 : 0;
  return std::string(core::enumWire(order.status)) + ", " + std::to_string(fired) +
         " lines fired, " + std::to_string(static_cast<int64_t>(**payments->value)) + " paid";
}

std::vector<std::string> DemoMainRoad::bars() {
  noteBar();
  // A moved-from vector has no promised content, so it is cleared for the next round. The last bar
  // stays remembered, so one still on screen is not reported twice.
  std::vector<std::string> out = std::move(m_bars);
  m_bars.clear();
  return out;
}

void DemoMainRoad::signInToDemo(QSize size) {
  start();
  // Sized before the first tap, because the width decides which layout the sign-in takes.
  window->resize(size);
  app->resize(size);
  ASSERT_TRUE(shows(QStringLiteral("setup-screen")));
  tap("setup-demo-mode");
  tap("confirm-dialog-confirm");
  ASSERT_TRUE(shows(QStringLiteral("cash-warning-listener"))) << screenKey().toStdString();
  ASSERT_NE(waitFor("login-user-card"), nullptr);
  tap("login-user-card");
  // The phone's sign-in asks for the PIN without the demo's hint.
  if (size.width() >= 1024) {
    EXPECT_EQ(textOf("login-demo-hint"), QStringLiteral("Demo: enter any 4 digits"));
  }
  // The fourth digit completes the PIN; no confirming tap follows.
  for (const char* key : {"numpad-key-4", "numpad-key-2", "numpad-key-4", "numpad-key-2"}) {
    tap(key);
  }
}

void DemoMainRoad::expectHome() {
  ASSERT_NE(waitFor("HomeScreen"), nullptr) << screenKey().toStdString();
  EXPECT_EQ(seen(QStringLiteral("OpenShiftModal")), nullptr);
  EXPECT_EQ(seen(QStringLiteral("ShiftRestrictionScreen")), nullptr);
  EXPECT_EQ(currentShiftId(), "demo-shift-1");
  QWidget* home = seen(QStringLiteral("HomeScreen"));
  // The demo employee is a cashier: every row of the dashboard is theirs.
  std::vector<std::string> rows;
  for (const char* key : {"home-row-quickCheck", "home-row-floorPlan", "home-row-closeShift",
                          "home-row-settings", "home-row-logout"}) {
    auto* row = home->findChild<DashboardRow*>(QString::fromUtf8(key));
    // A row that is missing puts "-" in its place, so the comparison shows which one it was.
    rows.push_back(row ? row->data().label.toStdString() : std::string("-"));
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"Quick check", "Floor plan", "Close shift", "Settings",
                                            "Log out"}));
  // Compared up to the blank, as the time behind it varies.
  EXPECT_EQ(textOf("home-shift-since").left(6), QStringLiteral("since "));
}

}  // namespace cashier
