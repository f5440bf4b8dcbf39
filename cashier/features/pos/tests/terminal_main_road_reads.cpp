// What the main road suite reads of the wire, the printer and the screen,
// apart from the fixture's setup: with the till's setup and the screen's
// reads together the fixture's compile took more memory than one may take.
#include "cashier/features/pos/tests/terminal_main_road_fixture.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QListView>

#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"
#include "test_support/fake_print_service.h"
#include "ui_kit/pos_button.h"

namespace cashier {

// Each call drains the server's request log, so the lines tell what arrived since the previous
// call, in arrival order. Calling it once and dropping the result, as the main road test does
// after opening the terminal, discards the opening traffic.
std::vector<std::string> TerminalMainRoadTest::wire() {
  std::vector<std::string> out;
  for (const PosRequest& r : server.requests()) {
    // The prefix is cut by the length of api(""), so the comparisons below work on paths such as
    // "/orders" or "/payments".
    const std::string path = r.path.mid(api("").size()).toStdString();
    // The match is on the exact path and on GET: "GET /payments/order/o1" and "POST /orders" are
    // still listed.
    if (r.method == "GET" && (path == "/orders" || path == "/employees")) continue;
    std::string line = r.method.toStdString() + " " + path;
    if (path == "/orders" && r.method == "POST") {
      line += " table " + textIn(r, "tableId", "-") + " guests " +
              std::to_string(numberIn(r, "guestCount").value_or(0));
    } else if (r.method == "PATCH" && path.ends_with("/status")) {
      line += " " + textIn(r, "status");
    } else if (path == "/payments") {
      // The cast cuts off any fraction, so 50000.0 and 50000.75 both read "50000"; a missing
      // amount reads "0".
      line += " " + textIn(r, "method") + " " +
              std::to_string(static_cast<int64_t>(decimalIn(r, "amount").value_or(0.0)));
      const std::string key = r.header("Idempotency-Key").toStdString();
      // "keyed" needs the header to equal the payment's own id. The emptiness check comes first so
      // that two empty strings do not count as a match.
      line += !key.empty() && key == textIn(r, "id") ? " keyed" : " unkeyed";
    } else if (path == "/local/fiscal/sale") {
      line += " " + std::to_string(entriesIn(r, "items").value_or(0)) + " lines";
    }
    out.push_back(line);
  }
  server.clearRequests();
  return out;
}

// Nothing is removed from the fakes here; three counters remember how much was already reported.
// The result is grouped by kind, pre-checks, then receipts, then table changes, so it does not
// show which of two different kinds happened first.
std::vector<std::string> TerminalMainRoadTest::calls() {
  std::vector<std::string> out;
  for (size_t i = preChecksSeen; i < printer->preReceipts.size(); ++i) {
    const PreReceiptRequest& p = printer->preReceipts[i];
    out.push_back("pre-check " + p.order.id + " by " + p.requestedBy + " at " +
                  p.placeName.value_or("-") + " cashier " + p.cashierName.value_or("-") +
                  " waiter " + p.waiterName.value_or("-") + " total " +
                  std::to_string(static_cast<int64_t>(p.order.total)));
  }
  preChecksSeen = printer->preReceipts.size();
  for (size_t i = receiptsSeen; i < printer->receipts.size(); ++i) {
    const ReceiptRequest& r = printer->receipts[i];
    std::string line = "receipt " + r.order.id + " at " + r.placeName.value_or("-") + " cashier " +
                       r.cashierName.value_or("-") + " waiter " + r.waiterName.value_or("-") + " " +
                       std::to_string(r.payments.size()) + " payment " +
                       r.fiscalSign.value_or("-") + " " + r.fiscalReceiptSeq.value_or("-") + " " +
                       r.fiscalTerminalId.value_or("-") + " " + r.fiscalVkSerial.value_or("-") +
                       " " + r.fiscalDateTime.value_or("-") + " " + r.fiscalQrUrl.value_or("-");
    // The dishes are written in the lookup's own iteration order, and the expected receipt line
    // relies on p1 coming before p2.
    for (const auto& [key, e] : r.productFiscalLookup) {
      line += " | " + key + " " + e.mxik.value_or("-") + " " + e.measure + " " +
              (e.vatPercent ? std::to_string(*e.vatPercent) : "-");
    }
    out.push_back(line);
  }
  receiptsSeen = printer->receipts.size();
  const std::vector<std::string> tables = fakeFloorPlan->lines();
  for (size_t i = tablesSeen; i < tables.size(); ++i) out.push_back("table " + tables[i]);
  tablesSeen = tables.size();
  return out;
}

// One state wins: left, then a dialog, then the terminal itself. Reading also dismisses the bars,
// so a second call in the same stage would miss the bar's text.
std::string TerminalMainRoadTest::screen() {
  if (backs > 0) return "left";
  std::string out = "terminal";
  for (const char* dialog : {"payment-modal", "paid-modal"}) {
    // The loop does not stop at a hit, so with both dialogs visible the later name, "paid-modal",
    // is the one reported.
    if (visible(QString::fromUtf8(dialog))) out = dialog;
  }
  if (out == "paid-modal") {
    if (auto* line = visible<QLabel>(QStringLiteral("paid-line-0"))) {
      out += " [" + line->text().toStdString() + "]";
    }
  }
  if (out == "terminal") {
    std::string lines;
    const QAbstractItemModel* model = terminal->receiptColumn()->lines()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
      const QString text = model->index(row, 0).data().toString();
      // Rows without display text are skipped and leave no stray comma in the list.
      if (!text.isEmpty()) lines += (lines.empty() ? "" : ", ") + text.toStdString();
    }
    out += " {" + lines + "} " + buttonState(terminal->receiptColumn()->leftButton()) + " / " +
           buttonState(terminal->receiptColumn()->mainButton());
  }
  const QString bar = barText();
  if (!bar.isEmpty()) out += " \"" + bar.toStdString() + "\"";
  dropBars();
  return out;
}

}  // namespace cashier
