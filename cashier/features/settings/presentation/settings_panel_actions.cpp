/*
 * Runs the import and export of the settings file as coroutines on behalf of a side panel. Both
 * build their file access from providers, wait for it, turn exceptions into a message and show the
 * outcome on the panel. The panel may close during a wait, so its guard is tested after each one
 * before the panel is used again. Import ends by handing the record to the settings holder; export
 * starts from the stored record.
 */
#include "cashier/features/settings/presentation/settings_panel_actions.h"

#include <memory>
#include <optional>
#include <utility>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/core/widgets/confirm_dialog.h"
#include "cashier/core/widgets/side_panel_frame.h"
#include "cashier/features/settings/data/pos_settings_io.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/settings/providers/settings_file_dialogs_provider.h"
#include "cashier/l10n/settings/settings_file_texts.h"

namespace cashier {

namespace texts = settingsFileTexts;

namespace {

QString uz(const char* text) {
  return QString::fromUtf8(text);
}

PosSettingsIo settingsIo(QWidget* panel, Consumer& consumer) {
  const std::shared_ptr<TimerFactory> timers = consumer.read(timerFactoryProvider);
  return PosSettingsIo(consumer.read(settingsFileDialogsProvider)(panel->window()),
                       timers->clock());
}

}  // namespace

PosSettings storedPosSettings(const QWidget* widget) {
  PosSettingsScope* scope = PosSettingsScope::nearest(widget);
  if (scope == nullptr || scope->state().stored() == nullptr) return {};
  return *scope->state().stored();
}

double settingsWindowWidth(const QWidget* widget) {
  // The holder's size is preferred; without a holder, or before its window has a known size, the
  // widget's own window is measured.
  const PosSettingsScope* scope = PosSettingsScope::nearest(widget);
  if (scope != nullptr && scope->windowSize()) return scope->windowSize()->width();
  return widget->window()->width();
}

QCoro::Task<> importSettingsFile(SidePanelFrame* panel, Consumer& consumer, SettingsFileTones tones,
                                 PaymentFlagCheck flagAllowed) {
  const LifetimeGuard shown = screenGuard(panel);
  const ConfirmDialogTexts question{uz(texts::kImportTitle), uz(texts::kImportQuestion),
                                    uz(texts::kImportCancel), uz(texts::kImportConfirm)};
  auto asking = showConfirmDialog(panel, question);
  const std::optional<bool> yes = co_await std::move(asking);
  // An unanswered question (no value) and a plain no both end the import here, before any file is
  // touched.
  if (!shown || yes != true) co_return;
  PosSettingsIo io = settingsIo(panel, consumer);
  std::optional<PosSettings> imported;
  QString failure;
  // The handlers only fill in the message; it is told after the guard has been tested below. They
  // are tried in order, so the format error has to stand before the general one.
  try {
    auto reading = io.importFromFile();
    imported = co_await std::move(reading);
  } catch (const SettingsFileFormatError& e) {
    failure = uz(texts::kBadFile) + QString::fromUtf8(e.what());
  } catch (const std::exception& e) {
    failure = uz(texts::kImportFailed) + QString::fromUtf8(e.what());
  }
  if (!shown) co_return;
  if (!failure.isEmpty()) {
    panel->notify(failure, tones.failed);
    co_return;
  }
  // Neither a record nor an error: the import ends without a message and the settings stay as they
  // are.
  if (!imported) co_return;
  PosSettings record = *imported;
  // An empty function tests false here; calling it would throw.
  if (flagAllowed) {
    // If the file says true, the stored flag is false and the check refuses, the record keeps
    // false and takes all else from the file. The stored flag is read after the wait, so a change
    // made meanwhile counts.
    auto asked = flagAllowed(imported->waiterCanAcceptPayment);
    const bool allowed = co_await std::move(asked);
    if (!shown) co_return;
    // Without an approver everything else is taken; the flag stays as stored.
    if (!allowed) record.waiterCanAcceptPayment = storedPosSettings(panel).waiterCanAcceptPayment;
  }
  // The change ignores its argument, so the imported record replaces the stored one whole, also
  // when the holder replays it after loading. The record is captured by value because the holder
  // may keep the function longer than this coroutine runs.
  updateSettings(panel, [record](const PosSettings&) { return record; });
  panel->notify(uz(texts::kImported), tones.done);
}

QCoro::Task<> exportSettingsFile(SidePanelFrame* panel, Consumer& consumer,
                                 SettingsFileTones tones) {
  const LifetimeGuard shown = screenGuard(panel);
  PosSettingsIo io = settingsIo(panel, consumer);
  std::optional<QString> path;
  QString failure;
  try {
    auto writing = io.exportToFile(storedPosSettings(panel));
    path = co_await std::move(writing);
  } catch (const std::exception& e) {
    failure = uz(texts::kExportFailed) + QString::fromUtf8(e.what());
  }
  if (!shown) co_return;
  // With neither an error nor a path nothing is told.
  if (!failure.isEmpty()) {
    panel->notify(failure, tones.failed);
  } else if (path) {
    panel->notify(uz(texts::kSaved) + *path, tones.done);
  }
}

}  // namespace cashier
