/*
 * Holds back a request to close the window until an unused draft order has been cancelled and its
 * table released, then closes the window itself. `install` turns the blocking on and registers a
 * listener; the event filter stops the close event and calls that listener, which starts
 * `closeWindow`. The work there runs under a time limit, and an exception is logged without
 * keeping the window open. The listener and the coroutine hold `m_alive` weakly, to notice when
 * the guard is gone.
 */
#include "cashier/features/pos/application/shutdown_order_guard.h"

#include <exception>
#include <string>
#include <utility>

#include <QCloseEvent>
#include <QEvent>
#include <QWidget>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/later_turn.h"
#include "cashier/core/async/time_limit.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/application/table_release.h"
#include "cashier/features/pos/domain/current_order_state.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "core/utils/logger.h"

namespace cashier {

namespace {

const core::Logger& logger() {
  return core::Logger::get(ShutdownOrderGuard::kLoggerName);
}

}  // namespace

// --- The window ---

WidgetShutdownWindow::WidgetShutdownWindow(QWidget* window) : m_window(window) {
  if (m_window) m_window->installEventFilter(this);
}

WidgetShutdownWindow::~WidgetShutdownWindow() {
  if (m_window) m_window->removeEventFilter(this);
}

void WidgetShutdownWindow::addListener(std::function<void()> onCloseRequested) {
  m_listeners.push_back(std::move(onCloseRequested));
}

void WidgetShutdownWindow::setPreventClose(bool prevent) {
  m_preventClose = prevent;
}

void WidgetShutdownWindow::destroy() {
  if (!m_window) return;
  // The filter goes first, so that the close event sent by `close()` is not caught by it again.
  m_window->removeEventFilter(this);
  m_window->close();
}

bool WidgetShutdownWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched != m_window || event->type() != QEvent::Close || !m_preventClose) {
    return QObject::eventFilter(watched, event);
  }
  // An ignored close event leaves the window open, and returning true below keeps the event from
  // reaching the window's own handler.
  event->ignore();
  // A copy: a listener may add another.
  const auto listeners = m_listeners;
  for (const auto& listener : listeners) listener();
  return true;
}

// --- The guard ---

ShutdownOrderGuard::ShutdownOrderGuard(ProviderContainer& providers,
                                       std::shared_ptr<ShutdownWindow> window)
    : m_providers(providers), m_window(std::move(window)) {}

ShutdownOrderGuard::~ShutdownOrderGuard() {
  *m_alive = false;
}

void ShutdownOrderGuard::install() {
  m_window->setPreventClose(true);
  m_window->addListener([this, alive = std::weak_ptr<bool>(m_alive)] {
    if (alive.lock()) onWindowClose();
  });
}

void ShutdownOrderGuard::onWindowClose() {
  // The flag stays set, so further close clicks during the wait are still blocked but start no
  // second `closeWindow`.
  if (m_running) return;
  m_running = true;
  spawn(closeWindow());
}

QCoro::Task<> ShutdownOrderGuard::closeWindow() {
  const std::weak_ptr<bool> alive = m_alive;
  // Out of the close event that asked: the window is closed from here.
  co_await laterTurn();
  if (!alive.lock()) co_return;
  try {
    const auto timers = m_providers.read(timerFactoryProvider);
    auto abandoning = abandonDraftOnShutdown(m_providers);
    auto limited = withTimeLimit(std::move(abandoning), timers, kTimeLimit);
    const bool abandoned = co_await limited;
    if (abandoned) logger().info("yetim draft oyna yopilishida bekor qilindi");
  } catch (...) {
    const std::string error = describeError(std::current_exception());
    logger().warning("shutdown draft abandon xato: " + error, error);
  }
  // The guard may have been destroyed during the wait, and `m_window` belongs to it.
  if (!alive.lock()) co_return;
  m_window->setPreventClose(false);
  m_window->destroy();
}

QCoro::Task<bool> ShutdownOrderGuard::abandonDraftOnShutdown(ProviderContainer& providers) {
  // A copy, with both ids taken before the wait: a successful cancellation clears the current
  // order, after which the table id could no longer be read from it.
  const CurrentOrderState current = providers.read(currentOrderProvider);
  if (!current.order) co_return false;
  const std::string orderId = current.order->id;
  const std::optional<std::string> tableId = current.order->tableId;
  auto abandoning = providers.read(currentOrderProvider.notifier()).abandonIfUnsent();
  const bool abandoned = co_await abandoning;
  // An order that was not cancelled keeps its table.
  if (!abandoned) co_return false;
  if (tableId && !tableId->empty()) {
    auto releasing = releaseTableIfAny(orderId, providers, *tableId);
    co_await releasing;
  }
  co_return true;
}

}  // namespace cashier

#include "moc_shutdown_order_guard.cpp"
