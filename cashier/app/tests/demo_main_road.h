#pragma once

// Demo mode's till as a new user walks it through the real screens: what
// they tap and type, and what each screen shows them then. Made in
// demo_main_road.cpp, so that the suites' files compile little of the till.

#include <chrono>
#include <string>
#include <vector>

#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include "cashier/app/tests/root_app_fixture.h"

namespace ui_kit {
class PosButton;
}

namespace cashier {

class CashierTerminal;

class DemoMainRoad : public RootApp {
 protected:
  // The widget of that name that the user sees now.
  template <typename W = QWidget>
  W* seen(const QString& name) const {
    for (W* w : window->findChildren<W*>(name)) {
      if (w->isVisible()) return w;
    }
    return nullptr;
  }
  template <typename W = QWidget>
  W* waitFor(const char* name) {
    W* found = nullptr;
    runUntil([&] { return (found = seen<W>(QString::fromUtf8(name))) != nullptr; },
             std::chrono::seconds(5));
    return found;
  }
  QString textOf(const char* name);

  // Clicks, then lets the answers come in, noting the message bars shown meanwhile.
  void clickAt(QWidget* target, QPoint at);
  void settle(std::chrono::milliseconds budget);
  void noteBar();
  void tap(const char* name);
  void type(const char* field, const QString& text);
  void typeOnKeypad(const QString& digits);

  void tapButton(QWidget* button);

  // What the hall's card of a table says of it, as the user reads it.
  std::string cardStatus(const std::string& tableId);
  // A status chip of the hall's toolbar, with its count.
  std::string hallChip(const char* name);
  // The table's own status as the till holds it.
  std::string tableStatus(const std::string& tableId);

  // The order as the demo server holds it: status, lines sent to the
  // kitchen, and what was paid for it.
  std::string serverOrder(const std::string& id);

  CashierTerminal* terminal() const;

  void addProduct(const std::string& id);

  static std::string stateOf(const ui_kit::PosButton* button);

  // The bill's lines, then the footer's two buttons.
  std::string bill();

  // The message bars shown since the last look.
  std::vector<std::string> bars();

  // Waits until the bill reads `expected`, for the answers to come in.
  std::string billOnce(const std::string& expected);

  void signInToDemo(QSize size);

  // Home, with no shift to open first.
  void expectHome();

  // The plain dish twice, the one with variants and modifiers, the weighed
  // one and the combo, each through its own dialog.
  void addTheMenu(const std::string& firstBill);

  // Card for part, cash for the rest with change, up to the paid panel.
  void payInTwoTenders(const QString& total, const QString& afterCard, const QString& change);

  std::vector<std::string> m_bars;
  QPointer<QWidget> m_lastBar;
};

}  // namespace cashier
