/*
 * Builds the root widget as a chain of nested holders around one navigator, whose first route is a
 * gate that picks the screen to show from the connection status. Two holders also filter the whole
 * application's events, one to postpone the idle lock and one for the full-screen key. After
 * construction a queued warm-up loads the stored locale and then opens the database, while locale
 * changes are applied again through a render callback. The gate swaps its single screen when its
 * choice changes, and quitting the application closes the socket client and starts the scale
 * shutdown.
 */
#include "cashier/app/cashier_app.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "cashier/app/app_shell.h"
#include "cashier/app/holder_frame.h"
#include "cashier/app/shell/desktop_scroll_behavior.h"
#include "cashier/app/shell/top_banners.h"
#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/db/database_provider.h"
#include "cashier/core/logging/logging_navigator_observer.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/keyboard_focus_listener.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/navigator_key.h"
#include "cashier/core/widgets/offline_banner.h"
#include "cashier/core/widgets/save_failure_notice.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/features/alerts/presentation/ready_alert_scopes.h"
#include "cashier/features/auth/application/idle_lock_notifier.h"
#include "cashier/features/discovery/application/connection_monitor.h"
#include "cashier/features/discovery/presentation/demo_mode.h"
#include "cashier/features/discovery/presentation/reconnecting_screen.h"
#include "cashier/features/discovery/presentation/setup_screen.h"
#include "cashier/features/scale/providers/scale_providers.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/settings/providers/window_mode_provider.h"
#include "cashier/features/shifts/presentation/cash_warning_listener.h"
#include "cashier/features/updates/presentation/app_version_overlay.h"
#include "cashier/l10n/locale_notifier.h"
#include "core/utils/logger.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/spinner.h"

namespace cashier {
namespace {

const core::Logger& bootLogger() {
  return core::Logger::get("cashier.boot");
}

// Whether `object` is a widget of `root`'s window: its pages and dialogs
// included, another top-level window not.
bool insideWindowOf(const QWidget* root, QObject* object) {
  // Qt also passes input through the native window object, which is a QObject but no QWidget. The
  // cast drops that pass, so the filters act on delivery to widgets.
  const auto* widget = qobject_cast<QWidget*>(object);
  return widget != nullptr && root->window() == widget->window();
}

// Every press, drag, wheel turn and key of the window postpones the idle lock.
// An application filter, so that it sees what a focused field or a dialog
// takes for itself; it never takes an event.
class ActivityListener final : public HolderFrame {
 public:
  ActivityListener(ProviderContainer& container, QWidget* child)
      : HolderFrame(QStringLiteral("activity-listener")), m_container(container) {
    setChild(child);
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (isActivity(*event) && insideWindowOf(this, watched)) {
      m_container.read(idleLockProvider.notifier()).touch();
    }
    return false;
  }

 private:
  // A mouse move counts only with a button held: dragging postpones the lock, while hovering with
  // buttons() == Qt::NoButton does not.
  static bool isActivity(const QEvent& event) {
    switch (event.type()) {
      case QEvent::MouseButtonPress:
      case QEvent::Wheel:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        return true;
      case QEvent::MouseMove:
        return static_cast<const QMouseEvent&>(event).buttons() != Qt::NoButton;
      default:
        return false;
    }
  }

  ProviderContainer& m_container;
};

// F11 switches full screen wherever the focus is, a dialog's field included;
// every other key goes on to its receiver.
class FullscreenHotkey final : public HolderFrame {
 public:
  FullscreenHotkey(ProviderContainer& container, QWidget* child)
      : HolderFrame(QStringLiteral("fullscreen-hotkey")), m_container(container) {
    setChild(child);
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only the press is examined, so the matching key release goes on to its receiver.
    if (event->type() != QEvent::KeyPress || !insideWindowOf(this, watched)) return false;
    if (!isFullscreenToggleKey(static_cast<const QKeyEvent&>(*event))) return false;
    // An event filter cannot await, so the switch is spawned. Bootstrap overrides this provider
    // with the controller it has already initialised.
    spawn(m_container.read(windowModeProvider)->toggle());
    // Consuming the press also keeps it from travelling up to parent widgets, where this filter
    // would see it again and toggle back.
    return true;
  }

