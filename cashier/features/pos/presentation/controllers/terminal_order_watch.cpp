/*
 * Turns changes of the current order and the server's order events into notices and into resets of
 * what the terminal remembers. State changes come in through `_onOrderChanged`, which compares two
 * states; messages come in through `_onOrderEvent`, which hands each one with a payload to the
 * closure check and then to the lock check. A closure ends with the engine cleared and the host
 * leaving the screen, while a lost lock goes back into the engine as a state change.
 */
#include "cashier/features/pos/presentation/controllers/terminal_order_watch.h"

#include <string>
#include <utility>

#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ws/ws_payload_read.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/domain/cart_signature.h"
#include "cashier/features/pos/domain/current_order_state.h"
#include "cashier/features/pos/domain/order_rules.h"
#include "cashier/features/pos/presentation/controllers/terminal_notices.h"
#include "cashier/features/pos/presentation/controllers/terminal_order_facts.h"
#include "cashier/features/pos/presentation/controllers/terminal_save_controller.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/labels.h"
#include "cashier/l10n/pos/terminal_screen_texts.h"
#include "core/ws/ws_message.h"

namespace cashier {

using namespace terminal_screen_text;

TerminalOrderWatch::TerminalOrderWatch(ProviderContainer& container,
                                       const TerminalOrderFacts& facts, TerminalNotices& notices,
                                       TerminalSaveController& saves, TerminalOrderWatchHost host)
    : m_container(container),
      m_facts(facts),
      m_notices(notices),
      m_save(saves),
      m_host(std::move(host)) {}

void TerminalOrderWatch::_onOrderChanged(const std::optional<CurrentOrderState>& previous,
                                         const CurrentOrderState& next) {
  // The first change is judged as the first state seen: a state that came
  // conflicted or locked shows its notice then.
  const bool first = !m_heardOrder;
  m_heardOrder = true;
  const CurrentOrderState* before = first || !previous ? nullptr : &*previous;
  // Tells the conflict when the flag rises: false to true shows the notice, true to true stays
  // silent. With `before` null, a flag that is already set counts as risen.
  if (next.conflictedRecently && (!before || !before->conflictedRecently)) {
    m_notices._showErrorSnack(m_facts.l10n().text(kConflict));
  }
  if (next.lockedByOther && (!before || !before->lockedByOther)) {
    m_notices._showErrorSnack(m_notices._lockHolderNotice(next));
  }
  // Compares with `previous`, not `before`, so an order that goes on the very first change heard
  // still resets the screen.
  if (previous && previous->order && !next.order) {
    m_host.forgetOrder();
    m_save.setCleanSignature(std::nullopt);
  }
  // Runs when an order appears or its id changes. A change of lines under the same id leaves the
  // clean signature alone, so it still describes the order as it was taken up.
  if (next.order && (!previous || !previous->order || previous->order->id != next.order->id)) {
    auto signature = cleanSignatureFor(*next.order);
    if (signature != m_save.cleanSignature() || m_host.hasActiveGuest()) {
      m_save.setCleanSignature(std::move(signature));
      m_host.clearActiveGuest();
    }
  }
}

void TerminalOrderWatch::_onOrderEvent(const core::WsMessage& message) {
  if (!message.payload) return;
  _onRemoteOrderClosure(message);
  _onLockTaken(message);
}

void TerminalOrderWatch::_onRemoteOrderClosure(const core::WsMessage& message) {
  if (!message.payload) return;
  const auto& config = m_container.read(connectionConfigProvider);
  const std::optional<std::string> deviceId =
      config ? std::optional<std::string>(config->cashierDeviceId) : std::nullopt;
  // A copy, so the source used for the wording below stays the one the order had before `clear()`.
  const CurrentOrderState state = m_facts._orderState();
  const std::string orderId = state.order ? state.order->id : std::string();
  const auto status = remoteTerminalClosure(deviceId, orderId, message.payload, message.type);
  if (!status) return;
  const core::OrderSource source = state.order ? state.order->source : core::OrderSource::own;
  QString notice;
  switch (remoteClosureMessage(*status, source)) {
    case RemoteClosureMessage::closedElsewhere:
      notice = m_facts.l10n().text(kClosedElsewhere);
      break;
    case RemoteClosureMessage::cancelledElsewhere:
      notice = m_facts.l10n().text(kCancelledElsewhere);
      break;
    case RemoteClosureMessage::cancelledByAggregator:
      // Every delivery platform is named by its own name.
      notice = m_facts.l10n()
                   .text(kCancelledByPlatform)
                   .arg(localizedOrNull(m_facts.l10n(), source).value_or(QString()));
      break;
  }
  m_notices._showErrorSnack(notice);
  // The clearing task is handed to the host, which must hold it until it ends and leaves the
  // screen after that.
  auto clearing = m_container.read(currentOrderProvider.notifier()).clear();
  m_host.backAfter(std::move(clearing));
}

void TerminalOrderWatch::_onLockTaken(const core::WsMessage& message) {
  if (message.type != "order.lockTaken" || !message.payload) return;
  const CurrentOrderState state = m_facts._orderState();
  const auto textAt = [&](const char* key) { return payloadString(*message.payload, key); };
  if (!state.order || textAt("orderId") != state.order->id) return;
  const auto& config = m_container.read(connectionConfigProvider);
  // Without the empty check, a till with no device id would match a message whose
  // `previousDeviceId` is empty.
  if (!config || config->cashierDeviceId.empty()) return;
  if (textAt("previousDeviceId") != config->cashierDeviceId) return;
  std::optional<std::string> name;
  // An employee who can't be resolved leaves `name` unset; the engine is still told that the lock
  // is gone.
  if (const auto holder = m_facts._waiterNameFor(textAt("newEmployeeId")))
    name = holder->toStdString();
  // Shown first: the lock notice of the order change follows it.
  m_notices._showErrorSnack(m_facts.l10n().text(kLockTaken));
  m_container.read(currentOrderProvider.notifier()).onLockTakenRemotely(name);
}

}  // namespace cashier
