#include "cashier/features/payment/tests/payment_modal_fixture.h"

#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>

#include <QListView>

namespace cashier {

core::Product fiscalProduct(const std::string& id, const std::string& mxik,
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

void PaymentModalTest::SetUp() {
  OrderEngineTest::SetUp();
  ui_kit::AppTheme::light().applyTo(&navigator);
  navigator.setAutoFillBackground(true);
  navigator.resize(1280, 800);
  (void)navigator.push(pageRoute(new QWidget, QStringLiteral("terminal")));
  navigator.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&navigator));
  server.route("GET", api("/payments/order/o1")).answer(PosAnswer::jsonText(200, "[]"));
  acceptPayments();
  taxIntegration(false);
}

void PaymentModalTest::TearDown() {
  navigator.hide();
  while (!navigator.routes().empty()) navigator.removeRoute(navigator.routes().back());
  settle();
  OrderEngineTest::TearDown();
}

void PaymentModalTest::acceptPayments() {
  server.route("POST", api("/payments")).handle(&createdPaymentAnswer);
}

void PaymentModalTest::taxIntegration(bool on) {
  server.route("GET", api("/settings/tax-integration"))
      .handle([answer = taxIntegrationAnswer(on)](const PosRequest&) { return answer; });
  container->invalidate(taxIntegrationEnabledProvider);
}

void PaymentModalTest::answerStaff(const std::vector<std::pair<std::string, std::string>>& staff) {
  server.route("GET", api("/employees")).answer(waitersAnswer(staff));
}

void PaymentModalTest::fiscalSaleAnswers(PosAnswer answer) {
  server.route("POST", api("/local/fiscal/sale")).answer(std::move(answer));
}

PosAnswer PaymentModalTest::fiscalReceipt() {
  return PosAnswer::jsonText(
      200, R"({"fiscalSign":"FS-77","receiptSeq":"12","qrCodeUrl":"https://ofd.example/q/77",)"
           R"("dateTime":"2025-03-05 09:00:00","terminalId":"VK-1"})");
}

void PaymentModalTest::openOrder(double total, core::OrderSource source) {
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

void PaymentModalTest::storeProducts(std::vector<core::Product> products) {
  cashier::storeProducts(*db, std::move(products));
}

void PaymentModalTest::showModal(double total, std::optional<std::vector<SplitPerson>> persons) {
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

void PaymentModalTest::growsOnTheFirstClose(double total) {
  beforeAnswer = [this, total, grew = false]() mutable {
    if (grew) return;
    grew = true;
    core::Order grown = *current().order;
    grown.total = total;
    engine().setState(current().copyWith({.order = grown}));
  };
}

QWidget* PaymentModalTest::modal() const {
  return navigator.findChild<QWidget*>(QStringLiteral("payment-modal"));
}

QString PaymentModalTest::text(const char* key) const {
  auto* label = part<QLabel>(QString::fromLatin1(key));
  return label && label->isVisibleTo(modal()) ? label->text() : QString();
}

bool PaymentModalTest::shown(const char* key) const {
  auto* w = part(QString::fromLatin1(key));
  return w && w->isVisibleTo(modal());
}

void PaymentModalTest::tap(const QString& key) {
  auto* button = part<QAbstractButton>(key);
  ASSERT_NE(button, nullptr) << key.toStdString();
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

void PaymentModalTest::pickEmployeeDebtor(const char* name) {
  tap(QStringLiteral("payment-debtor-employee"));
  const auto list = [&] {
    return navigator.findChild<QListView*>(QStringLiteral("employee-debtor-list"));
  };
  const auto row = [&]() -> int {
    QListView* view = list();
    if (view == nullptr || !view->isVisible()) return -1;
    for (int i = 0; i < view->model()->rowCount(); ++i) {
      if (view->model()->index(i, 0).data().toString() == QString::fromUtf8(name)) return i;
    }
    return -1;
  };
  ASSERT_TRUE(test_support::waitUntil([&] { return row() >= 0; })) << name;
  QListView* view = list();
  const QRect box = view->visualRect(view->model()->index(row(), 0));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.center());
  ASSERT_TRUE(test_support::waitUntil([&] { return list() == nullptr; }));
}

void PaymentModalTest::method(const char* name) {
  tap(QStringLiteral("payment-method-") + QLatin1String(name));
}

void PaymentModalTest::type(const QString& digits) {
  for (int i = 0; i < 14; ++i) tap(QStringLiteral("numpad-key-backspace"));
  for (const QChar d : digits) tap(QStringLiteral("numpad-key-") + d);
}

void PaymentModalTest::press(const QString& key) {
  // What earlier steps set going (the staff list of a debt) ends first, so
  // that a change after the press is the press's own.
  settle();
  const QStringList before = looks();
  tap(key);
  ASSERT_TRUE(test_support::waitUntil([&] {
    if (opened->done) return true;
    auto* take = part<ui_kit::PosButton>(QStringLiteral("payment-take"));
    return !(take && take->options().loading) && looks() != before;
  })) << key.toStdString()
      << " changed nothing on the dialog";
}

void PaymentModalTest::take() {
  press(QStringLiteral("payment-take"));
}

QStringList PaymentModalTest::looks() const {
  QStringList seen;
  if (modal() == nullptr) return seen;
  for (auto* label : modal()->findChildren<QLabel*>()) {
    if (label->isVisibleTo(modal())) seen << label->objectName() + u':' + label->text();
  }
  for (auto* button : modal()->findChildren<ui_kit::PosButton*>()) {
    if (button->isVisibleTo(modal())) seen << button->objectName();
  }
  return seen;
}

std::vector<PosRequest> PaymentModalTest::posts() {
  return sent("POST", "/payments");
}

std::vector<PosRequest> PaymentModalTest::sales() {
  return sent("POST", "/local/fiscal/sale");
}

}  // namespace cashier
