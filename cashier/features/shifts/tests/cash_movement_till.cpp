/*
 * Opens the cash movements screen in a till on the server double and gives suites the steps to
 * drive it. The constructor sets the server's answers, signs in and goes to the screen from home;
 * the waits then poll the requests counted by the server and the page that is visible. Widgets are
 * found by object name, and text and clicks go through them as a user's would. A suite must wait
 * for the list before it reads the screen or opens the dialog.
 */
#include "cashier/features/shifts/tests/cash_movement_till.h"

#include <utility>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "cashier/core/ui/navigator.h"
#include "cashier/features/shifts/presentation/cash_movements_screen.h"
#include "cashier/features/shifts/presentation/record_cash_movement_modal.h"
#include "test_support/pos_server_double.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"

namespace cashier {

using test_support::PosAnswer;

// A const at namespace scope is private to its source file unless it was declared extern before,
// so this definition and the next need the header's declarations to be visible here.
const char* const kCashMovementTypes =
    R"([{"id":"in","name":"Naqd qo'shish","operation":"DEPOSIT"},)"
    R"({"id":"out","name":"Xarajat","operation":"WITHDRAWAL"},)"
    R"({"id":"old","name":"Eski tur","operation":"WITHDRAWAL","isActive":false}])";
const char* const kRecordedMovement =
    R"({"id":"m9","cashierSessionId":"s1","movementTypeId":"in","operation":"DEPOSIT",)"
    R"("amount":5000,"occurredAt":"2025-05-03T12:00:00"})";

// The recording permission is always present, so a caller names only what the cashier may do
// besides.
core::User mover(std::vector<std::string> more) {
  std::vector<std::string> permissions{"finance.cash_movement.create"};
  permissions.insert(permissions.end(), more.begin(), more.end());
  return employee("u1", core::UserRole::cashier, std::move(permissions));
}

// Gives an empty string for a null root or a missing label, which lets a wait poll it early.
QString textOf(QWidget* root, const char* key) {
  auto* label = root ? root->findChild<QLabel*>(QString::fromUtf8(key)) : nullptr;
  return label ? label->text() : QString();
}

QString amountOf(QWidget* root, const char* card) {
  QWidget* found = root->findChild<QWidget*>(QString::fromUtf8(card));
  return textOf(found, "amount");
}

// A failed ASSERT ends this helper but not the calling test.
void tap(QWidget* root, const char* key) {
  auto* button = root->findChild<QAbstractButton*>(QString::fromUtf8(key));
  ASSERT_NE(button, nullptr) << key;
  ASSERT_TRUE(button->isEnabled()) << key;
  QTest::mouseClick(button, Qt::LeftButton);
}

void choose(QWidget* modal, int index) {
  auto* picker = modal->findChild<QComboBox*>(QStringLiteral("cash_movement_type_picker"));
  ASSERT_NE(picker, nullptr);
  picker->setCurrentIndex(index);
}

// Typed as key events, so the field's own filtering applies.
void typeAmount(QWidget* modal, const QString& keys) {
  auto* amount = modal->findChild<QLineEdit*>(QStringLiteral("cash_movement_amount"));
  ASSERT_NE(amount, nullptr);
  amount->clear();
  QTest::keyClicks(amount, keys);
}

// Answers first, then the look, the sign-in with an open shift, and last the tap on the home
// button: the screen loads when it opens and must find its answers ready. The load may still be
// running on return.
MovementsTill::MovementsTill(std::string movements, core::User user, int status) {
  list(std::move(movements), status);
  till.route("GET", "/cash-movement-types").answer(PosAnswer::jsonText(200, kCashMovementTypes));
  // The till's look, which the root application gives every screen.
  ui_kit::AppTheme::light().applyTo(&till.navigator);
  till.enterWith(user, openShift("s1", "u1"));
  till.tap("homeCashMovement");
}

void MovementsTill::list(std::string movements, int status) {
  till.route("GET", "/cash-movements/session/s1")
      .answer(PosAnswer::jsonText(status, std::move(movements)));
}

CashMovementsScreen* MovementsTill::screen() const {
  return till.navigator.findChild<CashMovementsScreen*>();
}

// Looks the screen up anew and is false before it exists or while the page is hidden.
bool MovementsTill::shows(const char* key) const {
  auto* found = screen() ? screen()->findChild<QWidget*>(QString::fromUtf8(key)) : nullptr;
  return found != nullptr && found->isVisible();
}

std::size_t MovementsTill::listed() const {
  return till.server.requests("GET", QStringLiteral("/api/v1/pos/cash-movements/session/s1"))
      .size();
}

bool MovementsTill::reloadsAfter(const std::function<void()>& act) {
  // Taken before `act`, so that a request it sends at once still raises the count.
  const std::size_t before = listed();
  act();
  return test_support::waitUntil([&] { return listed() > before; }) && waitForList();
}

bool MovementsTill::waitForList() {
  // An error page does not end this wait, so a failed load returns false after the timeout.
  return test_support::waitUntil(
      [&] { return shows("cash_movement_list") || shows("cash_movement_empty"); });
}

RecordCashMovementModal* MovementsTill::openModal() {
  tap(screen(), "cash_movement_add");
  if (!till.waitForDialog("record-cash-movement-modal")) return nullptr;
  auto* modal = static_cast<RecordCashMovementModal*>(till.topDialog());
  // The picker exists only after the types have been answered. If it never comes, the test is
  // marked failed but the dialog is still returned; null means that no dialog opened.
  EXPECT_TRUE(test_support::waitUntil([&] {
    return modal->findChild<QComboBox*>(QStringLiteral("cash_movement_type_picker")) != nullptr;
  }));
  return modal;
}

}  // namespace cashier
