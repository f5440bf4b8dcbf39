#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

class QWidget;

namespace cashier {

class ProviderContainer;

/// What the shutdown guard needs of the window.
class ShutdownWindow {
 public:
  virtual ~ShutdownWindow() = default;
  /// `onCloseRequested` runs for every close request held back.
  virtual void addListener(std::function<void()> onCloseRequested) = 0;
  /// While set, a close request leaves the window open.
  virtual void setPreventClose(bool prevent) = 0;
  /// Closes the window for good.
  virtual void destroy() = 0;
};

/// The till's top-level widget as a ShutdownWindow: its close requests are
/// refused and reported while the flag is set; closing it for good lets the
/// toolkit end the application when it was the last window.
class WidgetShutdownWindow final : public QObject, public ShutdownWindow {
  Q_OBJECT

 public:
  explicit WidgetShutdownWindow(QWidget* window);
  ~WidgetShutdownWindow() override;

  void addListener(std::function<void()> onCloseRequested) override;
  void setPreventClose(bool prevent) override;
  void destroy() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> m_window;
  std::vector<std::function<void()>> m_listeners;
  bool m_preventClose = false;
};

/// Holds the window's close back until an unsent draft of this till was
/// abandoned and its table released, within 5 s; then closes it whatever
/// happened. A close request while it runs starts nothing more. Only a close
/// request of the window passes through here, not a signal that ends the
/// process.
class ShutdownOrderGuard {
 public:
  static constexpr std::string_view kLoggerName = "cashier.shutdownGuard";
  static constexpr std::chrono::seconds kTimeLimit{5};

  /// `providers` is the root container; both outlive the guard.
  ShutdownOrderGuard(ProviderContainer& providers, std::shared_ptr<ShutdownWindow> window);
  ~ShutdownOrderGuard();
  ShutdownOrderGuard(const ShutdownOrderGuard&) = delete;
  ShutdownOrderGuard& operator=(const ShutdownOrderGuard&) = delete;

  /// Holds every close request of the window back from now on.
  void install();
  void onWindowClose();
  /// True when the current order was an unsent draft and has been
  /// abandoned; its table is then released.
  static QCoro::Task<bool> abandonDraftOnShutdown(ProviderContainer& providers);

  [[nodiscard]] bool running() const { return m_running; }

 private:
  QCoro::Task<> closeWindow();

  ProviderContainer& m_providers;
  std::shared_ptr<ShutdownWindow> m_window;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  bool m_running = false;
};

}  // namespace cashier
