/*
 * Opens the payment dialog, drives it with mouse clicks and reads back what it shows. showModal()
 * starts it with a callback that records each close and answers from a queue; the other helpers
 * find widgets by object name under modal(). method(), type() and press() are built on tap(), and
 * take() on press(), which also waits for the dialog to react. The ASSERTs in these helpers end
 * the helper alone, so the calling test runs on after a failure.
 */
#include "cashier/features/payment/tests/payment_modal_fixture.h"

#include <QtTest/qtestmouse.h>

#include <QListView>

namespace cashier {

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
    // Outcomes are used up from the front: with {failed} queued the first close fails and the
    // second is answered `closed`.
    if (!outcomes.empty()) {
      outcome = outcomes.front();
      outcomes.erase(outcomes.begin());
    }
    // Runs on every close, after the call is recorded and before its outcome is returned.
    if (beforeAnswer) beforeAnswer();
    co_return outcome;
  };
  opened = test_support::startTask(
      PaymentModal::open(navigator.top()->content(), *container, std::move(input)));
  ASSERT_TRUE(test_support::waitUntil([&] { return modal() != nullptr; }));
}

QWidget* PaymentModalTest::modal() const {
  return navigator.findChild<QWidget*>(QStringLiteral("payment-modal"));
}

QString PaymentModalTest::text(const char* key) const {
  auto* label = part<QLabel>(QString::fromLatin1(key));
  // Visibility is judged relative to the dialog, so a label hidden inside it reads as empty, just
  // like one that does not exist.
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
  // Gives -1 while the list is absent, hidden or still without the name, so it can be polled; of
  // equal names the first row wins.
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
  // The click goes to the viewport, because item views take mouse events there and visualRect() is
  // in its coordinates.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.center());
  ASSERT_TRUE(test_support::waitUntil([&] { return list() == nullptr; }));
}

void PaymentModalTest::method(const char* name) {
  tap(QStringLiteral("payment-method-") + QLatin1String(name));
}

void PaymentModalTest::type(const QString& digits) {
  // Fourteen backspaces clear up to fourteen characters; with empty `digits` the keypad is left
  // empty.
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
    // Checked first, since a finished dialog may have no button or changed label left to judge by.
    if (opened->done) return true;
    auto* take = part<ui_kit::PosButton>(QStringLiteral("payment-take"));
    // A press that leaves the dialog looking the same runs into the timeout, so a refusal repeated
    // with the very same line on show cannot be waited for this way.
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
    // Buttons count by name only: one that appears or goes is a change, a new caption on it is
    // not.
    if (button->isVisibleTo(modal())) seen << button->objectName();
  }
  return seen;
}

}  // namespace cashier
