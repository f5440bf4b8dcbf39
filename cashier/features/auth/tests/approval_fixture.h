#pragma once

// The manager approval dialog in a themed window with a navigator over the
// POS-server double, in one language.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include <QString>

#include "cashier/core/ui/navigator.h"
#include "cashier/features/auth/tests/staff_fixture.h"
#include "core/models/user.h"
#include "test_support/task_result.h"

class QAbstractButton;
class QWidget;

namespace cashier {

/// The permission the dialog's tests ask for.
constexpr const char* kDelete = "orders.orders.delete";

class ApprovalTest : public StaffTest {
 protected:
  ApprovalTest();
  ~ApprovalTest() override;
  void SetUp() override;

  void answerPin(const PosAnswer& answer);
  void answerUser(const EmployeeRow& user) { answerPin(userAnswer(user)); }

  // Opens the dialog over the home page, asking for `permission`.
  std::shared_ptr<test_support::TaskResult<std::optional<core::User>>> open(
      std::optional<std::string> permission);

  QWidget* modal();
  QAbstractButton* key(const QString& name);
  void type(const QString& digits);
  int dots();
  QString error();
  bool busy();
  QAbstractButton* cancel();
  std::size_t pinChecks() const;
  // Types a PIN and waits for the server's answer to be shown.
  void typeAndSettle(const QString& pin);

  Navigator navigator;
};

}  // namespace cashier
