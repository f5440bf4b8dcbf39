// What the shell's till finds and taps on the screens and dialogs it shows,
// apart from its making and sign-in, so that neither compile holds the
// screens' headers and the providers' together.
#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
#include <QAbstractButton>
#include <QLabel>
#include <functional>
#include <optional>
#include <string_view>

#include "cashier/app/app_shell.h"
#include "cashier/app/shell/desktop_chrome.h"
#include "cashier/app/shell/mobile_shell.h"
#include "cashier/app/tests/shell_till.h"
#include "cashier/core/widgets/stand_in_screen.h"
#include "cashier/features/floor_plan/presentation/floor_plan_screen.h"
#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "core/enums/wire_enum.h"
#include "test_support/wait_until.h"

namespace cashier {

QString labelText(QWidget* widget, const char* name) {
  auto* label = widget ? widget->findChild<QLabel*>(QString::fromUtf8(name)) : nullptr;
  return label ? label->text() : QStringLiteral("<none>");
}

// On a working till the path is content, MobileShell, DesktopChrome, body. Any other content, such
// as the sign-in screen or the splash, is returned as it is. Null comes back when there is no
// content or when the mobile shell holds no desktop chrome.
QWidget* shownScreen(const AppShell& shell) {
  QWidget* content = shell.content();
  if (auto* mobile = qobject_cast<MobileShell*>(content)) {
    auto* chrome = qobject_cast<DesktopChrome*>(mobile->chrome());
    return chrome ? chrome->body() : nullptr;
  }
  return content;
}

QWidget* ShellTill::shown() const {
  return shownScreen(*shell);
}

// Empty when nothing is shown, so callers can compare it with a name without a null check.
QString ShellTill::shownName() const {
  return shown() ? shown()->objectName() : QString();
}

// Null when another kind of screen is shown. This and the two casts below let trigger() choose its
// path by the kind of screen.
StandInScreen* ShellTill::screen() const {
  return qobject_cast<StandInScreen*>(shown());
}

FloorPlanScreen* ShellTill::floorPlan() const {
  return qobject_cast<FloorPlanScreen*>(shown());
}

CashierTerminal* ShellTill::terminal() const {
  return qobject_cast<CashierTerminal*>(shown());
}

DesktopChrome* ShellTill::chrome() const {
  auto* mobile = mobileShell();
  return mobile ? qobject_cast<DesktopChrome*>(mobile->chrome()) : nullptr;
}

MobileShell* ShellTill::mobileShell() const {
  return qobject_cast<MobileShell*>(shell->content());
}

void ShellTill::tapTab(const char* name) {
  // Searched from the shell and not from shown(), since the tab bar lies outside the working
  // screen.
  auto* tab = shell->findChild<QWidget*>(QStringLiteral("mobile-tab-") + QString::fromUtf8(name));
  ASSERT_NE(tab, nullptr) << name;
  QTest::mouseClick(tab, Qt::LeftButton);
  settle();
}

// Looks inside the working screen alone: controls of the chrome around it are not found, and those
// of a dialog are for press().
void ShellTill::tap(const char* key) {
  QWidget* screenShown = shown();
  ASSERT_NE(screenShown, nullptr) << key;
  auto* target = screenShown->findChild<QWidget*>(QString::fromUtf8(key));
  ASSERT_NE(target, nullptr) << key << " on " << shownName().toStdString();
  QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
  settle();
}

// Asks whether the control exists under the working screen; one that is there but hidden counts
// too.
bool ShellTill::has(const char* key) const {
  QWidget* screenShown = shown();
  return screenShown != nullptr &&
         screenShown->findChild<QWidget*>(QString::fromUtf8(key)) != nullptr;
}

void ShellTill::trigger(const char* action, const QVariantList& args) {
  if (auto* shownTerminal = terminal()) {
    const auto& inputs = shownTerminal->inputs();
    // Compared as a view, since == between two C strings would compare their addresses.
    const std::string_view name(action);
    // A copy, so the callback stays alive even if it makes the shell replace the terminal that
    // holds it. An unknown name and an unset callback both give an empty function, which the
    // assertion below catches. Note that "onHome" runs onChangeOrderType.
    const std::function<void()> run = name == "onBack"         ? inputs.onBack
                                      : name == "onCloseShift" ? inputs.onCloseShift
                                      : name == "onSwitchUser" ? inputs.onSwitchUser
                                      : name == "onHome"       ? inputs.onChangeOrderType
                                                               : std::function<void()>();
    ASSERT_TRUE(run) << action << " on the terminal";
    run();
    settle();
    return;
  }
  if (auto* hall = floorPlan()) {
    // The hall's callbacks, as its table cards and buttons call them.
    const auto& inputs = hall->inputs();
    const std::string_view name(action);
    if (name == "onTableSelected") {
      // Checked before indexing: the first argument is passed as text and the next two as
      // integers, so {"t1", 2, 0} calls onTableSelected("t1", 2, 0, nullopt).
      ASSERT_GE(args.size(), 3);
      inputs.onTableSelected(args[0].toString().toStdString(), args[1].toLongLong(),
                             args[2].toLongLong(), std::nullopt);
    } else if (name == "onOrderType") {
      ASSERT_FALSE(args.isEmpty());
      // The type arrives as its wire text; a text that names no order type fails here, before the
      // optional is read.
      const auto type = core::enumFromWire<core::OrderType>(args[0].toString().toStdString());
      ASSERT_TRUE(type.has_value()) << args[0].toString().toStdString();
      inputs.onOrderType(*type);
    } else {
      const std::function<void()> run = name == "onBack"        ? inputs.onBack
                                        : name == "onSkipTable" ? inputs.onSkipTable
                                                                : std::function<void()>();
      ASSERT_TRUE(run) << action << " on the floor plan";
      run();
    }
    settle();
    return;
  }
  ASSERT_NE(screen(), nullptr);
  ASSERT_TRUE(screen()->trigger(QString::fromUtf8(action), args))
      << action << " on " << shownName().toStdString();
  settle();
}

// A page on top gives null, so the shell's own route is never taken for a dialog.
QWidget* ShellTill::topDialog() const {
  Route* top = navigator.top();
  return top && !top->isPage() ? top->content() : nullptr;
}

QString ShellTill::topDialogName() const {
  return topDialog() ? topDialog()->objectName() : QString();
}

// Returns false when the wait runs out and does not fail the test itself, so the caller has to
// check the result.
bool ShellTill::waitForDialog(const char* name) {
  return test_support::waitUntil([&] { return topDialogName() == QString::fromUtf8(name); });
}

// Does not wait for the dialog: one that opens after a request needs waitForDialog() first. The
// click may close it, so look the dialog up again afterwards.
void ShellTill::press(const char* name) {
  QWidget* dialog = topDialog();
  ASSERT_NE(dialog, nullptr);
  auto* button = dialog->findChild<QAbstractButton*>(QString::fromUtf8(name));
  ASSERT_NE(button, nullptr) << name << " on " << topDialogName().toStdString();
  QTest::mouseClick(button, Qt::LeftButton);
  settle();
}

}  // namespace cashier
