#pragma once

#include <QColor>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace cashier {

class Navigator;
class Timer;
class TimerFactory;

/// A short notice at the bottom of the window.
struct MessageBar {
  QString text{};
  std::chrono::milliseconds duration = std::chrono::seconds(4);
  /// The theme's colour when none.
  std::optional<QColor> background{};
  /// A floating bar keeps these distances to the window's edges (the top one
  /// is not used); the theme's 12 on every side when none.
  std::optional<QMargins> margin{};
  /// A bar that does not float spans the bottom edge.
  bool floating = true;
  /// An action button at the end of the bar, when it has a label.
  QString actionLabel{};
  std::function<void()> onAction{};
  /// The action's colour; the theme's when none (pick one that reads on the ground).
  std::optional<QColor> actionColor{};
  /// Stays, whatever its duration, until it is taken down or its action runs.
  bool persist = false;
};

/// Shows the message bars of a navigator one at a time, each for its duration
/// on the navigator's timers; a bar shown while another one is up waits
/// behind it.
class MessageBarHost : public QObject {
  Q_OBJECT

 public:
  ~MessageBarHost() override;

  /// The host of the navigator that `widget` is in; none outside a navigator,
  /// where a notice is not shown.
  static MessageBarHost* of(const QWidget* widget);

  void show(MessageBar bar);
  /// Takes the current bar down; the next one waiting comes up.
  void hideCurrent();
  /// The bar on screen ("message-bar"), if any.
  [[nodiscard]] QWidget* current() const { return m_current; }
  [[nodiscard]] size_t waiting() const { return m_waiting.size(); }

 private:
  friend class Navigator;
  MessageBarHost(Navigator& navigator, std::shared_ptr<TimerFactory> timers);

  void showNext();
  void layoutCurrent();

  Navigator& m_navigator;
  std::shared_ptr<TimerFactory> m_timers;
  std::deque<MessageBar> m_waiting;
  std::optional<MessageBar> m_shown;
  QPointer<QWidget> m_current;
  std::unique_ptr<Timer> m_timer;
};

}  // namespace cashier
