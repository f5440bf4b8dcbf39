// The server and printer events the shell turns into notices or shift
// updates.

#include <QEvent>
#include <QWidget>
#include <chrono>
#include <string>

#include "cashier/app/app_shell.h"
#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/message_bar_margin.h"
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
constexpr auto kWatchdogNoticeDuration = std::chrono::seconds(6);
// From this window width a print notice keeps to the left half.
constexpr int kPrintNoticeHalfWidth = 768;

// The four texts run in a fixed order: English, Russian, Uzbek in Latin script, Uzbek in Cyrillic
// script. They are matched by position, so a new LocalizedText must keep this order. The leading
// space belongs to the text, since onDeviceEvent joins it straight onto the device label.
constexpr LocalizedText kConnected{" connected", " подключено", " ulandi", " уланди"};
constexpr LocalizedText kDisconnected{" disconnected", " отключено", " uzildi", " узилди"};
// The bracket stays open here: _showPrintStatusPayload appends the shortened job id and the
// closing bracket, so job "1234567890" reads "Printed (#12345678)".
constexpr LocalizedText kPrinted{"🖨️ Printed (#", "🖨️ Напечатано (#",
                                 "🖨️ Chop etildi (#", "🖨️ Чоп этилди (#"};
constexpr LocalizedText kPrintError{"Print error (#", "Ошибка печати (#", "Chop etishda xato (#",
                                    "Чоп этишда хато (#"};
constexpr LocalizedText kUnknownError{"unknown error", "неизвестная ошибка", "noma'lum xato",
                                      "номаълум хато"};
constexpr LocalizedText kShiftClosedNotice{
    "The shift is closed — the sale was not recorded. The cart is kept: open a shift and "
    "continue.",
    "Смена закрыта — продажа не записана. Корзина сохранена: откройте смену и продолжите.",
    "Smena yopilgan — sotuv yozilmadi. Savat saqlandi: smenani oching va davom eting.",
    "Смена ёпилган — сотув ёзилмади. Сават сақланди: сменани очинг ва давом этинг."};
constexpr LocalizedText kDataResetNotice{"The administrator reset the data. Please sign in again.",
                                         "Администратор очистил данные. Войдите заново.",
                                         "Administrator ma'lumotlarni tozaladi. Qaytadan kiring.",
                                         "Администратор маълумотларни тозалади. Қайтадан киринг."};
constexpr LocalizedText kBranchChangedNotice{
    "The server was switched to another branch. The shift and cart were cleared. Please sign in "
    "again.",
    "Сервер переключён на другой филиал. Смена и корзина очищены — войдите заново.",
    "Server boshqa filialga o'tkazildi. Smena va savat tozalandi — qaytadan kiring.",
    "Сервер бошқа филиалга ўтказилди. Смена ва сават тозаланди — қайтадан киринг."};
// The resumed-shift sentence: before the number, between number and start, after the start.
constexpr LocalizedText kResumedBeforeNumber{"Continuing the earlier shift ",
                                             "Продолжается ранее открытая смена ",
                                             "Avval ochilgan ", "Аввал очилган "};
// Three pieces are needed because the word order differs: the Uzbek texts put the word for shift
// after the number, the English and Russian ones before it. With number 17 and start S the English
// pieces join to "Continuing the earlier shift 17 (open since S). Close it when you finish work."
constexpr LocalizedText kResumedBeforeStart{" (open since ", " (открыта с ",
                                            " smena davom etmoqda (", " смена давом этмоқда ("};
constexpr LocalizedText kResumedAfterStart{
    "). Close it when you finish work.", "). Закройте её, когда закончите работу.",
    "dan beri ochiq). Ishni tugatgach uni yoping.", "дан бери очиқ). Ишни тугатгач уни ёпинг."};

const core::Logger& deviceLogger() {
  return core::Logger::get("cashier.ws.devices");
}

// Ids of up to eight characters stay whole, longer ones keep their first eight. Two ids with the
// same beginning then look alike, so the result is for display only; lookups such as isLocalJob
// get the full id.
QString shortened(const QString& id) {
  return id.size() > 8 ? id.left(8) : id;
}

}  // namespace

