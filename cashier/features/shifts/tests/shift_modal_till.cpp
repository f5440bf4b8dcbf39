/*
 * Sets up the shell's till for the shift dialog suites and drives it as a user would, with clicks
 * on widgets found by object name. The options become provider overrides before the till is built;
 * openModal() and closeModal() then sign a user in and return the dialog once it has settled. The
 * lookup helpers accept a null root, while tapOn() reports it as a test failure.
 */
#include "cashier/features/shifts/tests/shift_modal_till.h"

#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
#include <QAbstractButton>
#include <QLabel>

#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/features/fiscal/providers/tax_integration_providers.h"
#include "cashier/features/print/providers/print_providers.h"
#include "cashier/features/shifts/presentation/close_shift_modal.h"
#include "cashier/features/shifts/presentation/open_shift_modal.h"
#include "test_support/quiet_loop.h"
#include "test_support/wait_until.h"

namespace cashier {

namespace {

ShellTillOptions tillOptions(const ShiftModalTillOptions& options,
                             const std::shared_ptr<test_support::FakePrintService>& printer) {
  ShellTillOptions till;
  till.overrides = options.overrides;
  till.window = options.window;
  till.demo = options.demo;
  till.multiTill = options.multiTill;
  till.branchSettings = options.branchSettings;
  // In demo mode the print service is not replaced, so `printer` records nothing there.
  if (!options.demo) {
    till.overrides.push_back(
        printServiceProvider.overrideWithValue(std::shared_ptr<PrintService>(printer)));
  }
  till.overrides.push_back(taxIntegrationEnabledProvider.overrideWithValue(options.taxIntegration));
  return till;
}

}  // namespace

QString shownText(QWidget* root, const char* key) {
  auto* label = root ? root->findChild<QLabel*>(QString::fromUtf8(key)) : nullptr;
  return label ? label->text() : QString();
}

// Visibility is taken relative to `root`, so a part counts as shown even when `root` itself is not
// on screen.
bool showsPart(QWidget* root, const char* key) {
  auto* part = root ? root->findChild<QWidget*>(QString::fromUtf8(key)) : nullptr;
  return part != nullptr && part->isVisibleTo(root);
}

void tapOn(QWidget* root, const char* key) {
  // A failed ASSERT leaves only this function; the calling test goes on unless it checks for the
  // failure itself.
  ASSERT_NE(root, nullptr) << key;
  auto* target = root->findChild<QWidget*>(QString::fromUtf8(key));
  ASSERT_NE(target, nullptr) << key;
  QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
  ShellTill::settle();
}

void typeKeys(QWidget* modal, const std::vector<const char*>& keys) {
  for (const char* key : keys) {
    // The joined name is a temporary that lives until the call returns, which is long enough for
    // the pointer passed.
    tapOn(modal, (std::string("numpad-key-") + key).c_str());
  }
}

// `printer` is declared before `till` in the class, so it already exists when tillOptions() hands
// it on. Swapping the two members would pass an unbuilt pointer.
ShiftModalTill::ShiftModalTill(Options options) : till(tillOptions(options, printer)) {}

ShiftModalTill::~ShiftModalTill() {
  // Nothing of a dialog's close may still be on its way when the till goes.
  test_support::waitUntilQuiet();
}

OpenShiftModal* ShiftModalTill::openModal(const core::User& user) {
  // Must come before the sign-in, which would otherwise not find an empty list of sessions and
  // might not offer the opening dialog.
  till.serveSessions({});
  till.signIn(user);
  if (!till.waitForDialog("OpenShiftModal")) return nullptr;
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  // Null when the top dialog is of another type, so callers check the result before using it.
  return dynamic_cast<OpenShiftModal*>(till.topDialog());
}

CloseShiftModal* ShiftModalTill::closeModal(const core::User& user, const core::Shift& shift) {
  till.enterWith(user, shift);
  till.tap("home-row-closeShift");
  if (!till.waitForDialog("CloseShiftModal")) return nullptr;
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  return dynamic_cast<CloseShiftModal*>(till.topDialog());
}

QString ShiftModalTill::barText() const {
  QWidget* bar = till.navigator.messageBars().current();
  auto* label = bar ? bar->findChild<QLabel*>(QStringLiteral("message-bar-text")) : nullptr;
  return label ? label->text() : QString();
}

QColor ShiftModalTill::barColor() const {
  QWidget* bar = till.navigator.messageBars().current();
  if (bar == nullptr) return {};
  // Samples the drawn bar 6 pixels from its left edge at half height; without a bar the colour
  // returned is invalid.
  return bar->grab().toImage().pixelColor(6, bar->height() / 2);
}

std::size_t ShiftModalTill::requests(const char* method, const char* path) const {
  // `path` starts with its own slash: "/sessions/last-closed" is counted as
  // "/api/v1/pos/sessions/last-closed".
  return till.server.requests(method, QStringLiteral("/api/v1/pos") + QLatin1String(path)).size();
}

}  // namespace cashier
