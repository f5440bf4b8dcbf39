#pragma once

#include <memory>
#include <optional>

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include "cashier/core/ui/app_lifecycle.h"

namespace cashier {

class BootGate;
class Consumer;
class LoggingNavigatorObserver;
class Navigator;
class ProviderContainer;

/// The root of the interface, mounted once in the till's window. It names
/// the window in the chosen language, wraps the root navigator in the stack
/// of holders that every page and dialog lives under, warms up the locale
/// and the database, and logs the application's lifecycle. The navigator's
/// first page is the boot gate.
///
/// Keys of the stack, from the outside in: "app-version-overlay",
/// "app-colors-scope", "pos-settings-scope", "keyboard-focus-listener",
/// "activity-listener", "alert-service-scope", "kitchen-ready-notice-scope",
/// "offline-banner-scope", "top-banners", "fiscal-block-overlay",
/// "fullscreen-hotkey", then the navigator "cashier-root-navigator".
class CashierApp : public QWidget {
  Q_OBJECT

 public:
  /// Made with `makeConsumerWidget<CashierApp>(container, window)`.
  explicit CashierApp(Consumer& consumer, QWidget* parent = nullptr);
  ~CashierApp() override;

  [[nodiscard]] Navigator* navigator() const { return m_navigator; }
  [[nodiscard]] BootGate* bootGate() const { return m_gate; }

  /// Logs the change; on "detached" disposes the WebSocket client and stops
  /// the scale controller.
  void didChangeAppLifecycleState(AppLifecycleState state);

 private:
  QCoro::Task<> _warmUp();
  void applyFrame();

  Consumer& m_consumer;
  Navigator* m_navigator = nullptr;
  BootGate* m_gate = nullptr;
  std::unique_ptr<LoggingNavigatorObserver> m_navigationLog;
  std::optional<Qt::ApplicationState> m_lastState;
};

/// The first screen of the navigator: the setup screen, a splash, the
/// reconnecting screen or the app shell, by the saved server's phase and the
/// show-setup flag. The screen shown carries its own key.
class BootGate : public QWidget {
  Q_OBJECT

 public:
  explicit BootGate(Consumer& consumer, QWidget* parent = nullptr);

  /// The screen now shown.
  [[nodiscard]] QWidget* screen() const { return m_screen; }

 signals:
  /// A new screen is in place (not yet painted).
  void screenShown(QWidget* screen);

 private:
  enum class Choice { setup, reconnecting, shell, splash };
  void show(Choice choice);

  Consumer& m_consumer;
  std::optional<Choice> m_choice;
  QPointer<QWidget> m_screen;
};

/// A centred circular progress indicator and nothing else: the saved server
/// is being checked. Key "connecting-splash".
class ConnectingSplash : public QWidget {
  Q_OBJECT

 public:
  explicit ConnectingSplash(QWidget* parent = nullptr);
};

}  // namespace cashier
