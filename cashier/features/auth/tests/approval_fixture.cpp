/*
 * Drives the manager approval dialog for tests: a navigator window shows a home page, open() puts
 * the dialog over it, and helpers find its widgets by object name to tap keys and read its state.
 * SetUp() has to run before open(), and the helpers that tap or read the dialog need it open,
 * since they search inside modal().
 */
#include "cashier/features/auth/tests/approval_fixture.h"

#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QAbstractButton>
#include <QLabel>

#include "cashier/core/ui/modal_routes.h"
#include "cashier/features/auth/presentation/manager_approval_modal.h"
#include "ui_kit/app_theme.h"

namespace cashier {

ApprovalTest::ApprovalTest() : navigator(timers) {}

ApprovalTest::~ApprovalTest() = default;

void ApprovalTest::SetUp() {
  StaffTest::SetUp();
  ui_kit::AppTheme::light().applyTo(&navigator);
  navigator.setAutoFillBackground(true);
  navigator.resize(1024, 768);
  (void)navigator.push(pageRoute(new QWidget, QStringLiteral("home")));
  navigator.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&navigator));
}

void ApprovalTest::answerPin(const PosAnswer& answer) {
  // Clears the routes first, so that each case of a loop gets its own reply; a test's other routes
  // have to be set after this call.
  server.clearRoutes();
  server.route("POST", api("/employees/verify-pin")).answer(answer);
}

std::shared_ptr<test_support::TaskResult<std::optional<core::User>>> ApprovalTest::open(
    std::optional<std::string> permission) {
  // Starts the dialog without waiting for it; the result's done flag turns true once the dialog
  // has closed.
  return test_support::startTask(
      ManagerApprovalModal::open(navigator.top()->content(), container,
                                 {.title = QStringLiteral("Cancel the order"),
                                  .message = QStringLiteral("Order #42 will be cancelled"),
                                  .permission = std::move(permission)}));
}

QWidget* ApprovalTest::modal() {
  return navigator.findChild<QWidget*>(QStringLiteral("manager-approval-modal"));
}

QAbstractButton* ApprovalTest::key(const QString& name) {
  return modal()->findChild<QAbstractButton*>(QStringLiteral("numpad-key-") + name);
}

void ApprovalTest::type(const QString& digits) {
  // Each character picks a key by name, so "48" clicks numpad-key-4 and then numpad-key-8.
  for (const QChar d : digits) QTest::mouseClick(key(QString(d)), Qt::LeftButton);
}

int ApprovalTest::dots() {
  return modal()
      ->findChild<QWidget*>(QStringLiteral("approval-pin-dots"))
      ->property("filled")
      .toInt();
}

QString ApprovalTest::error() {
  auto* row = modal()->findChild<QWidget*>(QStringLiteral("approval-error-row"));
  // A hidden row means no error, whatever text its label still holds.
  if (row->isHidden()) return {};
  return modal()->findChild<QLabel*>(QStringLiteral("approval-error"))->text();
}

bool ApprovalTest::busy() {
  return !modal()->findChild<QWidget*>(QStringLiteral("approval-busy-row"))->isHidden();
}

QAbstractButton* ApprovalTest::cancel() {
  return modal()->findChild<QAbstractButton*>(QStringLiteral("approval-cancel"));
}

std::size_t ApprovalTest::pinChecks() const {
  return server.requests("POST", api("/employees/verify-pin")).size();
}

void ApprovalTest::typeAndSettle(const QString& pin) {
  type(pin);
  // Needs a full PIN: after fewer digits no check starts and the wait ends at once. A failed
  // assertion leaves only this helper, not the calling test.
  ASSERT_TRUE(test_support::waitUntil([&] { return !busy(); }));
}

}  // namespace cashier