// Subscribes the shell to its event sources. The handlers capture the bare `this`, so the
// subscriptions held by m_consumer must not outlive the shell.
void AppShell::listenToBackgroundEvents() {
  m_consumer.listen(shiftWatchdogProvider,
                    [this](const std::optional<ShiftWatchdogNotice>& notice) {
                      // An empty notice shows nothing, so the clearing at the end of
                      // showWatchdogNotice does not set off another message.
                      if (notice) showWatchdogNotice(*notice);
                    });
  m_consumer.listen(wsDeviceEventsProvider, [this](const AsyncValue<core::WsMessage>& message) {
    // A state that is still loading is skipped even when it carries a value; otherwise an event
    // already handled could be shown a second time. The message listeners below keep the same
    // rule.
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
  // Shared by the two local print sources. Their value is the JSON object itself and not a
  // WsMessage, so payloadMap takes it directly; from there on it follows the same path as a print
  // status from the server.
  const auto printResult = [this](const AsyncValue<core::SharedJsonObject>& result) {
    if (!result.isLoading() && result.hasValue())
      _showPrintStatusPayload(payloadMap(*result.value()));
  };
  m_consumer.listen(localPrintFailuresProvider, printResult);
  m_consumer.listen(localPrintProblemsProvider, printResult);
  // Keeps the table list loaded for the navigation rules.
  m_consumer.listen(tablesProvider, [](const auto&) {});
  // Stricter than the event listeners above: a list that comes with an error is dropped too, so
  // the sound trackers in onActiveOrders are fed from settled lists only.
  m_consumer.listen(activeOrdersProvider, [this](const AsyncValue<Orders>& orders) {
    if (!orders.isLoading() && !orders.hasError() && orders.hasValue()) {
      onActiveOrders(*orders.value());
    }
  });
}

// A settings change reaches the shell as a Qt event. It is still handed on to QWidget, as every
// other event is, so the base class handling is not lost.
bool AppShell::event(QEvent* event) {
  if (event->type() == PosSettingsChangeEvent::type()) followQueueAudioSetting();
  return QWidget::event(event);
}

// Acts only on a real change of the audio switch; a change of another setting finds the remembered
// value equal and ends here. The value is remembered even before a controller exists, and that
// controller later gets the current setting along with each list from onActiveOrders.
void AppShell::followQueueAudioSetting() {
  const bool enabled = ps(this).queueAudioEnabled;
  if (m_lastQueueAudio == enabled) return;
  m_lastQueueAudio = enabled;
  if (m_queueAudio) m_queueAudio->onAudioEnabledChanged(enabled);
}

void AppShell::onDeviceEvent(const core::WsMessage& message) {
  const auto& payload = payloadMap(message.payload);
  const QString deviceId = payloadText(payload, "deviceId", QStringLiteral("?"));
  const QString role = payloadText(payload, "role", QString());
  // Logged before the message bar is looked up, so the event leaves a trace even when there is
  // nowhere to show it.
  deviceLogger().info(message.type + " deviceId=" + deviceId.toStdString() +
                      " role=" + role.toStdString());
  auto* host = MessageBarHost::of(this);
  if (host == nullptr) return;
  // With role "kitchen" and id "a1b2c3d4e5" the label is "kitchen · a1b2c3d4". Without a role only
  // the short id is left, and without an id a question mark.
  QString label = shortened(deviceId);
  if (!role.isEmpty()) label = role + u" · " + label;
  const auto& l10n = *m_consumer.read(appLocalizationsProvider);
  // Every type other than "device.connected" is worded as a disconnect, so a further kind of
  // device event on this provider would need a branch of its own.
  const bool connected = message.type == "device.connected";
  const QString text =
      (connected ? u"🟢 " : u"⚪ ") + label + l10n.text(connected ? kConnected : kDisconnected);
  host->show({.text = text,
              .duration = kDeviceNoticeDuration,
              .margin = snackBarMarginAboveVersionPill(this)});
}

// Reacts only to movements of the shift this till is working in. The amount in the payload is not
// added up here; the whole shift is fetched again, so the totals remain those of the server.
void AppShell::onCashMovementEvent(const core::WsMessage& message) {
  const auto* movement = payloadObject(payloadMap(message.payload), "movement");
  if (movement == nullptr) return;
  const auto session = payloadString(*movement, "cashierSessionId");
  const auto shift = m_consumer.read(currentShiftProvider);
  if (!shift || session != shift->id) return;
  // Started without waiting, because this handler is an ordinary function; _refreshShiftTotals
  // checks for itself whether the shell and the shift are still there when the answer comes.
  spawn(_refreshShiftTotals());
}

void AppShell::onSessionEvent(const core::WsMessage& message) {
  // The shift watchdog follows deleted sessions.
  if (message.type == "session.deleted") return;
  // The decision lies with remoteSessionClosure, which gets the id of the current shift, or none,
  // together with the payload and the event type. Only when it yields a result is the current
  // shift replaced by it; otherwise the state stays untouched.
  const auto shift = m_consumer.read(currentShiftProvider);
  const auto closed =
      remoteSessionClosure(shift ? std::optional<std::string>(shift->id) : std::nullopt,
                           payloadMap(message.payload), message.type);
  if (closed) m_consumer.read(currentShiftProvider.notifier()).setState(*closed);
}

// The common end of the server's print events and the local print results. Without a message bar,
// or for a job that is not local to this till, it returns without a trace.
void AppShell::_showPrintStatusPayload(const nlohmann::ordered_json& payload) {
  auto* host = MessageBarHost::of(this);
  if (host == nullptr) return;
  const QString status = payloadText(payload, "status", QString());
  const QString jobId = payloadText(payload, "jobId", QStringLiteral("?"));
  // Without a print service no job can be recognised as local, so nothing is shown then either.
  const auto service = m_consumer.read(printServiceProvider);
  // Another till's jobs are that till's business.
  if (!service || !service->isLocalJob(jobId.toStdString())) return;
  const QString label = shortened(jobId);
  // In a window 1000 wide the last argument is 1000 / 2 + 16 = 516, which leaves the notice the
  // left half. At 767 the narrow case applies, with 12 on both sides.
  const int width = window()->width();
  const QMargins margin = width >= kPrintNoticeHalfWidth
                              ? snackBarMarginAboveVersionPill(this, 16, width / 2 + 16)
                              : snackBarMarginAboveVersionPill(this, 12, 12);
  const auto& l10n = *m_consumer.read(appLocalizationsProvider);
  // Only this exact status counts as success. Any other one, a missing status included, goes on to
  // the error notice below.
  if (status == QStringLiteral("completed")) {
    host->show({.text = QString(l10n.text(kPrinted) + label + u")"),
                .duration = kPrintedNoticeDuration,
                .margin = margin});
    return;
  }
  const QString error = payloadText(payload, "error", l10n.text(kUnknownError));
  // No duration is given, so an error stays for as long as the message bar's own default says,
  // while the success notice has its fixed two seconds.
  host->show({.text = QString(l10n.text(kPrintError) + label + u"): " + error),
              .background = ui_kit::AppColors::of(this).danger,
              .margin = margin});
}

// Words the notice, shows it when there is a message bar, and clears it in the provider. The
// switch has no default branch: a new kind of notice needs its own case, or its text would be
// empty.
void AppShell::showWatchdogNotice(ShiftWatchdogNotice notice) {
  const auto& l10n = *m_consumer.read(appLocalizationsProvider);
  QString text;
  switch (notice) {
    case ShiftWatchdogNotice::shiftClosed:
      text = l10n.text(kShiftClosedNotice);
      break;
    case ShiftWatchdogNotice::shiftResumed: {
      // The shift is read when the notice is shown, not when it was raised. If there is none by
      // then, the sentence still appears, with number and start left blank. The start is moved to
      // local time, unlike in the branch-shift dialog.
      const auto shift = m_consumer.read(currentShiftProvider);
      const QString number = shift ? QString::fromStdString(shift->shiftNumber) : QString();
      const QString start =
          shift ? QString::fromStdString(core::DateTimeExt::formatted(shift->startTime.toLocal()))
                : QString();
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
  if (auto* host = MessageBarHost::of(this)) {
    host->show({.text = text,
                .duration = kWatchdogNoticeDuration,
                .margin = snackBarMarginAboveVersionPill(this)});
  }
  // Cleared also when nobody could see it: the next notice is news again.
  m_consumer.read(shiftWatchdogProvider.notifier()).clear();
}

// Gets every settled list of active orders and passes it to both sound helpers, also while their
// settings are off. The settings travel along as flags instead of stopping the call, so the
// helpers go on seeing the lists and can tell what is new once the sound is switched on.
void AppShell::onActiveOrders(const Orders& orders) {
  const PosSettings& settings = ps(this);
  const bool audioOn = settings.queueAudioEnabled;
  const bool arrivalAlertOn = settings.aggregatorArrivalAlert;
  // Made on the first list, which only primes their trackers.
  if (!m_queueAudio) {
    m_queueAudio = std::make_unique<QueueAudioController>(
        [this] { return m_consumer.read(queueAnnouncerProvider); },
        ReadyTransitionTracker(OrderSetTracker(
            [](const core::Order& order) { return order.status == core::OrderStatus::ready; })));
  }
  // The fast food flag is read anew with each list, so a change in the branch settings takes
  // effect with the next list without a new controller.
  m_queueAudio->onOrders(orders, audioOn, m_consumer.read(branchSettingsProvider).isFastfood());
  if (!m_arrivalAlert) {
    // Same pattern as the queue controller, but this tracker follows orders by where they come
    // from: every order whose source is not `own` belongs to its set, whatever its status.
    m_arrivalAlert = std::make_unique<AggregatorArrivalAlert>(
        [this] { return m_consumer.read(arrivalChimeProvider); },
        OrderSetTracker(
            [](const core::Order& order) { return order.source != core::OrderSource::own; }));
  }
  m_arrivalAlert->onOrders(orders, arrivalAlertOn);
}

}  // namespace cashier
