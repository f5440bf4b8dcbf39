/*
 * Builds a till around the stress dialog and gives the tests their taps, fills and reads of its
 * widgets by object name. The constructor makes a container with virtual time, preferences in a
 * temporary folder and neither an API nor a WebSocket client. It then saves the printer if there
 * is one, shows the navigator and opens the dialog over a page. The printer must be in place
 * before the dialog opens, because the dialog's content depends on whether a print path exists.
 */
#include "cashier/features/print/tests/print_stress_till.h"

#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/features/print/presentation/print_stress_test_dialog.h"
#include "cashier/features/print/providers/print_providers.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/quiet_loop.h"
#include "test_support/task_result.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"

namespace cashier::print_test {

// A missing label and an empty one give the same result, so a check for empty text does not prove
// that the label exists.
QString textOf(QWidget* root, const char* key) {
  auto* label = root->findChild<QLabel*>(QString::fromUtf8(key));
  return label != nullptr ? label->text() : QString();
}

// The ASSERT leaves only this helper: the test is marked as failed but goes on with its next line.
// The same holds for the other void helpers.
void tap(QWidget* root, const char* key) {
  auto* button = root->findChild<QWidget*>(QString::fromUtf8(key));
  ASSERT_NE(button, nullptr) << key;
  QTest::mouseClick(button, Qt::LeftButton);
}

// Replaces the whole text at once. Qt emits textChanged for this but not textEdited, so a handler
// on the latter would not run.
void fill(QWidget* root, const char* key, const QString& text) {
  auto* edit = root->findChild<QLineEdit*>(QString::fromUtf8(key));
  ASSERT_NE(edit, nullptr) << key;
  edit->setText(text);
}

void showTiles(QWidget* dialog) {
  auto* scroll = dialog->findChild<QScrollArea*>(QStringLiteral("stress_scroll"));
  ASSERT_NE(scroll, nullptr);
  scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
}

// Members are initialised in the order the header declares them: dir and clock come first because
// the preferences and the timers are made from them, and the timers come before the container and
// the navigator that take them.
StressTill::StressTill(std::optional<printing::PrinterConfig> printer)
    : timers(std::make_shared<FakeTimerFactory>(clock)),
      preferences(std::make_shared<Preferences>(std::make_shared<CrashSafePrefsStore>(
          [folder = dir.path()] { return std::filesystem::path(folder); }))),
      container(std::make_unique<ProviderContainer>(std::vector<Override>{
          preferencesProvider.overrideWithValue(preferences),
          timerFactoryProvider.overrideWithValue(std::shared_ptr<TimerFactory>(timers)),
          apiClientProvider.overrideWithValue(std::shared_ptr<ApiClient>()),
          wsClientProvider.overrideWith([](Ref&) { return std::shared_ptr<WsClient>(); }),
      })),
      navigator(timers) {
  if (printer) {
    const LocalPrinterStore store = container->read(localPrinterStoreProvider);
    auto saving = test_support::startTask(store.save(*printer));
    EXPECT_TRUE(test_support::waitUntil([&] { return saving->done; }));
    // Makes the next read load the config again, so that it sees the printer just saved.
    container->invalidate(localPrinterConfigProvider);
    // The dispatcher appears only some turns after the save. Opening the dialog before that could
    // find no print path.
    EXPECT_TRUE(test_support::waitUntil(
        [&] { return container->read(localPrintDispatcherProvider) != nullptr; }));
  }
  ui_kit::AppTheme::light().applyTo(&navigator);
  navigator.resize(1366, 768);
  (void)navigator.push(pageRoute(new QWidget, QStringLiteral("settings")));
  navigator.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&navigator));
  showCashierPrintStressTestDialog(navigator.top()->content(), *container);
  // The dialog is looked up by type under the navigator. If it never appears the expectation fails
  // and wrapper stays null.
  EXPECT_TRUE(test_support::waitUntil([&] {
    wrapper = navigator.findChild<CashierPrintStressTestDialog*>();
    return wrapper != nullptr;
  }));
  // Lets the opening animation end, so that taps and screenshots meet a settled dialog.
  test_support::waitUntilQuiet(test_support::Animations::awaited);
}

// Defined here because the header only declares ProviderContainer, and the unique_ptr needs the
// complete type to delete it.
StressTill::~StressTill() = default;

}  // namespace cashier::print_test
