/*
 * Finds the restriction screen's widgets by object name in the shell's current content, so that
 * screen must be showing when a helper is called.
 */
#include "cashier/app/tests/shell_sign_in_parts.h"

#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
#include <QAbstractButton>

#include "cashier/app/app_shell.h"
#include "cashier/app/tests/shell_till.h"

namespace cashier {

using core::UserRole;

QString restrictionTitle(ShellTill& till) {
  return labelText(till.shell->content(), "shift-restriction-title");
}

core::User administrator() {
  core::User admin = employee("a1", UserRole::admin);
  admin.name = "Zarina";
  admin.pin = "9034";
  return admin;
}

void pressRestriction(ShellTill& till, const char* button) {
  auto* found = till.shell->content()->findChild<QAbstractButton*>(QString::fromUtf8(button));
  // A failed ASSERT returns from this helper only; the calling test carries on with the failure
  // recorded.
  ASSERT_NE(found, nullptr) << button;
  QTest::mouseClick(found, Qt::LeftButton);
  till.settle();
}

}  // namespace cashier
