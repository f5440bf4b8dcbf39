#pragma once

#include <functional>
#include <optional>

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

class QLabel;

namespace ui_kit {
class Numpad;
class Spinner;
}  // namespace ui_kit

namespace cashier {

class AppLocalizations;
class Consumer;
class PinDots;
class ProviderContainer;

/// The idle lock: any employee whose PIN the server accepts unlocks the till,
/// and one who was not signed in becomes the signed-in employee on the spot,
/// keeping the open shift and screen. "Switch user" leaves the locked session
/// for the sign-in screen instead. The PIN is kept only until its check ends.
class LockScreen : public QWidget {
  Q_OBJECT

 public:
  LockScreen(Consumer& consumer, std::function<void()> onSwitchUser, QWidget* parent = nullptr);
  ~LockScreen() override;

  /// The split form from 900 wide, the single one below.
  [[nodiscard]] static bool splitFor(int width) { return width >= 900; }

  [[nodiscard]] bool isSplit() const { return m_split; }
  [[nodiscard]] int pinLength() const { return static_cast<int>(m_pin.size()); }
  [[nodiscard]] const std::optional<QString>& error() const { return m_error; }
  [[nodiscard]] bool busy() const { return m_busy; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();
  void apply();
  QWidget* buildColumn(bool split);
  void typeDigit(const QString& digit);
  void removeDigit(bool clearsError);
  void clearDigits();
  void switchUser();
  QCoro::Task<> verify();
  [[nodiscard]] int windowWidth() const;

  Consumer& m_consumer;
  std::function<void()> m_onSwitchUser;
  const AppLocalizations* m_l10n = nullptr;
  bool m_signedIn = false;

  QString m_pin;
  std::optional<QString> m_error;
  bool m_busy = false;

  bool m_split = false;
  const AppLocalizations* m_builtL10n = nullptr;
  std::optional<bool> m_builtSplit;
  bool m_builtSignedIn = false;
  QWidget* m_body = nullptr;
  QWidget* m_photo = nullptr;
  PinDots* m_dots = nullptr;
  QLabel* m_subtitle = nullptr;
  QWidget* m_errorRow = nullptr;
  QLabel* m_errorLine = nullptr;
  QWidget* m_busyRow = nullptr;
  ui_kit::Numpad* m_numpad = nullptr;
  QWidget* m_switch = nullptr;
};

/// The lock screen made over `container`, as the shell shows it.
QWidget* makeLockScreen(ProviderContainer& container, std::function<void()> onSwitchUser);

}  // namespace cashier
