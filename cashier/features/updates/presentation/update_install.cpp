/*
 * Runs the install of a ready update and shows the message for one that failed. Whatever the port
 * throws becomes the answer false, so a caller awaits one bool and needs no try block of its own.
 */
#include "cashier/features/updates/presentation/update_install.h"

#include <utility>

#include <QWidget>

#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/message_bar_margin.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/updates/update_texts.h"
#include "updater/velopack_port.h"

namespace cashier {

namespace {

using namespace updateTexts;

}  // namespace

QCoro::Task<bool> installReadyUpdate(std::shared_ptr<updater::VelopackPort> port) {
  try {
    const updater::UpdateChannelOptions defaults;
    auto task = port->applyAndRestart(defaults);
    co_await std::move(task);
  } catch (...) {
    co_return false;
  }
  co_return true;
}

void showInstallFailure(QWidget* context, const AppLocalizations& l10n) {
  auto* bars = MessageBarHost::of(context);
  // Without a host for `context` the failure goes unshown.
  if (bars == nullptr) return;
  bars->show(
      {.text = l10n.text(kInstallFailed), .margin = snackBarMarginAboveVersionPill(context)});
}

}  // namespace cashier
