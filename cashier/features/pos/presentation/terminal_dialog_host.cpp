#include "cashier/features/pos/presentation/terminal_dialog_host.h"

#include <memory>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/widgets/dialog_frame.h"
#include "cashier/features/pos/presentation/marking_prompt_dialog.h"
#include "cashier/features/pos/presentation/modals/modifier_modal.h"
#include "cashier/features/pos/presentation/modals/variant_modal.h"
#include "cashier/features/pos/presentation/modals/weighted_modal.h"
#include "cashier/features/pos/presentation/panels/barcode_scan_screen.h"
#include "cashier/features/scale/providers/scale_providers.h"
#include "cashier/l10n/locale_notifier.h"

namespace cashier {

namespace {

// The call is made before the wait, with its options named: g++ 12 destroys
// an aggregate made inside a co_await twice.
QCoro::Task<RouteResult> opened(QWidget* context, QWidget* content) {
  const DialogOptions options;
  auto showing = showDialog(context, content, options);
  co_return co_await std::move(showing);
}

// An order dialog, kept inside the frame's margins.
QCoro::Task<RouteResult> openedFramed(QWidget* context, QWidget* content) {
  const DialogOptions options = framedDialogOptions();
  auto showing = showDialog(context, content, options);
  co_return co_await std::move(showing);
}

// The camera page over `terminal`, while it is there: the first code read.
// Free of the host, which may be gone by the time a dialog asks for it.
QCoro::Task<std::optional<std::string>> cameraCode(QPointer<QWidget> terminal,
                                                   ProviderContainer& container) {
  Navigator* navigator = Navigator::of(terminal);
  if (navigator == nullptr) co_return std::nullopt;
  auto* page = makeConsumerWidget<BarcodeScanScreen>(container);
  const RouteResult answer = co_await navigator->push(pageRoute(page));
  if (!answer || !answer->canConvert<QString>()) co_return std::nullopt;
  co_return answer->toString().toStdString();
}

}  // namespace

TerminalDialogHost::TerminalDialogHost(ProviderContainer& container, QWidget* terminal,
                                       CartState cart, ShowError showError, AddCombo addCombo)
    : m_container(container),
      m_terminal(terminal),
      m_cart(std::move(cart)),
      m_showError(std::move(showError)),
      m_addCombo(std::move(addCombo)) {}

bool TerminalDialogHost::takeawayTab() const {
  return m_cart.takeawayTab && m_cart.takeawayTab();
}

std::optional<int64_t> TerminalDialogHost::activeGuest() const {
  return m_cart.activeGuest ? m_cart.activeGuest() : std::nullopt;
}

std::optional<std::string> TerminalDialogHost::pendingOrderNote() const {
  return m_cart.pendingOrderNote ? m_cart.pendingOrderNote() : std::nullopt;
}

void TerminalDialogHost::clearPendingOrderNote() {
  if (m_cart.clearPendingOrderNote) m_cart.clearPendingOrderNote();
}

void TerminalDialogHost::showErrorSnack(const QString& text,
                                        std::optional<std::chrono::milliseconds> duration) {
  if (m_showError) m_showError(text, duration);
}

void TerminalDialogHost::addCombo(const core::Product& product) {
  if (m_addCombo) m_addCombo(product);
}

// Each dialog calls back before it is gone; the answer waits in a holder of
// its own, since the host may be gone by the time the dialog closes.
QCoro::Task<std::optional<core::ProductVariant>> TerminalDialogHost::chooseVariant(
    core::Product product) {
  auto chosen = std::make_shared<std::optional<core::ProductVariant>>();
  // Made below the terminal, so that it is sized in the terminal's settings.
  auto* modal = new VariantModal(
      product, [chosen](const core::ProductVariant& v) { *chosen = v; }, m_terminal);
  co_await openedFramed(m_terminal, modal);
  co_return std::optional<core::ProductVariant>(*chosen);
}

QCoro::Task<std::optional<core::List<core::SelectedModifier>>> TerminalDialogHost::chooseModifiers(
    core::Product product) {
  auto chosen = std::make_shared<std::optional<core::List<core::SelectedModifier>>>();
  auto* modal = makeConsumerWidget<ModifierModal>(
      m_container, product,
      [chosen](const core::List<core::SelectedModifier>& modifiers, double) {
        *chosen = modifiers;
      },
      m_terminal);
  co_await openedFramed(m_terminal, modal);
  co_return std::optional<core::List<core::SelectedModifier>>(*chosen);
}

QCoro::Task<std::optional<WeighedChoice>> TerminalDialogHost::weigh(core::Product product,
                                                                    bool offerPieces) {
  auto chosen = std::make_shared<std::optional<WeighedChoice>>();
  auto& scale = m_container.read(scaleControllerProvider.notifier());
  WeightedModal::OnPieces onPieces;
  if (offerPieces) {
    onPieces = [chosen](int64_t pieces) { *chosen = WeighedChoice{.pieces = pieces}; };
  }
  // Made below the terminal, so that it is sized in that screen's settings.
  auto* modal = new WeightedModal(
      product, *m_container.read(appLocalizationsProvider),
      [chosen](double weightKg, std::optional<double> entered) {
        *chosen = WeighedChoice{.weightKg = weightKg, .enteredAmount = entered};
      },
      onPieces, scale.current(), scale.serviceStates(), m_container.read(timerFactoryProvider),
      m_terminal);
  co_await opened(m_terminal, modal);
  co_return std::optional<WeighedChoice>(*chosen);
}

QCoro::Task<std::optional<std::string>> TerminalDialogHost::promptMarkingScan(
    core::Product product) {
  auto* dialog =
      new MarkingPromptDialog(product, [terminal = m_terminal, &container = m_container] {
        return cameraCode(terminal, container);
      });
  const RouteResult answer = co_await opened(m_terminal, dialog);
  if (!answer || !answer->canConvert<QString>()) co_return std::nullopt;
  co_return answer->toString().toStdString();
}

QCoro::Task<std::optional<std::string>> TerminalDialogHost::scanWithCamera() {
  return cameraCode(m_terminal, m_container);
}

}  // namespace cashier
