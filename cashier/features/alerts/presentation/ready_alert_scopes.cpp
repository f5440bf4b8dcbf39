/*
 * Connects kitchen events, the signed-in user and the settings to what the employee sees and
 * feels. One scope listens to the item status topic, lets `KitchenReadyNotices` judge each
 * message, then alerts the device and shows a message bar. The other recomputes a single wish,
 * service on or off, whenever one of its inputs changes, and calls the service only when that wish
 * flips. Service calls are spawned, so neither scope waits for their outcome.
 */
#include "cashier/features/alerts/presentation/ready_alert_scopes.h"

#include <QColor>
#include <QVBoxLayout>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/navigator_key.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/features/alerts/providers/alert_providers.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/alerts/ready_alert_texts.h"
#include "cashier/l10n/locale_notifier.h"
#include "ui_kit/ready_tones.h"

namespace cashier {
namespace {

// Adding the child to the layout also makes `holder` its parent, and so its owner; zero margins
// keep its geometry unchanged.
void holdChild(QWidget* holder, QWidget* child) {
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(child);
}

using namespace readyAlertTexts;

}  // namespace

KitchenReadyNoticeScope::KitchenReadyNoticeScope(Consumer& consumer, QWidget* child,
                                                 QWidget* parent)
    : QWidget(parent), m_consumer(consumer) {
  setObjectName(QStringLiteral("kitchen-ready-notice-scope"));
  holdChild(this, child);
  // Prepared ahead of the first event, since `show` returns at once on a notifier that is not
  // initialised.
  if (consumer.read(mobileAlertsSupportedProvider)) {
    spawn(consumer.read(readyNotifierProvider)->ensureReady());
  }
  consumer.listen(wsKitchenItemStatusProvider, [this](const AsyncValue<core::WsMessage>& next) {
    // A reconnect shows the last message again while loading; that is no news.
    if (next.isLoading() || !next.hasValue()) return;
    handle(*next.value());
  });
}

// Events that arrive while nobody is signed in stop here and leave no trace in `m_notices`.
void KitchenReadyNoticeScope::handle(const core::WsMessage& message) {
  const auto user = m_consumer.read(currentUserProvider);
  if (!user) return;
  const auto event = core::KitchenItemStatusEvent::fromWire(message.payload);
  if (!event) return;
  const auto notice = m_notices.decide(*event, user->role, user->id);
  if (!notice) return;
  // Narrower than the notice itself: a cashier, or a waiter seeing an item without a waiter, gets
  // the message bar but no alert.
  const bool ownAlert = ps(this).readyAlertVibrate && readyAlertTargets(user->id, event->waiterId);
  const QString text = kitchenNoticeText(*m_consumer.read(appLocalizationsProvider), *notice);
  if (ownAlert) {
    // An unknown state compares unequal to `resumed`, so it takes the notification branch.
    if (m_consumer.read(lifecycleStateProvider)() == AppLifecycleState::resumed) {
      m_consumer.read(readyVibrationProvider)();
    } else {
      spawn(m_consumer.read(readyNotifierProvider)->show());
    }
  }
  // Without a navigator the bar is dropped, but the alert above has already gone out.
  Navigator* navigator = cashierNavigatorKey().currentNavigator();
  if (navigator == nullptr) return;
  MessageBar bar;
  bar.text = text;
  bar.background = ui_kit::ReadyTones::whole();
  navigator->messageBars().show(std::move(bar));
}

AlertServiceScope::AlertServiceScope(Consumer& consumer, QWidget* child, QWidget* parent)
    : QWidget(parent), m_consumer(consumer) {
  setObjectName(QStringLiteral("alert-service-scope"));
  holdChild(this, child);
  // The values are discarded: watching is what makes this callback run again on a change, while
  // `apply` reads them itself.
  consumer.render([this] {
    (void)m_consumer.watch(alertServiceSupportedProvider);
    (void)m_consumer.watch(currentUserProvider);
    (void)m_consumer.watch(appLocalizationsProvider);
    apply();
  });
}

bool AlertServiceScope::event(QEvent* event) {
  // Settings changes arrive as a widget event rather than through a provider, so they need their
  // own way into `apply`.
  if (event->type() == PosSettingsChangeEvent::type()) apply();
  return QWidget::event(event);
}

void AlertServiceScope::apply() {
  // The setting is read only where it can matter, and only from inside the
  // window, where the settings holder is above.
  const bool wanted = m_consumer.read(alertServiceSupportedProvider) &&
                      m_consumer.read(currentUserProvider).has_value() &&
                      ps(this).readyAlertVibrate;
  // Empty at first, which equals neither true nor false, so the first pass always reaches the
  // service.
  if (m_lastWanted == wanted) return;
  // Recorded before the call and whatever its result, so a failed start is not repeated until the
  // wish has flipped.
  m_lastWanted = wanted;
  const auto service = m_consumer.read(alertServiceProvider);
  if (wanted) {
    const auto* l10n = m_consumer.read(appLocalizationsProvider);
    spawn(service->start(l10n->text(kServiceText), l10n->text(kServiceTitle)));
  } else {
    spawn(service->stop());
  }
}

}  // namespace cashier

#include "moc_ready_alert_scopes.cpp"
