// What makes the shift watchdog look again.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/later_turn.h"
#include "cashier/core/network/api_client.h"
#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/periodic_sync.h"
#include "cashier/core/ws/ws_payload_read.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/features/shifts/application/shift_watchdog.h"
#include "cashier/features/shifts/domain/shift_watchdog_rules.h"

namespace cashier {
namespace {

constexpr auto kCheckInterval = std::chrono::seconds(30);

ShiftWatchdogNotifier& watchdogOf(ProviderContainer& container) {
  return container.read(shiftWatchdogProvider.notifier());
}

// The message a topic has just delivered; none while it loads.
const core::WsMessage* arrived(const AsyncValue<core::WsMessage>& message) {
  // The flags are tested before the value, so a message still carried by a loading or failed state
  // is not taken for a new arrival. The returned pointer leads into `message`, so a caller uses it
  // within its own callback and copies whatever must last longer.
  if (message.isLoading() || message.hasError() || !message.hasValue()) return nullptr;
  return &*message.value();
}

// Each trigger's work waits for a later turn: it runs after the event that
// raised it, in the order the triggers came.
QCoro::Task<> checkOnLaterTurn(ShiftWatchdogNotifier& watchdog) {
  // The guard is taken while the notifier is known to exist. After the wait `watchdog` may refer
  // to a destroyed object, so the guard is asked before the reference is touched again.
  const LifetimeGuard alive = watchdog.guard();
  co_await laterTurn();
  if (!alive) co_return;
  auto running = watchdog.check();
  co_await running;
}

// The message is taken by value: a coroutine keeps its own copy of such a parameter, while the
// message the topic delivered may be gone once the callback returns.
QCoro::Task<> sessionEventOnLaterTurn(ShiftWatchdogNotifier& watchdog, core::WsMessage message) {
  const LifetimeGuard alive = watchdog.guard();
  co_await laterTurn();
  if (!alive) co_return;
  auto handling = watchdog.onSessionEvent(message.type, message.payload);
  co_await handling;
}

// Takes only the two values already read from the payload, so nothing of the original message has
// to survive the wait.
QCoro::Task<> resetEventOnLaterTurn(ShiftWatchdogNotifier& watchdog,
                                    std::optional<core::DateTime> dataResetAt,
                                    std::optional<std::string> branchId) {
  const LifetimeGuard alive = watchdog.guard();
  co_await laterTurn();
  if (!alive) co_return;
  auto handling = watchdog.onResetEvent(dataResetAt, std::move(branchId));
  co_await handling;
}

void scheduleCheck(ProviderContainer& container) {
  spawn(checkOnLaterTurn(watchdogOf(container)));
}

void scheduleResetEvent(ProviderContainer& container, const core::WsMessage& message) {
  const nlohmann::ordered_json& payload = payloadMap(message.payload);
  std::optional<core::DateTime> at;
  if (const auto text = payloadString(payload, "dataResetAt")) {
    // Text that does not parse leaves `at` empty, and the event is still passed on.
    if (const auto parsed = core::DateTime::tryParse(*text)) at = parsed->toUtc();
  }
  // The branch goes into every request's header once adopted.
  std::optional<std::string> branch;
  // Filtered by the same rule that the shift repository applies to the branch header of the active
  // sessions answer, so both sources yield ids of the same form.
  if (const auto text = payloadString(payload, "branchId")) branch = acceptedBranchId(*text);
  spawn(resetEventOnLaterTurn(watchdogOf(container), at, std::move(branch)));
}

std::monostate wireTriggers(Ref& ref) {
  // Watching the client, rather than reading it once, ties this wiring to it: another client means
  // another run of this function.
  const std::shared_ptr<ApiClient> api = ref.watch(apiClientProvider);
  ProviderContainer* container = &ref.container();
  runPeriodically(ref, kCheckInterval, scheduleCheck);

  // Only a link that comes back counts: the first status seen is no news.
  auto lastStatus = std::make_shared<std::optional<WsConnectionStatus>>();
  // The last status sits behind a shared pointer because it must persist from one call of the
  // callback to the next, and a lambda's own captures are const.
  ref.listen(
      wsConnectionStateProvider,
      [container, lastStatus](const AsyncValue<WsConnectionState>& state) {
        if (state.isLoading() || !state.hasValue()) return;
        const WsConnectionStatus status = state.value()->status;
        // Stored on each status, whether or not a check follows. If the first status is connected,
        // `before` is empty and nothing happens; a drop is then only remembered; the next
        // connected finds the drop in `before` and schedules a check. Connected twice in a row
        // schedules none.
        const std::optional<WsConnectionStatus> before = std::exchange(*lastStatus, status);
        if (before && *before != WsConnectionStatus::connected &&
            status == WsConnectionStatus::connected) {
          scheduleCheck(*container);
        }
      },
      true);
  ref.listen(wsTenantEventsProvider, [container](const AsyncValue<core::WsMessage>& message) {
    if (const auto* m = arrived(message)) scheduleResetEvent(*container, *m);
  });
  ref.listen(wsSessionEventsProvider, [container](const AsyncValue<core::WsMessage>& message) {
    if (const auto* m = arrived(message))
      spawn(sessionEventOnLaterTurn(watchdogOf(*container), *m));
  });
  // Without a client only this trigger is missing; the timer and the WebSocket listeners above are
  // wired regardless.
  if (api) {
    auto closedSignals = std::make_shared<StreamSubscription>(
        api->shiftClosedSignals().listen([container](const Unit&) { scheduleCheck(*container); }));
    // The dispose callback shares ownership of the subscription, which keeps it in place after
    // this function returns and ends it with the wiring, so rebuilding does not leave two
    // subscriptions scheduling checks.
    ref.onDispose([closedSignals] { closedSignals->cancel(); });
  }
  return {};
}

}  // namespace

const Provider<std::monostate> shiftWatchdogBootProvider("shiftWatchdogBootProvider", wireTriggers,
                                                         {.autoDispose = true});

}  // namespace cashier
