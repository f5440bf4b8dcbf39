#include "cashier/features/shifts/presentation/shift_modals.h"

#include <QPointer>
#include <nlohmann/json.hpp>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/lifetime_guard.h"
#include "cashier/core/network/api_client.h"
#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/widgets/stand_in_screen.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/stand_in_texts.h"

namespace cashier {
namespace {

QString textOf(const std::string& text) {
  return QString::fromStdString(text);
}

QCoro::Task<> openShift(std::shared_ptr<ApiClient> api, QPointer<StandInScreen> panel,
                        std::function<void(core::Shift)> opened,
                        std::function<void()> branchShift) {
  auto request = api->mutate("POST", "/sessions/open", nlohmann::json{{"beginningCash", 0}});
  const ApiResponse answer = co_await request;
  if (!panel) co_return;
  if (answer.statusCode() == 409) {
    branchShift();
  } else if (answer.statusCode() >= 200 && answer.statusCode() < 300 &&
             answer.data().contains("session")) {
    opened(core::Shift::fromJson(answer.data().at("session")));
  }
}

}  // namespace

QWidget* makeOpenShiftModal(ProviderContainer& container, const core::User& user,
                            std::function<void(core::Shift)> opened,
                            std::function<void()> branchShift) {
  auto* panel = new StandInScreen(QStringLiteral("OpenShiftModal"),
                                  *container.read(appLocalizationsProvider));
  panel->setInput(QStringLiteral("user"), textOf(user.name));
  auto api = container.read(apiClientProvider);
  panel->addAction(QStringLiteral("open"), [api, panel, opened, branchShift] {
    if (api) spawn(openShift(api, panel, opened, branchShift));
  });
  panel->addAction(QStringLiteral("cancel"), [panel] { panel->closeRoute(std::nullopt); });
  return panel;
}

QWidget* makeCloseShiftModal(const AppLocalizations& l10n, const core::Shift& shift,
                             std::function<void()> closed) {
  auto* panel = new StandInScreen(QStringLiteral("CloseShiftModal"), l10n);
  panel->setInput(QStringLiteral("shift"), textOf(shift.shiftNumber));
  panel->addAction(QStringLiteral("cancel"), [panel] { panel->closeRoute(std::nullopt); });
  panel->addButton(QStringLiteral("close"), standInButton(l10n, QStringLiteral("closeShift")),
                   [panel, closed] {
                     panel->closeRoute(std::nullopt);
                     closed();
                   });
  return panel;
}

QWidget* makeShiftHandoverModal(const AppLocalizations& l10n, const core::Shift& shift,
                                std::function<void()> closeAndOpenNew,
                                std::function<void()> cancel) {
  auto* panel = new StandInScreen(QStringLiteral("ShiftHandoverModal"), l10n);
  panel->setInput(QStringLiteral("shift"), textOf(shift.shiftNumber));
  panel->setInput(QStringLiteral("holder"), textOf(shift.userName));
  panel->addAction(QStringLiteral("closeAndOpenNew"), std::move(closeAndOpenNew));
  panel->addAction(QStringLiteral("cancel"), std::move(cancel));
  return panel;
}

QWidget* makeForceCloseSessionDialog(const AppLocalizations& l10n, const core::Shift& shift,
                                     const QString& approverName) {
  auto* panel = new StandInScreen(QStringLiteral("ForceCloseSessionDialog"), l10n);
  panel->setInput(QStringLiteral("shift"), textOf(shift.shiftNumber));
  panel->setInput(QStringLiteral("approver"), approverName);
  panel->addAction(QStringLiteral("forceClose"), [panel] { panel->closeRoute(QVariant(true)); });
  panel->addAction(QStringLiteral("cancel"), [panel] { panel->closeRoute(QVariant(false)); });
  return panel;
}

}  // namespace cashier
