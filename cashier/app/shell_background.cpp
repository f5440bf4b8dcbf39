/*
 * Does the shell's work that belongs to no single screen: it turns provider changes into message
 * bars, shift updates and order sounds. The constructor subscribes to everything once, and the
 * handlers of events and orders are given loaded values only. They read the current shift, texts
 * and services when something happens instead of keeping copies. Two trackers do live on between
 * order lists, because what is new in a list depends on the one before.
 */
#include "cashier/app/shell_background.h"

#include <QWidget>
#include <chrono>
#include <string>

#include "cashier/app/shift_totals.h"
#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/message_bar_margin.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/core/ws/ws_payload_read.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/orders_overview/application/aggregator_arrival_alert.h"
#include "cashier/features/orders_overview/providers/arrival_chime_provider.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/features/print/providers/print_providers.h"
#include "cashier/features/queue/application/queue_audio_controller.h"
#include "cashier/features/queue/providers/queue_announcer_provider.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "cashier/features/shifts/application/shift_watchdog.h"
#include "cashier/features/shifts/domain/remote_session_closure.h"
#include "cashier/l10n/app/shell_notice_texts.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/locale_notifier.h"
#include "core/extensions/date_time_ext.h"
#include "core/utils/logger.h"
#include "ui_kit/app_color_tokens.h"

