// One order of a table from the first tap on the menu to the terminal left
// after payment, driven through the screen's own buttons: the terminal opened
// with what the shell gives it, the real order engine, payment dialog and
// fiscal client, over a POS-server double that keeps what the till sent. Each
// stage says what went over the wire, what the floor plan and the printer
// were asked and what the screen shows then.

// First: the records before any Qt header eats the "slots" of a combo.
#include "core/models/product.h"
#include "local_db/dao/products_dao.h"
#include "local_db/dao/restaurant_tables_dao.h"
#include "local_db/dao/rooms_dao.h"
#include "local_db/dao/users_dao.h"

#include <qtestmouse.h>
#include <QCheckBox>
#include <QLabel>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cashier/core/db/db_future_await.h"
#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/features/pos/presentation/panels/product_grid.h"
#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"
#include "cashier/features/pos/presentation/terminal_menu_area.h"
#include "cashier/features/pos/tests/table_terminal_fixture.h"
#include "cashier/features/print/providers/print_providers.h"
#include "core/enums/wire_enum.h"
#include "local_db/database/app_database.h"
#include "test_support/fake_print_service.h"
#include "ui_kit/pos_button.h"

namespace cashier {
namespace {

using Lines = std::vector<std::string>;

QCoro::Task<> written(local_db::DbFuture<void> write) {
  co_await std::move(write);
}

core::Product dish(std::string id, std::string name, double price, std::string mxik) {
  core::Product p;
  p.id = std::move(id);
  p.deviceId = "srv";
  p.name = std::move(name);
  p.categoryId = "c1";
  p.price = price;
  p.mxik = std::move(mxik);
  p.packageCode = "1500";
  p.vatPercent = 12;
  return p;
}

core::Shift cashierShift() {
  core::Shift shift;
  shift.id = "s1";
  shift.deviceId = "srv";
  shift.userId = "w1";
  shift.status = core::ShiftStatus::open;
  shift.startTime = core::DateTime::utc(2025, 3, 5, 7, 0, 0);
  return shift;
}

// The till of cashier "w1" at table 4 of room "Zal", the tax integration
// on, two dishes in the menu cache, a recording printer. The server keeps
// the order as the till sends it and the payments posted for it.
class TerminalMainRoadTest : public TableTerminalTest {
 protected:
  void SetUp() override {
    TableTerminalTest::SetUp();
    finish(written(db->productsDao().replaceAll({dish("p1", "Osh", 45000, "10202001001000000"),
                                                 dish("p2", "Choy", 5000, "10202001002000000")})));
    // The floor plan and the staff as their syncs leave them in the local
    // database, for the names on the receipts.
    db->roomsDao().replaceAll(*rooms).get();
    db->restaurantTablesDao().upsert(tables->front()).get();
    db->run([](local_db::Session& session) {
        local_db::UsersDao::upsert(session, employeeWith("w1", core::UserRole::cashier, "Aziza"));
      }).get();
    employees = {employeeWith("w1", core::UserRole::cashier, "Aziza")};
    userPermissions = {};
    rebuild();
    container->read(currentShiftProvider.notifier()).setState(cashierShift());
    serve();
  }

  std::vector<Override> moreOverrides() override {
    return {printServiceProvider.overrideWith([this](Ref&) { return printer; })};
  }

