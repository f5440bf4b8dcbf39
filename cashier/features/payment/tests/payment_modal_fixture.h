#pragma once

// The payment dialog over the order engine's world: the POS-server double
// serving payments, the tax flag, the staff and the local fiscal service,
// the real clients and database, an open order and a themed navigator.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>

#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/route.h"
#include "cashier/features/payment/presentation/payment_modal.h"
#include "cashier/features/payment/providers/tax_integration_providers.h"
#include "cashier/features/pos/tests/order_engine_fixture.h"
#include "cashier/l10n/locale_notifier.h"
#include "core/models/product.h"
#include "local_db/dao/products_dao.h"
#include "local_db/database/app_database.h"
#include "test_support/json_instances.h"
#include "test_support/screenshot.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/pos_button.h"

namespace cashier {

/// What the dialog handed to its paid callback.
struct PaidCall {
  bool printReceipt = false;
  double paidTotal = 0;
  std::optional<FiscalReceiptResult> fiscalReceipt;
};

inline Json createdPayment(const PosRequest& request) {
  Json payment = request.json();
  payment["deviceId"] = "srv";
  return payment;
}

inline core::Product fiscalProduct(const std::string& id, const std::string& mxik,
                                   const std::string& packageCode) {
  core::Product p;
  p.id = id;
  p.deviceId = "srv";
  p.name = "Osh";
  p.price = 42500;
  p.categoryId = "c1";
  p.mxik = mxik;
  p.packageCode = packageCode;
  return p;
}

class PaymentModalTest : public OrderEngineTest {
 protected:
  void SetUp() override {
    OrderEngineTest::SetUp();
    ui_kit::AppTheme::light().applyTo(&navigator);
    navigator.setAutoFillBackground(true);
    navigator.resize(1280, 800);
    (void)navigator.push(pageRoute(new QWidget, QStringLiteral("terminal")));
    navigator.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&navigator));
    server.route("GET", api("/payments/order/o1")).answer(PosAnswer::json(200, Json::array()));
    acceptPayments();
    taxIntegration(false);
  }

  void TearDown() override {
    navigator.hide();
    while (!navigator.routes().empty()) navigator.removeRoute(navigator.routes().back());
    settle();
    OrderEngineTest::TearDown();
  }

  // Every POST of a payment is answered with the payment it sent.
  void acceptPayments() {
    server.route("POST", api("/payments")).handle([](const PosRequest& request) {
      return PosAnswer::json(201, createdPayment(request));
    });
  }
  void taxIntegration(bool on) {
    server.route("GET", api("/settings/tax-integration")).handle([on](const PosRequest&) {
      return PosAnswer::json(200, {{"taxIntegrationEnabled", on}});
    });
    container->invalidate(taxIntegrationEnabledProvider);
  }
  // The staff list of the server: waiters of these ids and names.
  void answerStaff(const std::vector<std::pair<std::string, std::string>>& staff) {
    Json list = Json::array();
    for (const auto& [id, name] : staff) {
      list.push_back({{"id", id},
                      {"deviceId", "srv"},
                      {"name", name},
                      {"role", "waiter"},
                      {"pin", "0000"},
                      {"isActive", true},
                      {"permissions", Json::array()},
                      {"createdAt", "2025-03-01T08:00:00.000Z"},
                      {"updatedAt", "2025-03-01T08:00:00.000Z"}});
    }
    server.route("GET", api("/employees")).answer(PosAnswer::json(200, list));
  }
  void fiscalSaleAnswers(PosAnswer answer) {
    server.route("POST", api("/local/fiscal/sale")).answer(std::move(answer));
  }
  static PosAnswer fiscalReceipt() {
    return PosAnswer::jsonText(
        200, R"({"fiscalSign":"FS-77","receiptSeq":"12","qrCodeUrl":"https://ofd.example/q/77",)"
             R"("dateTime":"2025-03-05 09:00:00","terminalId":"VK-1"})");
  }

  // An order of one line of 85 000 by product "p1" as the current order.
  void openOrder(double total = 85000, core::OrderSource source = core::OrderSource::own) {
    core::Order order = twoLineOrder();
    order.source = source;
    core::OrderItem line = pendingLine("l1");
    line.productId = "p1";
    line.productName = "Osh";
    line.unitPrice = total;
    line.quantity = 1;
    line.totalPrice = total;
    order.items = {line};
    order.total = total;
    open(order, 3);
    server.clearRequests();
  }
  void storeProducts(std::vector<core::Product> products) {
    db->productsDao().replaceAll(core::List<core::Product>(std::move(products))).get();
  }

  // Opens the dialog; the callback answers from `outcomes`, then `closed`.
  void showModal(double total = 85000,
                 std::optional<std::vector<SplitPerson>> persons = std::nullopt) {
    PaymentModalInput input;
    input.total = total;
    input.subtotal = total;
    input.splitPersons = std::move(persons);
    input.onPaid =
        [this](bool print, double paid,
               std::optional<FiscalReceiptResult> fiscal) -> QCoro::Task<PaymentCloseOutcome> {
      paidCalls.push_back({print, paid, std::move(fiscal)});
      PaymentCloseOutcome outcome = PaymentCloseOutcome::closed;
      if (!outcomes.empty()) {
        outcome = outcomes.front();
        outcomes.erase(outcomes.begin());
      }
      if (beforeAnswer) beforeAnswer();
      co_return outcome;
    };
    opened = test_support::startTask(
        PaymentModal::open(navigator.top()->content(), *container, std::move(input)));
    ASSERT_TRUE(test_support::waitUntil([&] { return modal() != nullptr; }));
  }

  // As the engine does when the server's copy grew meanwhile: the current
  // order's total becomes `total` before the first close is answered.
  void growsOnTheFirstClose(double total) {
    beforeAnswer = [this, total, grew = false]() mutable {
      if (grew) return;
      grew = true;
      core::Order grown = *current().order;
      grown.total = total;
      engine().setState(current().copyWith({.order = grown}));
    };
  }

  QWidget* modal() const { return navigator.findChild<QWidget*>(QStringLiteral("payment-modal")); }
  template <typename W = QWidget>
  W* part(const QString& key) const {
    return modal() ? modal()->findChild<W*>(key) : nullptr;
  }
  QString text(const char* key) const {
    auto* label = part<QLabel>(QString::fromLatin1(key));
    return label && label->isVisibleTo(modal()) ? label->text() : QString();
  }
  bool shown(const char* key) const {
    auto* w = part(QString::fromLatin1(key));
    return w && w->isVisibleTo(modal());
  }
  void tap(const QString& key) {
    auto* button = part<QAbstractButton>(key);
    ASSERT_NE(button, nullptr) << key.toStdString();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }
  void method(const char* name) { tap(QStringLiteral("payment-method-") + QLatin1String(name)); }
  // Clears the keypad and types `digits` on it.
  void type(const QString& digits) {
    for (int i = 0; i < 14; ++i) tap(QStringLiteral("numpad-key-backspace"));
    for (const QChar d : digits) tap(QStringLiteral("numpad-key-") + d);
  }
  // Takes the tender typed and waits until the dialog is idle again.
  void take() {
    tap(QStringLiteral("payment-take"));
    idle();
  }
  void idle() {
    settle();
    ASSERT_TRUE(test_support::waitUntil([&]() -> bool {
      auto* button = part<ui_kit::PosButton>(QStringLiteral("payment-take"));
      return button == nullptr || !button->options().loading;
    }));
    settle();
  }

  std::vector<PosRequest> posts() { return sent("POST", "/payments"); }
  std::vector<PosRequest> sales() { return sent("POST", "/local/fiscal/sale"); }

  Navigator navigator{timers};
  std::shared_ptr<test_support::TaskResult<bool>> opened;
  std::vector<PaidCall> paidCalls;
  std::vector<PaymentCloseOutcome> outcomes;
  std::function<void()> beforeAnswer;
};

}  // namespace cashier
