/*
 * Shows the terminal's short messages and runs order steps that report their own failure. A change
 * to the order goes as a callback to _runOrderStep, which awaits it and, if it fails while the
 * screen is still there, puts up an error with the new failure's message or a fallback text.
 * Errors and plain notices both go to the message bar host found from the terminal widget, and
 * without a host nothing is shown. The remaining methods only prepare text and product names.
 */
#include "cashier/features/pos/presentation/controllers/terminal_notices.h"

#include <memory>
#include <utility>

#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/message_bar_margin.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/domain/current_order_state.h"
#include "cashier/features/pos/presentation/controllers/terminal_order_facts.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/order_error_text.h"
#include "cashier/l10n/pos/terminal_flow_texts.h"
#include "cashier/l10n/pos/terminal_notice_texts.h"
#include "ui_kit/terminal_tones.h"

namespace cashier {

using namespace terminal_notice_text;

namespace {

constexpr std::chrono::seconds kErrorDuration{3};
constexpr std::chrono::seconds kNoticeDuration{2};

}  // namespace

TerminalNotices::TerminalNotices(ProviderContainer& container, QWidget* terminal,
                                 const TerminalOrderFacts& facts, ProductName productName)
    : m_container(container),
      m_terminal(terminal),
      m_facts(facts),
      m_productName(std::move(productName)) {}

void TerminalNotices::_showErrorSnack(const QString& message,
                                      std::optional<std::chrono::milliseconds> duration) const {
  auto* host = MessageBarHost::of(m_terminal.data());
  if (!host) return;
  // The order's last failure goes to the text helper along with the message, and so does a lookup
  // that turns product ids into names.
  const CurrentOrderState state = m_facts._orderState();
  const ProductNameLookup productName = [this](const QString& id) { return _productNameById(id); };
  host->show(
      {.text = orderErrorSnackText(message, state.lastError.get(), m_facts.l10n(), productName),
       .duration = duration.value_or(kErrorDuration),
       .background = ui_kit::TerminalTones::danger(),
       .margin = snackBarMarginAboveVersionPill(m_terminal.data()),
       .floating = true});
}

std::optional<QString> TerminalNotices::_productNameById(const QString& productId) const {
  // Without a lookup callback the name is simply unknown; calling an empty std::function would
  // throw.
  return m_productName ? m_productName(productId) : std::nullopt;
}

void TerminalNotices::_showNotice(const QString& message) const {
  auto* host = MessageBarHost::of(m_terminal.data());
  if (!host) return;
  const QWidget* window = m_terminal->window();
  // In a window 1280 wide, half is 640 and the last margin argument becomes 656.
  const int half = window ? window->width() / 2 : m_terminal->width() / 2;
  host->show({.text = message,
              .duration = kNoticeDuration,
              .margin = snackBarMarginAboveVersionPill(m_terminal.data(), 16, half + 16),
              .floating = true});
}

QCoro::Task<bool> TerminalNotices::_runOrderStep(std::function<QCoro::Task<bool>()> operation,
                                                 LocalizedText fallback) {
  const LifetimeGuard shown = screenGuard(m_terminal.data());
  // Read before the operation starts: its refusals may come before its first wait.
  const std::shared_ptr<const Failure> before = m_container.read(currentOrderProvider).lastError;
  auto step = operation();
  const bool done = co_await step;
  // A step that fails after the screen has gone still returns false, but shows nothing.
  if (done || !shown) co_return done;
  const std::shared_ptr<const Failure> after = m_container.read(currentOrderProvider).lastError;
  const QString fallbackText = m_facts.l10n().text(fallback);
  // Failures are compared by object, not by text: the same pointer as before means the step left
  // no new failure, so the fallback is used instead of repeating an old message. Holding `before`
  // keeps the old object alive, so a new one cannot take its address.
  _showErrorSnack(after && after != before ? QString::fromStdString(after->message())
                                           : fallbackText);
  co_return false;
}

QCoro::Task<bool> TerminalNotices::_mutateLineOrShowError(
    std::function<QCoro::Task<bool>()> operation) {
  // All four texts of the fallback are a dash, so that is the message passed on when a line change
  // fails without leaving a new failure.
  return _runOrderStep(std::move(operation), {"—", "—", "—", "—"});
}

QString TerminalNotices::_viewOnlyText(const std::optional<std::string>& waiterId) const {
  // An unknown waiter leaves the name's place in the text empty.
  return m_facts.l10n().text(kViewOnly).arg(m_facts._waiterNameFor(waiterId).value_or(QString()));
}

QString TerminalNotices::_lockHolderNotice(const CurrentOrderState& state) const {
  const auto& name = state.lockedByEmployeeName;
  return name ? m_facts.l10n().text(kLockedBy).arg(QString::fromStdString(*name))
              : m_facts.l10n().text(kLockedAnonymous);
}

}  // namespace cashier
