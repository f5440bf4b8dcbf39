/*
 * Reads the terminal's header for the suite in two ways: the tools come from the visible buttons
 * in the widget tree, while title and subtitle come from options the terminal builds on request.
 * They go through `terminal`, so it has to be shown first. tools() settles before reading; the
 * other readers take the state as it is.
 */
#include "cashier/features/pos/tests/terminal_header_parts.h"

#include <chrono>

#include "cashier/features/pos/presentation/panels/terminal_overflow_menu.h"

namespace cashier {
namespace {

using namespace std::chrono_literals;

CashierHeader::Options headerOptions(CashierTerminal& terminal) {
  CashierHeader::Options options = terminal.parts().headerTools._buildDesktopHeader();
  // The menu the header already holds is kept; only a new one is ours.
  if (options.overflowMenu != nullptr && options.overflowMenu->parent() == nullptr) {
    delete options.overflowMenu;
  }
  // The menu pointer in the result may already be deleted, so callers read only the texts from it.
  return options;
}

}  // namespace

std::vector<std::string> TerminalHeaderTest::tools() {
  settle();
  return toolsNow();
}

std::vector<std::string> TerminalHeaderTest::toolsNow() {
  std::vector<std::string> out;
  for (auto* tool : terminal->findChildren<QAbstractButton*>()) {
    const QString name = tool->objectName();
    if (!name.startsWith(QStringLiteral("headerTool_")) || !tool->isVisible()) continue;
    // 11 is the length of "headerTool_", so "headerTool_split" gives "split", or "split (off)"
    // when disabled.
    out.push_back(name.mid(11).toStdString() + (tool->isEnabled() ? "" : " (off)"));
  }
  return out;
}

TerminalOverflowMenu* TerminalHeaderTest::menu() {
  return terminal->findChild<TerminalOverflowMenu*>();
}

std::vector<std::string> TerminalHeaderTest::places(TerminalOverflowMenu* from) {
  std::vector<std::string> out;
  for (const auto& place : (from ? from : menu())->visiblePlaces()) {
    if (place.dividerBefore) out.emplace_back("--");
    out.push_back(place.label.toStdString());
  }
  return out;
}

QString TerminalHeaderTest::title() {
  return headerOptions(*terminal).title;
}
QString TerminalHeaderTest::subtitle() {
  return headerOptions(*terminal).subtitle;
}

// Lists three bills newest first: o1 at its own time, o2 a minute later and o3 two minutes later.
// Only o2 gets a total of its own, equal to its one line of 12000.
void TerminalHeaderTest::threeBills() {
  core::Order a = billOf("o1", "Hisob 1", {lineOf("l1", 30000)});
  core::Order b = billOf("o2", "Hisob 2", {lineOf("l2", 12000)});
  core::Order c = billOf("o3", "Deraza", {lineOf("l3", 8000)});
  b.createdAt = a.createdAt.add(1min);
  c.createdAt = a.createdAt.add(2min);
  b.total = 12000;
  listBills({c, b, a});
}

}  // namespace cashier