namespace cashier {
namespace {

using Orders = core::List<core::Order>;

constexpr auto kDeviceNoticeDuration = std::chrono::seconds(2);
constexpr auto kPrintedNoticeDuration = std::chrono::seconds(2);
// Watchdog notices carry a whole sentence about the shift or the data, and stay three times as
// long as the device and print ones.
constexpr auto kWatchdogNoticeDuration = std::chrono::seconds(6);
// From this window width a print notice keeps to the left half.
constexpr int kPrintNoticeHalfWidth = 768;

using namespace shell_notice_texts;

const core::Logger& deviceLogger() {
  return core::Logger::get("cashier.ws.devices");
}

// Keeps the first eight characters, so "a1b2c3d4e5" becomes "a1b2c3d4"; shorter ids stay whole.
QString shortened(const QString& id) {
  return id.size() > 8 ? id.left(8) : id;
}

}  // namespace

// Both references are kept and the callbacks capture this object, so the consumer and the shell
// have to outlive its use.
ShellBackground::ShellBackground(Consumer& consumer, QWidget& shell)
    : m_consumer(consumer), m_shell(shell) {
  listen();
}

// Defined here because destroying the queue audio controller and the arrival alert needs their
// full types, which are included above.
ShellBackground::~ShellBackground() = default;

void ShellBackground::listen() {
  m_consumer.listen(shiftWatchdogProvider,
                    [this](const std::optional<ShiftWatchdogNotice>& notice) {
                      // An empty notice is what remains once showWatchdogNotice has cleared the
                      // last one, so it is passed over.
                      if (notice) showWatchdogNotice(*notice);
                    });
  m_consumer.listen(wsDeviceEventsProvider, [this](const AsyncValue<core::WsMessage>& message) {
    // The value check makes the dereference valid, and the loading check keeps a state that is
    // still loading from being taken for a new message. The other message subscriptions follow the
    // same pattern.
    if (!message.isLoading() && message.hasValue()) onDeviceEvent(*message.value());
  });
  m_consumer.listen(wsCashMovementEventsProvider,
                    [this](const AsyncValue<core::WsMessage>& message) {
                      if (!message.isLoading() && message.hasValue())
                        onCashMovementEvent(*message.value());
                    });
  m_consumer.listen(wsSessionEventsProvider, [this](const AsyncValue<core::WsMessage>& message) {
    if (!message.isLoading() && message.hasValue()) onSessionEvent(*message.value());
  });
  m_consumer.listen(wsPrintStatusProvider, [this](const AsyncValue<core::WsMessage>& message) {
    if (!message.isLoading() && message.hasValue())
      _showPrintStatusPayload(payloadMap(message.value()->payload));
  });
  // Local print results arrive as bare JSON, not as a socket message. They still end in the same
  // notice function as the server's print status, so both look alike to the user.
  const auto printResult = [this](const AsyncValue<core::SharedJsonObject>& result) {
    if (!result.isLoading() && result.hasValue())
      _showPrintStatusPayload(payloadMap(*result.value()));
  };
  m_consumer.listen(localPrintFailuresProvider, printResult);
  m_consumer.listen(localPrintProblemsProvider, printResult);
  // Keeps the table list loaded for the navigation rules.
  m_consumer.listen(tablesProvider, [](const auto&) {});
  m_consumer.listen(activeOrdersProvider, [this](const AsyncValue<Orders>& orders) {
    // A list that comes together with an error is skipped too, so the trackers are not fed from a
    // failed load.
    if (!orders.isLoading() && !orders.hasError() && orders.hasValue()) {
      onActiveOrders(*orders.value());
    }
  });
}

void ShellBackground::followQueueAudioSetting() {
  const bool enabled = ps(&m_shell).queueAudioEnabled;
  // Repeated calls with an unchanged setting end here, so the controller hears about real changes
  // only.
  if (m_lastQueueAudio == enabled) return;
  m_lastQueueAudio = enabled;
  // Before the first order list there is no controller to tell. Nothing is lost, since
  // onActiveOrders passes the setting along with each list.
  if (m_queueAudio) m_queueAudio->onAudioEnabledChanged(enabled);
}

void ShellBackground::onDeviceEvent(const core::WsMessage& message) {
  const auto& payload = payloadMap(message.payload);
  const QString deviceId = payloadText(payload, "deviceId", QStringLiteral("?"));
  const QString role = payloadText(payload, "role", QString());
  // Logged before the message bar is looked up, so the event leaves a trace even when there is
  // nowhere to show it.
  deviceLogger().info(message.type + " deviceId=" + deviceId.toStdString() +
                      " role=" + role.toStdString());
  auto* host = MessageBarHost::of(&m_shell);
  if (host == nullptr) return;
  QString label = shortened(deviceId);
  // A role of "waiter" and the id "a1b2c3d4e5" give "waiter · a1b2c3d4"; without a role the short
  // id stands alone.
  if (!role.isEmpty()) label = role + u" · " + label;
  const auto& l10n = *m_consumer.read(appLocalizationsProvider);
  // Any other message type is shown as a disconnect.
  const bool connected = message.type == "device.connected";
  const QString text =
      (connected ? u"🟢 " : u"⚪ ") + label + l10n.text(connected ? kConnected : kDisconnected);
  host->show({.text = text,
              .duration = kDeviceNoticeDuration,
              .margin = snackBarMarginAboveVersionPill(&m_shell)});
}

void ShellBackground::onCashMovementEvent(const core::WsMessage& message) {
  const auto* movement = payloadObject(payloadMap(message.payload), "movement");
  if (movement == nullptr) return;
  const auto session = payloadString(*movement, "cashierSessionId");
  const auto shift = m_consumer.read(currentShiftProvider);
  // A movement in another cashier's session, or one that comes while no shift is open, does not
  // touch this till's totals.
  if (!shift || session != shift->id) return;
  // The refresh runs on by itself and may finish after this handler has returned, which is why it
  // is given a guard on the shell.
  spawn(refreshShiftTotals(m_consumer.container(), screenGuard(&m_shell)));
}

void ShellBackground::onSessionEvent(const core::WsMessage& message) {
  // The shift watchdog follows deleted sessions.
  if (message.type == "session.deleted") return;
  const auto shift = m_consumer.read(currentShiftProvider);
  // The event is judged against the current shift's id, or against none when no shift is open.
  const auto closed =
      remoteSessionClosure(shift ? std::optional<std::string>(shift->id) : std::nullopt,
                           payloadMap(message.payload), message.type);
  // An empty answer leaves the shift alone. Otherwise the new state goes through the notifier, so
  // that whatever watches the current shift follows.
  if (closed) m_consumer.read(currentShiftProvider.notifier()).setState(*closed);
}

void ShellBackground::_showPrintStatusPayload(const nlohmann::ordered_json& payload) {
  auto* host = MessageBarHost::of(&m_shell);
  if (host == nullptr) return;
  const QString status = payloadText(payload, "status", QString());
  const QString jobId = payloadText(payload, "jobId", QStringLiteral("?"));
  const auto service = m_consumer.read(printServiceProvider);
  // Another till's jobs are that till's business.
  if (!service || !service->isLocalJob(jobId.toStdString())) return;
  const QString label = shortened(jobId);
  const int width = m_shell.window()->width();
  // In a window 1280 wide the right margin becomes 1280 / 2 + 16 = 656, which holds the notice in
  // the left half. Below 768 it uses nearly the whole width, with 12 on each side.
  const QMargins margin = width >= kPrintNoticeHalfWidth
                              ? snackBarMarginAboveVersionPill(&m_shell, 16, width / 2 + 16)
                              : snackBarMarginAboveVersionPill(&m_shell, 12, 12);
  const auto& l10n = *m_consumer.read(appLocalizationsProvider);
  if (status == QStringLiteral("completed")) {
    // Only the closing bracket is added here; the opening one has to come from the localized text.
    // The error text further down relies on the same thing.
    host->show({.text = QString(l10n.text(kPrinted) + label + u")"),
                .duration = kPrintedNoticeDuration,
                .margin = margin});
    return;
  }
  // Every status other than completed is reported as an error, including a missing one. The
  // message then falls back to the localized unknown error if the payload has none.
  const QString error = payloadText(payload, "error", l10n.text(kUnknownError));
  // No duration is given, unlike for the printed notice, so the message bar's own default applies.
  host->show({.text = QString(l10n.text(kPrintError) + label + u"): " + error),
              .background = ui_kit::AppColors::of(&m_shell).danger,
              .margin = margin});
}

void ShellBackground::showWatchdogNotice(ShiftWatchdogNotice notice) {
  const auto& l10n = *m_consumer.read(appLocalizationsProvider);
  QString text;
  switch (notice) {
    case ShiftWatchdogNotice::shiftClosed:
      text = l10n.text(kShiftClosedNotice);
      break;
    case ShiftWatchdogNotice::shiftResumed: {
      // The shift is read now and not carried in the notice. Should it be gone already, number and
      // start are left empty and the sentence is still shown.
      const auto shift = m_consumer.read(currentShiftProvider);
      const QString number = shift ? QString::fromStdString(shift->shiftNumber) : QString();
      const QString start =
          shift ? QString::fromStdString(core::DateTimeExt::formatted(shift->startTime.toLocal()))
                : QString();
      // The sentence is localized in three pieces around the number and the start time, so each
      // piece must bring its own spaces and punctuation.
      text = l10n.text(kResumedBeforeNumber) + number + l10n.text(kResumedBeforeStart) + start +
             l10n.text(kResumedAfterStart);
      break;
    }
    case ShiftWatchdogNotice::dataReset:
      text = l10n.text(kDataResetNotice);
      break;
    case ShiftWatchdogNotice::branchChanged:
      text = l10n.text(kBranchChangedNotice);
      break;
  }
  if (auto* host = MessageBarHost::of(&m_shell)) {
    host->show({.text = text,
                .duration = kWatchdogNoticeDuration,
                .margin = snackBarMarginAboveVersionPill(&m_shell)});
  }
  // Cleared also when nobody could see it: the next notice is news again.
  m_consumer.read(shiftWatchdogProvider.notifier()).clear();
}

// Feeds each order list to the queue announcements and to the alert for orders from outside. Both
// are called even when their setting is off and are told so, which lets them see every list that
// gets here.
void ShellBackground::onActiveOrders(const Orders& orders) {
  const PosSettings& settings = ps(&m_shell);
  const bool audioOn = settings.queueAudioEnabled;
  const bool arrivalAlertOn = settings.aggregatorArrivalAlert;
  // Made on the first list, which only primes their trackers.
  if (!m_queueAudio) {
    // The announcer is fetched through a callback when it is needed, so a replaced provider value
    // is picked up. The tracker follows the set of orders whose status is ready.
    m_queueAudio = std::make_unique<QueueAudioController>(
        [this] { return m_consumer.read(queueAnnouncerProvider); },
        ReadyTransitionTracker(OrderSetTracker(
            [](const core::Order& order) { return order.status == core::OrderStatus::ready; })));
  }
  // The branch kind is read again for each list, so a changed setting counts from the next list
  // on.
  m_queueAudio->onOrders(orders, audioOn, m_consumer.read(branchSettingsProvider).isFastfood());
  if (!m_arrivalAlert) {
    // Follows the orders whose source is not the restaurant's own; its chime is likewise fetched
    // on demand.
    m_arrivalAlert = std::make_unique<AggregatorArrivalAlert>(
        [this] { return m_consumer.read(arrivalChimeProvider); },
        OrderSetTracker(
            [](const core::Order& order) { return order.source != core::OrderSource::own; }));
  }
  m_arrivalAlert->onOrders(orders, arrivalAlertOn);
}

}  // namespace cashier