  void serve() {
    server.route("GET", api("/orders")).handle([this](const PosRequest&) {
      Json items = Json::array();
      if (created && onServer.status != core::OrderStatus::completed) {
        items.push_back(onServer.toJson());
      }
      return PosAnswer::json(200, {{"items", items}});
    });
    server.route("POST", api("/orders")).handle([this](const PosRequest& request) {
      Json order = request.json();
      order["id"] = "o1";
      order["deviceId"] = "till-1";
      order["status"] = "draft";
      order["items"] = Json::array();
      order["total"] = 0;
      order["createdAt"] = "2025-03-05T09:00:00.000Z";
      order["updatedAt"] = "2025-03-05T09:00:00.000Z";
      onServer = core::Order::fromJson(order);
      created = true;
      return orderAnswer(onServer, version = 1);
    });
    server.route("GET", api("/orders/o1")).handle([this](const PosRequest&) {
      return orderAnswer(onServer, version);
    });
    server.route("PATCH", api("/orders/o1/items")).handle([this](const PosRequest& request) {
      Json order = onServer.toJson();
      order["items"] = request.json().value("items", Json::array());
      double total = 0;
      for (const auto& line : order["items"]) total += line.value("totalPrice", 0.0);
      order["total"] = total;
      order["subtotal"] = total;
      onServer = core::Order::fromJson(order);
      return orderAnswer(onServer, ++version);
    });
    server.route("PATCH", api("/orders/o1/status")).handle([this](const PosRequest& request) {
      onServer.status = core::enumFromWire<core::OrderStatus>(
                            request.json().value("status", std::string("draft")))
                            .value_or(core::OrderStatus::draft);
      return orderAnswer(onServer, ++version);
    });
    server.route("POST", api("/orders/o1/fire")).handle([this](const PosRequest&) {
      std::vector<core::OrderItem> fired = onServer.items.items();
      for (auto& line : fired) line.firedQuantity = line.quantity;
      onServer.items = std::move(fired);
      return orderAnswer(onServer, ++version);
    });
    server.route("GET", api("/payments/order/o1")).handle([this](const PosRequest&) {
      return PosAnswer::json(200, payments);
    });
    server.route("POST", api("/payments")).handle([this](const PosRequest& request) {
      Json payment = request.json();
      payment["deviceId"] = "srv";
      payments.push_back(payment);
      return PosAnswer::json(201, payment);
    });
    server.route("GET", api("/settings/tax-integration"))
        .answer(PosAnswer::json(200, {{"taxIntegrationEnabled", true}}));
    server.route("GET", api("/local/fiscal/status"))
        .answer(PosAnswer::json(200, {{"localVkSerial", "VK-SERIAL-9"}}));
    server.route("POST", api("/local/fiscal/sale"))
        .answer(PosAnswer::json(200, {{"fiscalSign", "FS-77"},
                                      {"receiptSeq", "12"},
                                      {"qrCodeUrl", "https://ofd.example/q/77"},
                                      {"dateTime", "2025-03-05 09:10:00"},
                                      {"terminalId", "VK-1"}}));
    // The shift as the server counts it after the sale.
    core::Shift counted = cashierShift();
    counted.shiftNumber = "S-7";
    server.route("GET", api("/sessions/active"))
        .answer(PosAnswer::json(200, Json::array({counted.toJson()})));
  }

