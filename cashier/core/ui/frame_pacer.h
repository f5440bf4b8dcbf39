#pragma once

#include <QObject>
#include <chrono>
#include <memory>
#include <optional>

#include "core/utils/date_time.h"

class QWidget;

namespace cashier {

class Timer;
class TimerFactory;

/// Paints a top-level window at most once per display frame: an update that
/// comes a frame or more after the last paint is painted at once, later ones
/// (a repaint() among them) wait for the frame's end and are painted
/// together. A grab paints at once as before.
///
/// Windows opt in: many tests count the paints that follow a change on the
/// next turn of the loop.
class FramePacer : public QObject {
 public:
  static constexpr std::chrono::microseconds kFrameInterval{16'667};

  /// Paces `window`'s paints on `timers`; once per window, later calls leave
  /// it as it is.
  static FramePacer* install(QWidget* window, std::shared_ptr<TimerFactory> timers,
                             std::chrono::microseconds interval = kFrameInterval);
  /// The pacer of `window`, if it has one.
  static FramePacer* of(const QWidget* window);

  /// Puts the pacer first among `window`'s event filters again, so that a
  /// filter installed later sees only the update requests that paint.
  void filterFirst();

  bool eventFilter(QObject* watched, QEvent* event) override;

  ~FramePacer() override;

 private:
  FramePacer(QWidget* window, std::shared_ptr<TimerFactory> timers,
             std::chrono::microseconds interval);
  void paintHeld();

  QWidget* m_window;
  std::shared_ptr<TimerFactory> m_timers;
  std::chrono::microseconds m_interval;
  std::optional<core::DateTime> m_lastPaint;
  std::unique_ptr<Timer> m_frameEnd;
  bool m_painting = false;
};

}  // namespace cashier
