#include "cashier/app/bootstrap.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>

#include <QCoreApplication>
#include <QEvent>
#include <QVBoxLayout>
#include <QWidget>
#include <QtGlobal>

#include "cashier/app/cashier_app.h"
#include "cashier/app/holder_frame.h"
#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/guarded_application.h"
#include "cashier/core/logging/device_context.h"
#include "cashier/core/logging/file_logging.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/qt_timer_factory.h"
#include "cashier/core/ui/frame_pacer.h"
#include "cashier/core/ui/post_frame.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/core/utils/single_instance_guard.h"
#include "cashier/features/payment/presentation/paid_modal.h"
#include "cashier/features/pos/application/shutdown_order_guard.h"
#include "cashier/features/pos/presentation/panels/menu_settings_parts.h"
#include "cashier/features/settings/application/window_mode_controller.h"
#include "cashier/features/settings/data/branch_money_cache.h"
#include "cashier/features/settings/data/qt_window_port.h"
#include "cashier/features/settings/providers/window_mode_provider.h"
#include "core/utils/logger.h"

namespace cashier {
namespace {

const core::Logger& bootLogger() {
  return core::Logger::get("cashier.boot");
}

QtMessageHandler g_qtDefaultHandler = nullptr;

void logToolkitError(const std::string& text) {
  bootLogger().severe("UI toolkit error: " + text + " | " + screenSnapshotLine(), text);
}

// The toolkit's own errors go to the log; its warnings and notes keep going
// where Qt sends them.
void toolkitMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) logToolkitError(message.toStdString());
  if (type != QtCriticalMsg && g_qtDefaultHandler != nullptr) {
    g_qtDefaultHandler(type, context, message);
  }
}

void writeToStandardOutput(const core::LogRecord& record) {
  static std::mutex lock;
  const std::lock_guard hold(lock);
  std::cout << '[' << core::logLevelName(record.level) << "] " << record.loggerName << ": "
            << record.message << '\n'
            << std::flush;
}

}  // namespace

Bootstrap::Bootstrap(Options options)
    : m_options(std::move(options)), m_window(std::make_unique<QWidget>()) {
  if (!m_options.installShutdownGuard) {
    m_options.installShutdownGuard = [this] { return installShutdownOrderGuard(); };
  }
  if (!m_options.exit) m_options.exit = [](int code) { QCoreApplication::exit(code); };
  m_window->setObjectName(QStringLiteral("cashier-window"));
  // A burst of changes shows with the next display frame, painted once.
  FramePacer::install(m_window.get(), std::make_shared<QtTimerFactory>());
  auto* layout = new QVBoxLayout(m_window.get());
  layout->setContentsMargins(0, 0, 0, 0);
  m_windowPort = std::make_shared<QtWindowPort>(m_window.get());
}

Bootstrap::~Bootstrap() {
  // The guard reads the container and watches the window.
  m_shutdownGuard.reset();
  // The screens read the container until they are gone.
  m_window.reset();
  m_container.reset();
  // The loop has ended, and with it the deletions left for later (a network
  // manager, whose thread would run on into the process's exit).
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget* Bootstrap::window() const {
  return m_window.get();
}

QCoro::Task<> Bootstrap::run() {
  // The toolkit is ready: `main` made the application object first.
  m_guard = std::make_unique<SingleInstanceGuard>(SingleInstanceGuard::controlPort(),
                                                  std::make_shared<QtTimerFactory>());
  const SingleInstanceGuard::ShowAction show = [this] { return raiseWindow(); };
  auto claiming = m_guard->acquireOrSignal(show);
  const InstanceClaim claim = co_await std::move(claiming);
  if (claim.kind == InstanceClaim::Kind::signalled) {
    m_options.exit(0);
    co_return;
  }
  if (claim.kind == InstanceClaim::Kind::couldNotSignal) {
    // Whatever started this till must not take it for a success.
    std::fprintf(stderr,
                 "cashier: another till holds the control port and was not told to show: %s\n",
                 claim.reason.c_str());
    std::fflush(stderr);
    m_options.exit(1);
    co_return;
  }

  // The update layer takes its feed when its provider is first read, and
  // logs at FINE on "main" when it cannot; nothing here waits for it.

  core::setRootLogLevel(core::LogLevel::info);
  core::addLogHandler(writeToStandardOutput);

  co_await installFileLogging();

  routeToolkitErrors();

  // Device orientations: a desktop window has none to allow.

  m_windowMode = std::make_shared<WindowModeController>(m_windowPort, Preferences::instance());
  co_await m_windowMode->init();

  co_await seedBranchMoneyFromCache(Preferences::instance());

  std::vector<Override> overrides{windowModeProvider.overrideWithValue(m_windowMode),
                                  paymentDialogsProvider.overrideWithValue(paymentDialogs()),
                                  menuSettingsPartsProvider.overrideWithValue(menuSettingsParts())};
  m_container = std::make_unique<ProviderContainer>(std::move(overrides));

  try {
    auto installing = m_options.installShutdownGuard();
    co_await std::move(installing);
  } catch (...) {
    const std::string error = describeError(std::current_exception());
    bootLogger().warning("shutdown order guard o'rnatilmadi: " + error, error);
  }

  m_app = makeConsumerWidget<CashierApp>(*m_container, m_window.get());
  m_window->layout()->addWidget(m_app);

  if (qEnvironmentVariableIsSet(kExitAfterFirstPaintVariable)) {
    // The splash is not a screen of its own: wait for what follows it.
    const auto exitOncePainted = [](QWidget* screen) {
      if (screen == nullptr || qobject_cast<ConnectingSplash*>(screen) != nullptr) return;
      // At once: the figure is the first frame, not the tear-down after it.
      addPostFrameCallback(screen, [] {
        std::fflush(stdout);
        std::_Exit(0);
      });
    };
    QObject::connect(m_app->bootGate(), &BootGate::screenShown, m_app, exitOncePainted);
    exitOncePainted(m_app->bootGate()->screen());
  }
}

QCoro::Task<> Bootstrap::installShutdownOrderGuard() {
  m_shutdownGuard = std::make_unique<ShutdownOrderGuard>(
      *m_container, std::make_shared<WidgetShutdownWindow>(m_window.get()));
  m_shutdownGuard->install();
  co_return;
}

void Bootstrap::routeToolkitErrors() {
  g_qtDefaultHandler = qInstallMessageHandler(toolkitMessages);
  GuardedApplication::setEventErrorHandler([](QObject* receiver, std::exception_ptr error) {
    const std::string text = describeError(error);
    if (receiver != nullptr && receiver->isWidgetType()) {
      logToolkitError(text);
    } else {
      // Timers, sockets and posted calls: the platform's side of the loop.
      bootLogger().severe("platform dispatcher error: " + text, text);
    }
  });
}

QCoro::Task<> Bootstrap::raiseWindow() {
  try {
    const bool wasFullScreen = co_await m_windowPort->isFullScreen();
    co_await m_windowPort->show();
    co_await m_windowPort->focus();
    // Showing a hidden window may drop full screen.
    if (wasFullScreen) co_await m_windowPort->setFullScreen(true);
  } catch (...) {
    bootLogger().fine("could not surface existing window: " +
                      describeError(std::current_exception()));
  }
}

}  // namespace cashier