  void tapCard(const std::string& productId) {
    ProductGrid* grid = terminal->menuArea()->productGrid();
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
      if (grid->productAt(row).id != productId) continue;
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cardRect(row).center());
      settle();
      return;
    }
    ADD_FAILURE() << "no card of " << productId;
  }
  void click(QWidget* button) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    settle();
  }
  template <typename W = QWidget>
  W* visible(const QString& name) const {
    for (W* w : navigator->findChildren<W*>(name)) {
      if (w->isVisibleTo(navigator.get())) return w;
    }
    return nullptr;
  }
  void tap(const QString& name) {
    ASSERT_TRUE(test_support::waitUntil([&] { return visible(name) != nullptr; }))
        << name.toStdString();
    click(visible(name));
  }

  // The requests since the last look, one line each; the lists the screens
  // keep fresh by themselves are left out.
  Lines wire() {
    Lines out;
    for (const PosRequest& r : server.requests()) {
      const std::string path = r.path.mid(api("").size()).toStdString();
      if (r.method == "GET" && (path == "/orders" || path == "/employees")) continue;
      std::string line = r.method.toStdString() + " " + path;
      if (path == "/orders" && r.method == "POST") {
        const Json body = r.json();
        line += " table " + body.value("tableId", std::string("-")) + " guests " +
                std::to_string(body.value("guestCount", 0));
      } else if (r.method == "PATCH" && path.ends_with("/status")) {
        line += " " + r.json().value("status", std::string());
      } else if (path == "/payments") {
        const Json body = r.json();
        line += " " + body.value("method", std::string()) + " " +
                std::to_string(static_cast<int64_t>(body.value("amount", 0.0)));
        const std::string key = r.header("Idempotency-Key").toStdString();
        line += !key.empty() && key == body.value("id", std::string()) ? " keyed" : " unkeyed";
      } else if (path == "/local/fiscal/sale") {
        line += " " + std::to_string(r.json().value("items", Json::array()).size()) + " lines";
      }
      out.push_back(line);
    }
    server.clearRequests();
    return out;
  }

  // What the printer and then the floor plan were asked since the last look.
  Lines calls() {
    Lines out;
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
      std::string line = "receipt " + r.order.id + " at " + r.placeName.value_or("-") +
                         " cashier " + r.cashierName.value_or("-") + " waiter " +
                         r.waiterName.value_or("-") + " " + std::to_string(r.payments.size()) +
                         " payment " + r.fiscalSign.value_or("-") + " " +
                         r.fiscalReceiptSeq.value_or("-") + " " + r.fiscalTerminalId.value_or("-") +
                         " " + r.fiscalVkSerial.value_or("-") + " " +
                         r.fiscalDateTime.value_or("-") + " " + r.fiscalQrUrl.value_or("-");
      for (const auto& [key, e] : r.productFiscalLookup) {
        line += " | " + key + " " + e.mxik.value_or("-") + " " + e.measure + " " +
                std::to_string(e.vatPercent);
      }
      out.push_back(line);
    }
    receiptsSeen = printer->receipts.size();
    const Lines tables = fakeFloorPlan->lines();
    for (size_t i = tablesSeen; i < tables.size(); ++i) out.push_back("table " + tables[i]);
    tablesSeen = tables.size();
    return out;
  }

  // The screen: the dialog on top (or the terminal, or "left" once it asked
  // to go back), the lines of the bill, the footer's two buttons and the
  // message bar.
  std::string screen() {
    if (backs > 0) return "left";
    std::string out = "terminal";
    for (const char* dialog : {"payment-modal", "paid-modal"}) {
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

  std::shared_ptr<test_support::FakePrintService> printer =
      std::make_shared<test_support::FakePrintService>();
  core::Order onServer;
  bool created = false;
  int64_t version = 1;
  Json payments = Json::array();
  size_t tablesSeen = 0;
  size_t preChecksSeen = 0;
  size_t receiptsSeen = 0;
};

struct Stage {
  const char* name;
  std::function<void()> act;
  Lines wire;
  Lines calls;
  std::string screen;
};

TEST_F(TerminalMainRoadTest, ATableOrderGoesFromTheFirstTapToTheFloorItCameFrom) {
  // As the shell opens it for a table picked on the floor plan.
  CashierTerminal::Inputs inputs;
  inputs.user = employees[0];
  inputs.currentShift = cashierShift();
  inputs.tableId = "t1";
  inputs.tableNumber = 4;
  inputs.guests = 2;
  showAtTable(1280, {}, inputs);
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return terminal->menuArea()->productGrid()->model()->rowCount() == 2; }));
  (void)wire();

  const std::vector<Stage> stages = {
      {"the first dish",
       [&] {
         tapCard("p1");
         ASSERT_TRUE(test_support::waitUntil([&] { return current().order.has_value(); }));
       },
       {"POST /orders table t1 guests 2"},
       {"table t1 occupied o1 2"},
       "terminal {GUEST 1, Osh, GUEST 2, Takeaway} Save / Bill"},
      {"the second dish",
       [&] { tapCard("p2"); },
       {},
       {},
       "terminal {GUEST 1, Osh, Choy, GUEST 2, Takeaway} Save / Bill"},
      {"Save",
       [&] { click(terminal->receiptColumn()->leftButton()); },
       {"POST /orders/o1/lock", "PATCH /orders/o1/items", "PATCH /orders/o1/status confirmed",
        "POST /orders/o1/fire"},
       {},
       "terminal {GUEST 1, Osh, Choy, GUEST 2, Takeaway} Saved (off) / Bill \"Sent to kitchen\""},
      {"Bill",
       [&] { click(terminal->receiptColumn()->mainButton()); },
       {"PATCH /orders/o1/status paymentWaiting"},
       {"pre-check o1 by w1 at Zal -> Stol 4 cashier Aziza waiter - total 50000"},
       "terminal {GUEST 1, Osh, Choy, GUEST 2, Takeaway} Reopen / Pay \"Bill printed\""},
      {"Pay",
       [&] {
         click(terminal->receiptColumn()->mainButton());
         ASSERT_TRUE(test_support::waitUntil(
             [&] { return visible(QStringLiteral("payment-modal")) != nullptr; }));
       },
       {},
       {},
       "payment-modal"},
      {"cash, taken",
       [&] {
         tap(QStringLiteral("payment-method-cash"));
         tap(QStringLiteral("payment-take"));
         ASSERT_TRUE(test_support::waitUntil(
             [&] { return visible(QStringLiteral("paid-modal")) != nullptr; }));
         EXPECT_FALSE(current().order.has_value()) << "the till is cleared";
         EXPECT_EQ(container->read(currentShiftProvider)->shiftNumber, "S-7") << "refreshed";
       },
       {"GET /settings/tax-integration", "POST /local/fiscal/sale 2 lines",
        "POST /payments cash 50000 keyed", "PATCH /orders/o1/status completed",
        "DELETE /orders/o1/lock", "GET /payments/order/o1", "GET /local/fiscal/status",
        "GET /sessions/active"},
       {"receipt o1 at Zal -> Stol 4 cashier Aziza waiter - 1 payment FS-77 12 VK-1 VK-SERIAL-9 "
        "2025-03-05 09:10:00 "
        "https://ofd.example/q/77 | p1 10202001001000000 dona 12 | p2 10202001002000000 dona 12",
        "table t1 free clear clear"},
       "paid-modal [receipt sent to printer]"},
      {"the paid panel closed",
       [&] {
         tap(QStringLiteral("paid-close"));
         ASSERT_TRUE(test_support::waitUntil([&] { return backs > 0; }));
       },
       {},
       {},
       "left"},
  };
  for (const Stage& stage : stages) {
    SCOPED_TRACE(stage.name);
    stage.act();
    settle();
    EXPECT_EQ(wire(), stage.wire);
    EXPECT_EQ(calls(), stage.calls);
    EXPECT_EQ(screen(), stage.screen);
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(backs, 1) << "back once, to where the terminal was opened from";
  EXPECT_EQ(onServer.status, core::OrderStatus::completed);
}

}  // namespace
}  // namespace cashier
