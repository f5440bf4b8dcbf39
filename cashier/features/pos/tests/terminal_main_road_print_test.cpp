// The main road's bill and sale receipt through the till's real print
// service to its own printer on the loopback: what reaches the paper, with
// the room, table and cashier read from the local database.

#include <algorithm>
#include <string>
#include <vector>

#include "cashier/features/pos/presentation/panels/product_grid.h"
#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"
#include "cashier/features/pos/presentation/terminal_menu_area.h"
#include "cashier/features/pos/tests/terminal_actions_fixture.h"
#include "cashier/features/pos/tests/terminal_main_road_fixture.h"
#include "cashier/features/print/providers/print_providers.h"
#include "printing/dispatch/print_dispatcher.h"
#include "test_support/esc_pos_decoder.h"
#include "test_support/loopback_printer.h"
#include "test_support/task_result.h"
#include "ui_kit/pos_button.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

// Runs the main road till with its real print service: no override replaces it, and a stored
// printer setting points it at a loopback printer, whose received bytes are decoded back to text.
class TerminalMainRoadPrintTest : public TerminalMainRoadTest {
 protected:
  // The print service stays the real one.
  std::vector<Override> moreOverrides() override { return {}; }

  // The base SetUp() comes first, as it provides the container that holds the printer store.
  void SetUp() override {
    TerminalMainRoadTest::SetUp();
    printing::PrinterConfig till;
    till.id = "till";
    till.name = "Kassa";
    // The port is the one the loopback printer listens on; `paper` is a member, so it is there
    // before SetUp() runs.
    till.transport = printing::TcpPrinterTransport{.host = "127.0.0.1", .port = paper.port()};
    const LocalPrinterStore store = container->read(localPrinterStoreProvider);
    auto saving = test_support::startTask(store.save(till));
    ASSERT_TRUE(test_support::waitUntil([&] { return saving->done; }));
    // Makes the till read the setting just saved instead of one it may have read earlier; printing
    // can start once there is a dispatcher.
    container->invalidate(localPrinterConfigProvider);
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return container->read(localPrintDispatcherProvider) != nullptr; }));
  }

  // The text lines of connection `index` once the printer has closed it.
  std::vector<std::string> printed(size_t index) {
    // The timers move only when advanced, so each look pushes them on by 10 ms. A closed
    // connection means the whole print has arrived.
    const bool done = test_support::waitUntil([&] {
      timers->advance(10ms);  // the dispatcher's own timers
      return paper.connectionCount() > index &&
             paper.endOf(index) == test_support::LoopbackPrinter::End::closed;
    });
    EXPECT_TRUE(done) << "print " << index;
    // After a timeout the list is empty, so the caller's line checks fail too.
    return done ? test_support::decodeEscPos(paper.bytesOf(index)).textLines()
                : std::vector<std::string>{};
  }

  test_support::LoopbackPrinter paper;
};

// Looks for a part of a line, since names are printed together with other text and padding.
bool hasLine(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

TEST_F(TerminalMainRoadPrintTest,
       TheBillAndTheSaleReceiptReachThePrinterWithTheNamesOfTheDatabase) {
  CashierTerminal::Inputs inputs;
  inputs.user = employees[0];
  inputs.currentShift = openShift();
  inputs.tableId = "t1";
  inputs.tableNumber = 4;
  inputs.guests = 2;
  showAtTable(1280, {}, inputs);
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return terminal->menuArea()->productGrid()->model()->rowCount() == 2; }));
  tapCard("p1");
  // The first dish creates the order; waiting for it lets the second dish join the same order.
  ASSERT_TRUE(test_support::waitUntil([&] { return current().order.has_value(); }));
  tapCard("p2");
  click(terminal->receiptColumn()->leftButton());
  click(terminal->receiptColumn()->mainButton());

  // Each print has its own connection: 0 is the bill and 1 the receipt. Waiting for the bill here
  // also keeps the two in that order.
  const std::vector<std::string> bill = printed(0);
  for (const char* part : {"Zal -> Stol 4", "Aziza", "Osh", "Choy"}) {
    EXPECT_TRUE(hasLine(bill, part)) << part;
  }

  click(terminal->receiptColumn()->mainButton());
  tap(QStringLiteral("payment-method-cash"));
  tap(QStringLiteral("payment-take"));
  ASSERT_TRUE(
      test_support::waitUntil([&] { return visible(QStringLiteral("paid-modal")) != nullptr; }));
  const std::vector<std::string> receipt = printed(1);
  // FS-77 is the fiscal sign from the server's answer to the sale, so it is looked for on the
  // receipt and not on the bill.
  for (const char* part : {"Zal -> Stol 4", "Aziza", "Osh", "Choy", "FS-77"}) {
    EXPECT_TRUE(hasLine(receipt, part)) << part;
  }
  EXPECT_EQ(paper.connectionCount(), 2u) << "one bill, one receipt";
}

}  // namespace
}  // namespace cashier
