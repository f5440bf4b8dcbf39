#pragma once

// The header suite's fixture, shared by its files (terminal_header_test.cpp,
// terminal_header_labels_test.cpp): as one file the suite took more memory
// than a compile may take.

#include <QString>
#include <string>
#include <vector>

#include "cashier/features/pos/presentation/controllers/terminal_header_tools.h"
#include "cashier/features/pos/tests/table_terminal_fixture.h"

namespace cashier {

class TerminalOverflowMenu;

class TerminalHeaderTest : public TableTerminalTest {
 protected:
  // The tools shown, as "id" or "id (off)", once the header's layout has come
  // to rest (a loaded machine may need more than one pass of the event loop).
  std::vector<std::string> tools();
  std::vector<std::string> toolsNow();
  TerminalOverflowMenu* menu();
  // The places of the menu, a divider as "--".
  std::vector<std::string> places(TerminalOverflowMenu* from = nullptr);
  // What the terminal hands its header now.
  QString title();
  QString subtitle();

  void threeBills();
};

}  // namespace cashier
