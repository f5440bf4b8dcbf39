#pragma once

// The till of cashier "w1" at table 4 of room "Zal" for the main road suite,
// made in terminal_main_road_fixture.cpp, so that the suite's file parses
// neither the local tables, the printer nor the JSON library.

#include <QString>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cashier/features/pos/tests/table_terminal_fixture.h"

namespace test_support {
class FakePrintService;
}

namespace cashier {

// The tax integration on, two dishes in the menu cache, a recording printer.
// The server keeps the order as the till sends it and the payments posted
// for it.
class TerminalMainRoadTest : public TableTerminalTest {
 protected:
  TerminalMainRoadTest();
  ~TerminalMainRoadTest() override;

  void SetUp() override;
  std::vector<Override> moreOverrides() override;

  void tapCard(const std::string& productId);
  void click(QWidget* button);
  template <typename W = QWidget>
  W* visible(const QString& name) const {
    for (W* w : navigator->findChildren<W*>(name)) {
      if (w->isVisibleTo(navigator.get())) return w;
    }
    return nullptr;
  }
  void tap(const QString& name);

  // The requests since the last look, one line each; the lists the screens
  // keep fresh by themselves are left out.
  std::vector<std::string> wire();

  // What the printer and then the floor plan were asked since the last look.
  std::vector<std::string> calls();

  // The screen: the dialog on top (or the terminal, or "left" once it asked
  // to go back), the lines of the bill, the footer's two buttons and the
  // message bar.
  std::string screen();

  std::shared_ptr<test_support::FakePrintService> printer;
  core::Order onServer;
  bool created = false;
  int64_t version = 1;
  size_t tablesSeen = 0;
  size_t preChecksSeen = 0;
  size_t receiptsSeen = 0;
};

}  // namespace cashier
