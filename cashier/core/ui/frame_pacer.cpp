#include "cashier/core/ui/frame_pacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScopedValueRollback>
#include <QVariant>
#include <QWidget>

#include "cashier/core/time/timer_factory.h"

namespace cashier {

namespace {

constexpr const char* kPacerProperty = "cashier.framePacer";

}  // namespace

FramePacer* FramePacer::install(QWidget* window, std::shared_ptr<TimerFactory> timers,
                                std::chrono::microseconds interval) {
  if (window == nullptr || timers == nullptr) return nullptr;
  window = window->window();
  if (FramePacer* existing = of(window)) return existing;
  auto* pacer = new FramePacer(window, std::move(timers), interval);
  window->setProperty(kPacerProperty, QVariant::fromValue<QObject*>(pacer));
  window->installEventFilter(pacer);
  return pacer;
}

FramePacer* FramePacer::of(const QWidget* window) {
  if (window == nullptr) return nullptr;
  // Not a Q_OBJECT: the property holds nothing but a pacer.
  return static_cast<FramePacer*>(window->property(kPacerProperty).value<QObject*>());
}

FramePacer::FramePacer(QWidget* window, std::shared_ptr<TimerFactory> timers,
                       std::chrono::microseconds interval)
    : QObject(window), m_window(window), m_timers(std::move(timers)), m_interval(interval) {}

FramePacer::~FramePacer() = default;

void FramePacer::filterFirst() {
  m_window->installEventFilter(this);
}

bool FramePacer::eventFilter(QObject* watched, QEvent* event) {
  if (watched != m_window || event->type() != QEvent::UpdateRequest || m_painting) return false;
  const core::DateTime now = m_timers->clock().now();
  // A clock set back counts as a frame gone by, so nothing waits past one.
  const auto since = m_lastPaint ? now.difference(*m_lastPaint) : m_interval;
  if (since >= std::chrono::microseconds::zero() && since < m_interval) {
    // Every request but our own waits, a repaint() too: held for less than a
    // frame it shows no later than the display would. The toolkit posts no
    // further request until one is handled, so the changes gather here.
    if (!m_frameEnd || !m_frameEnd->isActive()) {
      m_frameEnd =
          m_timers->singleShot(std::chrono::ceil<std::chrono::milliseconds>(m_interval - since),
                               [this] { paintHeld(); });
    }
    return true;
  }
  if (m_frameEnd) m_frameEnd->cancel();
  m_lastPaint = now;
  return false;
}

void FramePacer::paintHeld() {
  m_lastPaint = m_timers->clock().now();
  const QScopedValueRollback painting(m_painting, true);
  QEvent request(QEvent::UpdateRequest);
  QCoreApplication::sendEvent(m_window, &request);
}

}  // namespace cashier
