// The order details dialog's money block: the rows the order calls for, the
// fiscal row as the snapshot changes while open, and the wide frame of a
// monoblock window.
#include "cashier/features/payment/tests/order_details_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <QLabel>

#include "cashier/core/providers/provider_container.h"
#include "cashier/features/fiscal/providers/fiscal_providers.h"
#include "cashier/features/pos/presentation/modals/order_details_modal.h"
#include "core/utils/money.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

// Each case reopens the dialog on a changed order and looks up a single row by its object name, so
// a failure points at one rule. The label none stands for a row that must not exist at all.
TEST_F(OrderDetailsModalTest, TheMoneyBlockShowsOnlyTheRowsTheOrderCalls) {
  core::RestaurantTable table;
  table.id = "t1";
  table.number = 7;
  // The service row takes its percent from this table and not from the amounts: 25 on a subtotal
  // of 100 would read 25%, while the table's 12.5 is rounded and reads 13%.
  table.serviceFeePercent = 12.5;
  tables = std::vector<core::RestaurantTable>{table};
  const QString none = QStringLiteral("<none>");
  const struct {
    const char* name;
    double tax;
    double subtotal;
    double serviceCharge;
    std::vector<std::string> takeaway;
    const char* returns;
    const char* row;
    QString label;
  } cases[] = {
      {"tax on a subtotal",
       15,
       100,
       0,
       {},
       "[]",
       "order-details-row-tax",
       QStringLiteral("Tax (15%)")},
      {"tax on no subtotal",
       15,
       0,
       0,
       {},
       "[]",
       "order-details-row-tax",
       QStringLiteral("Tax (0%)")},
      {"no tax", 0, 100, 0, {}, "[]", "order-details-row-tax", none},
      {"a service percent of 12.5",
       0,
       100,
       25,
       {},
       "[]",
       "order-details-row-service",
       QStringLiteral("Service charge (13%)")},
      {"no service charge", 0, 100, 0, {}, "[]", "order-details-row-service", none},
      {"takeaway lines",
       0,
       100,
       0,
       {"Latte", "Cake"},
       "[]",
       "order-details-takeaway-note",
       QStringLiteral("No service charge for takeaway: Latte, Cake")},
      {"returns of the whole total",
       0,
       100,
       0,
       {},
       R"([{"id":"r1","refundAmount":100}])",
       "order-details-row-net",
       QStringLiteral("Net total")},
      {"returns of nothing",
       0,
       100,
       0,
       {},
       R"([{"id":"r1","refundAmount":0}])",
       "order-details-row-refunded",
       none},
  };
  // The payments stay the same in each case, so one answer before the loop serves every opening.
  // The details are answered again inside it, because the order changes.
  answerPayments();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    order.tax = c.tax;
    order.subtotal = c.subtotal;
    order.serviceCharge = c.serviceCharge;
    order.tableId = "t1";
    // The lines are set anew on each pass, otherwise the takeaway lines of one case would still be
    // in the order of the next.
    order.items = {itemOf("l1", 2, 40), itemOf("l2", 2, 60)};
    for (const std::string& name : c.takeaway) {
      core::OrderItem line = itemOf("t-" + name, 1, 10, name);
      line.takeaway = true;
      order.items = order.items.added(line);
    }
    // The answer is built from the order as it stands at this call, so it has to follow the
    // changes above and come before the opening.
    answerDetails(c.returns);
    openDetails(pastInput());
    waitLoaded();
    auto* row = in(QString::fromLatin1(c.row));
    // Three shapes are told apart: a row that must be missing, a row that is itself a label, such
    // as the takeaway note, and a row whose label is found inside it.
    if (c.label == none) {
      EXPECT_EQ(row, nullptr);
    } else if (auto* note = qobject_cast<QLabel*>(row)) {
      EXPECT_EQ(note->text(), c.label);
    } else {
      EXPECT_EQ(labelOf(c.row), c.label);
    }
    // The total is 100 and the refund 100, so the net row must still be there and read zero, not
    // vanish because nothing is left.
    if (std::string(c.name) == "returns of the whole total") {
      EXPECT_EQ(value("order-details-row-net"), QString::fromStdString(core::formatCurrency(0)));
    }
    closeDetails();
  }
}

// The dialog is opened once and stays open. The unknown case comes last on purpose of the check: a
// row already on show has to be taken away again.
TEST_F(OrderDetailsModalTest, TheFiscalRowFollowsTheSnapshotWhileOpen) {
  answerDetails("[]");
  answerPayments();
  const struct {
    const char* name;
    std::optional<FiscalOrderStatus> status;
    QString text;
  } cases[] = {
      {"fiscalized", FiscalOrderStatus{"SUCCESS", "123", 100, std::nullopt}, QStringLiteral("123")},
      {"refunded", FiscalOrderStatus{"SUCCESS", "123", 100, 100},
       QStringLiteral("123 · Fiscal refunded")},
      {"unknown", std::nullopt, QString()},
  };
  openDetails(pastInput());
  waitLoaded();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    snapshot = {};
    if (c.status) snapshot.statuses["o1"] = *c.status;
    // The provider's override copies the snapshot member when it runs, so changing the member
    // shows nothing until the provider is invalidated and built again.
    container->invalidate(fiscalOrdersProvider);
    ASSERT_TRUE(test_support::waitUntil([&] {
      return value("order-details-row-fiscal") == c.text;
    })) << value("order-details-row-fiscal").toStdString();
    // An empty value alone could also come from a blank row, so the row itself is looked up and
    // must be gone.
    if (c.text.isEmpty()) {
      EXPECT_EQ(in(QStringLiteral("order-details-row-fiscal")), nullptr);
    }
    test_support::saveScreenshot(*navigator.window(),
                                 std::string("order_details_fiscal_") + c.name);
  }
}

TEST_F(OrderDetailsModalTest, AMonoblockWindowGetsTheWideFrame) {
  // The window takes its size before the dialog opens, so the width of 888 is the one chosen for
  // 1366 by 768.
  navigator.resize(1366, 768);
  answerDetails("[]");
  answerPayments();
  openDetails(pastInput());
  waitLoaded();
  EXPECT_EQ(details()->width(), 888);
  test_support::saveScreenshot(*navigator.window(), "order_details_monoblock");
}

}  // namespace
}  // namespace cashier
