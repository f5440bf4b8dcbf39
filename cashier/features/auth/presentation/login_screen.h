#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include "core/models/user.h"

class QLabel;
class QStackedWidget;

namespace ui_kit {
class Numpad;
class PosButton;
}  // namespace ui_kit

namespace cashier {

class AppLocalizations;
class Consumer;
class ProviderContainer;
class Timer;
class TimerFactory;

/// The sign-in screen: an employee taps their card in the grid ("Who's
/// working?") and types a four-digit PIN, which the server checks; in only-PIN
/// mode the PIN alone names the employee. An accepted PIN hands the employee
/// the server answered to `onLogin`, once. It also shows a clock, the
/// fullscreen switch and the way back to server setup. The PIN is kept only
/// until its check ends and never leaves the screen but to the server.
class LoginScreen : public QWidget {
  Q_OBJECT

 public:
  enum class Layout { phone, desktop, split };

  LoginScreen(Consumer& consumer, std::function<void(core::User)> onLogin,
              QWidget* parent = nullptr);
  ~LoginScreen() override;

  /// The layout of a window `width` wide: the phone layout under 768, the
  /// split one for the PIN step from 900, the desktop one otherwise.
  [[nodiscard]] static Layout layoutFor(int width, bool pinStep);

  [[nodiscard]] Layout layout() const { return m_layout; }
  [[nodiscard]] bool pinStep() const { return m_selected.has_value() || m_onlyPin; }
  [[nodiscard]] int pinLength() const { return static_cast<int>(m_pin.size()); }
  [[nodiscard]] const std::optional<QString>& error() const { return m_error; }
  [[nodiscard]] bool busy() const { return m_busy; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  struct Shape;

  void render();
  void rebuild();
  void apply();
  void tick();
  [[nodiscard]] int statusIndex() const;

  QWidget* buildPhone();
  QWidget* buildDesktop();
  QWidget* buildSplit();
  QWidget* buildHeader(bool phone);
  QWidget* buildGrid(QWidget* page, bool phone);
  QWidget* buildPinColumn(bool split);
  QWidget* buildPhonePin();
  QWidget* clockColumn(int timeSize, int dateSize, const QColor& color);
  QWidget* statusLine(int height);
  QWidget* disconnectButton(int iconSize);

  void selectUser(const core::User& user);
  void goBack();
  void appendPin(const QString& digit);
  void backspace();
  void clear();
  QCoro::Task<> validate();
  QCoro::Task<> disconnectFromServer();
  [[nodiscard]] int windowWidth() const;

  Consumer& m_consumer;
  std::function<void(core::User)> m_onLogin;
  std::shared_ptr<TimerFactory> m_timers;
  std::unique_ptr<Timer> m_clockTimer;
  const AppLocalizations* m_l10n = nullptr;

  std::optional<core::User> m_selected;
  QString m_pin;
  std::optional<QString> m_error;
  bool m_busy = false;
  bool m_onlyPin = false;
  bool m_demo = false;
  bool m_askedForOnlyPin = false;
  QString m_time;
  QString m_date;

  Layout m_layout = Layout::desktop;
  std::unique_ptr<Shape> m_shape;
  QWidget* m_body = nullptr;
  // What apply() changes in place, in the shape built last.
  std::vector<QLabel*> m_timeLabels;
  std::vector<QLabel*> m_dateLabels;
  QWidget* m_dots = nullptr;
  QStackedWidget* m_status = nullptr;
  QLabel* m_errorText = nullptr;
  ui_kit::Numpad* m_numpad = nullptr;
  ui_kit::PosButton* m_retry = nullptr;
  QWidget* m_phoneStep = nullptr;  // the grid or the PIN step, under the phone's header
};

/// The sign-in screen made over `container`, as the shell shows it.
QWidget* makeLoginScreen(ProviderContainer& container, std::function<void(core::User)> onLogin);

}  // namespace cashier
