#pragma once

// The terminal over an order that the server keeps as it is sent, for the
// saves, the pre-check, the freeze for payment and the reopen; a recording
// print service.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cashier/features/pos/tests/terminal_fixture.h"

namespace test_support {
class FakePrintService;
}

namespace cashier {

// `lines` as order "o1" of waiter "w1", its total their sum.
core::Order orderOf(std::vector<core::OrderItem> lines,
                    core::OrderType type = core::OrderType::dineIn,
                    core::OrderStatus status = core::OrderStatus::confirmed);

class TerminalSaveTest : public TerminalTest {
 protected:
  // Out of line, so that a suite which never looks at the printer need not
  // parse the print service.
  TerminalSaveTest();
  ~TerminalSaveTest() override;

  void SetUp() override;

  // The server keeps what it was sent: the lines as the till holds them,
  // the status asked for, every line fired.
  void serve();
  PosAnswer keptItems();
  PosAnswer keptStatus(const PosRequest& request);

  std::vector<Override> moreOverrides() override;

  // The order on the till and on the server, and the terminal over it.
  CashierTerminal& start(const core::Order& order, core::User user = staff("w1"));

  void addLine();

  // The order's writes as "METHOD path", a status change with its status.
  std::vector<std::string> writes();
  std::vector<std::string> forcedLocks();

  // Every bar that came up, in turn.
  std::vector<std::string> bars();

  bool dialogUp(const char* name);
  void press(const char* name);

  template <typename T>
  T run(QCoro::Task<T> task) {
    return finish(std::move(task));
  }

  std::shared_ptr<test_support::FakePrintService> printer;
  bool withPrinter = true;
  core::Order onServer;
  int64_t serverVersion = 1;
};

}  // namespace cashier