 private:
  ProviderContainer& m_container;
};

}  // namespace

// The chain is assembled from the inside out, so a later wrap encloses the earlier ones. The two
// event filters are the exception to reading it by nesting: Qt runs the filter installed last
// first, so ActivityListener sees the full-screen key before FullscreenHotkey consumes it, and
// that press postpones the idle lock too.
CashierApp::CashierApp(Consumer& consumer, QWidget* parent)
    : QWidget(parent), m_consumer(consumer) {
  setObjectName(QStringLiteral("cashier-app"));
  auto& container = consumer.container();
  // The scale controller runs for the whole life of the application.
  (void)consumer.read(scaleControllerProvider);

  // Built from the navigator outwards, since some holders take their child
  // when they are made.
  m_navigator = new Navigator(consumer.read(timerFactoryProvider), &cashierNavigatorKey());
  m_navigator->setObjectName(cashierNavigatorKey().label());
  m_navigationLog = std::make_unique<LoggingNavigatorObserver>();
  m_navigator->addObserver(m_navigationLog.get());
  m_gate = makeConsumerWidget<BootGate>(container);
  showSaveFailureNotices(consumer);
  (void)m_navigator->push(pageRoute(m_gate, QStringLiteral("bootGate")));

  const auto wrap = [](const char* key, QWidget* child) {
    auto* holder = new HolderFrame(QString::fromUtf8(key));
    holder->setChild(child);
    return holder;
  };
  QWidget* inner = new FullscreenHotkey(container, m_navigator);
  inner = wrap("fiscal-block-overlay", inner);
  auto* topBanners = makeConsumerWidget<TopBanners>(container);
  topBanners->setObjectName(QStringLiteral("top-banners"));
  topBanners->setChild(inner);
  inner = makeConsumerWidget<OfflineBannerScope>(container, topBanners);
  inner->setObjectName(QStringLiteral("offline-banner-scope"));
  inner = makeConsumerWidget<KitchenReadyNoticeScope>(container, inner);
  inner = makeConsumerWidget<AlertServiceScope>(container, inner);
  inner = new ActivityListener(container, inner);
  inner = wrap("keyboard-focus-listener", inner);
  new KeyboardFocusListener(container, inner);
  m_navigator->addObserver(&keyboardRouteObserver());
  auto* settings = makeConsumerWidget<PosSettingsScope>(container);
  settings->setObjectName(QStringLiteral("pos-settings-scope"));
  settings->setChild(inner);
  auto* colors = wrap("app-colors-scope", settings);
  // The theme is light only, so the tokens are always the light set.
  ui_kit::AppColorsScope::install(colors, ui_kit::AppColorTokens::light());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* version = makeConsumerWidget<AppVersionOverlay>(container);
  version->setObjectName(QStringLiteral("app-version-overlay"));
  version->setChild(colors);
  // The outermost holder becomes a child of this widget here. Until then the chain has a different
  // window(), and the filters match nothing in the till's window.
  layout->addWidget(version);
  DesktopScrollBehavior::install();

  ui_kit::AppTheme::light().applyTo(this);
  // The watch inside the callback is what makes a change of localizations run it again;
  // applyFrame() itself only reads the current value.
  consumer.render([this] {
    (void)m_consumer.watch(appLocalizationsProvider);
    applyFrame();
  });

  // Repeated reports of the same state are dropped, so a transition is logged once.
  connect(qApp, &QGuiApplication::applicationStateChanged, this,
          [this](Qt::ApplicationState state) {
            if (state == m_lastState) return;
            m_lastState = state;
            didChangeAppLifecycleState(lifecycleStateOf(state));
          });
  // Quitting takes its own path past the m_lastState check, so detached is handled whatever state
  // was reported last.
  connect(qApp, &QCoreApplication::aboutToQuit, this,
          [this] { didChangeAppLifecycleState(AppLifecycleState::detached); });

  // Queued, so the warm-up begins when the event loop next runs, with the constructor finished.
  // With this object as context, Qt drops the call if the widget is destroyed first.
  QMetaObject::invokeMethod(
      this, [this] { spawn(_warmUp()); }, Qt::QueuedConnection);
}

// Members are destroyed before the QWidget base deletes its children, so the navigator would
// outlive m_navigationLog and keep a dangling observer. Both observers are therefore detached
// while everything still exists.
CashierApp::~CashierApp() {
  if (m_navigator != nullptr) {
    m_navigator->removeObserver(m_navigationLog.get());
    m_navigator->removeObserver(&keyboardRouteObserver());
  }
}

void CashierApp::applyFrame() {
  const auto* l10n = m_consumer.read(appLocalizationsProvider);
  const AppLocale locale = l10n->locale();
  QLocale qtLocale(QString::fromStdString(locale.languageCode));
  // A language code alone would lose the script: "uz" gives QLocale's default script for Uzbek,
  // whereas "uz" with "Cyrl" must format dates and numbers in Cyrillic. Without that script code,
  // the locale built from the language code stands.
  if (locale.scriptCode == std::optional<std::string>("Cyrl")) {
    qtLocale = QLocale(QLocale::Uzbek, QLocale::CyrillicScript, QLocale::Uzbekistan);
  }
  // The default reaches QLocale objects made from now on; setLocale() then covers this widget and
  // the children that inherit its locale.
  QLocale::setDefault(qtLocale);
  setLocale(qtLocale);
}

// The widget may be destroyed while the task is suspended. The container reference is therefore
// taken before the first co_await, self is checked after it, and nothing past the second co_await
// touches a member. Only the database step has a catch: its failure is logged and the application
// keeps running, while an exception from the locale load ends the task before the database is
// opened.
QCoro::Task<> CashierApp::_warmUp() {
  QPointer<CashierApp> self(this);
  ProviderContainer& container = m_consumer.container();
  co_await container.read(localeProvider.notifier()).loadFromStorage();
  if (!self) co_return;
  try {
    (void)co_await container.readFuture(databaseProvider);
    bootLogger().info("cashier.db warm-up OK");
  } catch (...) {
    const std::string error = describeError(std::current_exception());
    bootLogger().severe("cashier.db warm-up failed: " + error, error);
  }
}

void CashierApp::didChangeAppLifecycleState(AppLifecycleState state) {
  bootLogger().info(std::string("lifecycle: ") + lifecycleName(state));
  // Other states are only logged, so losing focus or being minimised leaves the socket and the
  // scale running.
  if (state != AppLifecycleState::detached) return;
  auto& container = m_consumer.container();
  if (const auto client = container.read(wsClientProvider)) client->dispose();
  // Started without waiting for its result, since this handler is not a coroutine.
  spawn(container.read(scaleControllerProvider.notifier()).shutdown());
}

BootGate::BootGate(Consumer& consumer, QWidget* parent) : QWidget(parent), m_consumer(consumer) {
  setObjectName(QStringLiteral("boot-gate"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  consumer.render([this] {
    const ConnectionStatus status = m_consumer.watch(connectionMonitorProvider);
    const bool forcePicker = m_consumer.watch(forcePickerProvider);
    // Setup takes precedence over the phase: with forcePicker set, even a ready connection shows
    // the picker, and clearing it lets the switch below decide again.
    if (status.phase == ConnectionPhase::unconfigured || forcePicker) return show(Choice::setup);
    switch (status.phase) {
      case ConnectionPhase::adoptable:
      case ConnectionPhase::reconnecting:
        // Both phases share one screen. show() returns early for an unchanged choice, so new
        // inputs have to be handed to the existing screen here or it would keep the old ones.
        if (auto* shown = qobject_cast<ReconnectingScreen*>(m_screen.data())) {
          // The offer may come and go while the screen stays.
          return shown->setInputs(ReconnectingScreen::inputsFor(status, m_consumer.container()));
        }
        return show(Choice::reconnecting);
      case ConnectionPhase::ready:
        return show(Choice::shell);
      default:
        return show(Choice::splash);
    }
  });
}

void BootGate::show(Choice choice) {
  // A render that leads to the same choice keeps the current widget and whatever the user has
  // entered or opened in it.
  if (m_choice == choice) return;
  m_choice = choice;
  ProviderContainer& container = m_consumer.container();
  QWidget* next = nullptr;
  switch (choice) {
    case Choice::setup:
      next = makeConsumerWidget<SetupScreen>(container);
      next->setObjectName(QStringLiteral("setup-screen"));
      break;
    case Choice::reconnecting:
      next = makeConsumerWidget<ReconnectingScreen>(
          container,
          ReconnectingScreen::inputsFor(container.read(connectionMonitorProvider), container));
      next->setObjectName(QStringLiteral("reconnecting-screen"));
      break;
    case Choice::shell: {
      auto* cashWarning = makeConsumerWidget<CashWarningListener>(container);
      QWidget* shell = makeConsumerWidget<AppShell>(container);
      shell->setObjectName(QStringLiteral("app-shell"));
      cashWarning->setChild(shell);
      // The listener, not the shell, becomes the gate's screen, so both are swapped out together.
      next = cashWarning;
      break;
    }
    case Choice::splash:
      next = new ConnectingSplash;
      break;
  }
  // The old screen may be the one whose signal led here, so it is hidden at once but deleted
  // later, when control is back in the event loop.
  if (m_screen) {
    layout()->removeWidget(m_screen);
    m_screen->hide();
    m_screen->deleteLater();
  }
  layout()->addWidget(next);
  m_screen = next;
  // Emitted last, so a receiver that calls screen() gets the new widget. It marks the screen as
  // placed, not painted: Bootstrap adds a post-frame callback for that, and handles the current
  // screen by hand because the first one can precede its connection.
  emit screenShown(next);
}

// Takes no Consumer, unlike the gate's other screens, so it depends on no provider. Bootstrap
// recognises this type to tell the splash from the first real screen.
ConnectingSplash::ConnectingSplash(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("connecting-splash"));
  auto* layout = new QVBoxLayout(this);
  auto* spinner = new ui_kit::Spinner(3.0);
  spinner->setFixedSize(40, 40);
  layout->addWidget(spinner, 0, Qt::AlignCenter);
}

}  // namespace cashier

#include "moc_cashier_app.cpp"
