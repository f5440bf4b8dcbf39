#pragma once

#include <functional>
#include <memory>

#include <QCoro/QCoroTask>
#include <QPointer>

#include "cashier/app/cashier_app.h"

class QWidget;

namespace cashier {

class ProviderContainer;
class ShutdownOrderGuard;
class SingleInstanceGuard;
class WindowModeController;
class WindowPort;

/// The start of the till, from the single-instance guard to the root
/// application in its window, one step after the other. Only a second
/// instance ends the process; every optional step logs its failure and the
/// start goes on. What it makes lives as long as this object, which `main`
/// keeps until the process ends.
class Bootstrap {
 public:
  struct Options {
    /// Installs the guard that clears draft orders before the window closes.
    std::function<QCoro::Task<>()> installShutdownGuard;
    /// Ends the process; the exit code says whether the start succeeded.
    std::function<void(int code)> exit;
  };

  /// Makes the till's window, not yet shown.
  explicit Bootstrap(Options options = {});
  ~Bootstrap();
  Bootstrap(const Bootstrap&) = delete;
  Bootstrap& operator=(const Bootstrap&) = delete;

  /// The start-up, as `main` runs it under crash reporting.
  QCoro::Task<> run();

  /// Shows and focuses the window, in full screen again when it was: what a
  /// second start asks of the first.
  QCoro::Task<> raiseWindow();

  [[nodiscard]] QWidget* window() const;
  /// None before the start reached the container.
  [[nodiscard]] ProviderContainer* container() const { return m_container.get(); }
  [[nodiscard]] CashierApp* app() const { return m_app; }

  /// Set by tests and benchmarks only: the process ends with 0 at once (no
  /// tear-down) when the first screen has been painted.
  static constexpr const char* kExitAfterFirstPaintVariable = "CASHIER_EXIT_AFTER_FIRST_PAINT";

 private:
  void routeToolkitErrors();
  // The order engine's guard over this window, on the root container.
  QCoro::Task<> installShutdownOrderGuard();

  Options m_options;
  std::unique_ptr<QWidget> m_window;
  std::shared_ptr<WindowPort> m_windowPort;
  std::unique_ptr<SingleInstanceGuard> m_guard;
  std::shared_ptr<WindowModeController> m_windowMode;
  std::unique_ptr<ProviderContainer> m_container;
  std::unique_ptr<ShutdownOrderGuard> m_shutdownGuard;
  QPointer<CashierApp> m_app;
};

}  // namespace cashier
