#pragma once

// The terminal's walk of a new user: one row per defect, each a check of the
// fixture run through the screen's own buttons over the server double that
// keeps what the till sent. The fixture's bodies and the first rows live in
// terminal_walk_parts.cpp, the other rows beside the test.

#include <gtest/gtest.h>

#include <QMetaObject>
#include <memory>
#include <set>
#include <string>

#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/pos/tests/terminal_main_road_fixture.h"

namespace cashier {

class KeyboardFocusListener;

namespace walk {

class TerminalWalk;

struct WalkRow {
  const char* name;
  void (TerminalWalk::*check)();
};

class TerminalWalk : public TerminalMainRoadTest, public ::testing::WithParamInterface<WalkRow> {
 public:
  TerminalWalk();
  ~TerminalWalk() override;

  void saveBillAndPayMoveNoFocusToAFieldTheUserDidNotTouch();
  void theMoreActionsMenuKeepsEveryPlaceWithinReachAt768High();
  void theTabletWritesMoneyAsTheDesktopAndShowsSaveOnlyWhereTheDesktopDoes();
  void theHeadersRussianToolLabelsShrinkToFitTheirCells();
  void theHeadersScaledFontSizesKeepTheirFractions();

 protected:
  void keypadKeepsItsSizeUnderTheKeyboard();
  void SetUp() override;
  void TearDown() override;

  // The till's keyboard over the navigator, as the root application mounts
  // it, with the window active so that focus moves as it does on a desktop;
  // every field that takes the focus is noted.
  void mountKeyboard();

  void waitForMenu();
  void firstDish();

  CashierTerminal::Inputs inputs;
  std::unique_ptr<KeyboardFocusListener> keyboard;
  QMetaObject::Connection focusWatch;
  std::set<std::string> focusedFields;
};

}  // namespace walk
}  // namespace cashier
