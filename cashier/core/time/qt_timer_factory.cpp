#include "cashier/core/time/qt_timer_factory.h"

#include <cstdint>
#include <stdexcept>
#include <unordered_map>

#include <QObject>
#include <QTimerEvent>

#include "cashier/core/async/exception_boundary.h"

namespace cashier {

// One QObject carries every timer of the factory, so a handle never has to
// delete a QTimer from inside its own timeout.
class QtTimerFactory::Dispatcher final : public QObject {
 public:
  // Handles name timers by a serial of our own: Qt reuses the ids of stopped
  // timers, and a stale handle must not stop a newer timer.
  uint64_t start(std::chrono::milliseconds delay, bool periodic, std::function<void()> callback) {
    const int qtId = startTimer(delay.count() < 0 ? std::chrono::milliseconds(0) : delay);
    if (qtId == 0) throw std::runtime_error("the event loop refused a timer");
    const uint64_t serial = ++m_lastSerial;
    m_entries.emplace(serial, Entry{std::move(callback), periodic, qtId});
    m_serialOf.emplace(qtId, serial);
    return serial;
  }

  void stop(uint64_t serial) {
    auto it = m_entries.find(serial);
    if (it == m_entries.end()) return;
    killTimer(it->second.qtId);
    m_serialOf.erase(it->second.qtId);
    m_entries.erase(it);
  }

  [[nodiscard]] bool has(uint64_t serial) const { return m_entries.contains(serial); }

 protected:
  void timerEvent(QTimerEvent* event) override {
    auto found = m_serialOf.find(event->timerId());
    if (found == m_serialOf.end()) return;
    const uint64_t serial = found->second;
    auto& entry = m_entries.at(serial);
    // The callback may cancel this timer or start others; run a copy.
    std::function<void()> callback = entry.callback;
    if (!entry.periodic) stop(serial);
    runGuarded(callback);
  }

 private:
  struct Entry {
    std::function<void()> callback;
    bool periodic;
    int qtId;
  };
  std::unordered_map<uint64_t, Entry> m_entries;
  std::unordered_map<int, uint64_t> m_serialOf;
  uint64_t m_lastSerial = 0;
};

namespace {

class QtTimer final : public Timer {
 public:
  QtTimer(std::weak_ptr<QtTimerFactory::Dispatcher> dispatcher, uint64_t id)
      : m_dispatcher(std::move(dispatcher)), m_id(id) {}
  ~QtTimer() override { cancel(); }

  void cancel() override {
    if (auto d = m_dispatcher.lock()) d->stop(m_id);
    m_dispatcher.reset();
  }

  [[nodiscard]] bool isActive() const override {
    auto d = m_dispatcher.lock();
    return d && d->has(m_id);
  }

 private:
  std::weak_ptr<QtTimerFactory::Dispatcher> m_dispatcher;
  uint64_t m_id;
};

}  // namespace

QtTimerFactory::QtTimerFactory(const core::Clock& clock)
    : m_clock(clock), m_dispatcher(std::make_shared<Dispatcher>()) {}

QtTimerFactory::~QtTimerFactory() = default;

std::unique_ptr<Timer> QtTimerFactory::singleShot(Duration delay, std::function<void()> callback) {
  const uint64_t id = m_dispatcher->start(delay, false, std::move(callback));
  return std::make_unique<QtTimer>(m_dispatcher, id);
}

std::unique_ptr<Timer> QtTimerFactory::periodic(Duration interval, std::function<void()> callback) {
  if (interval.count() <= 0)
    throw std::invalid_argument("a periodic timer needs a positive interval");
  const uint64_t id = m_dispatcher->start(interval, true, std::move(callback));
  return std::make_unique<QtTimer>(m_dispatcher, id);
}

}  // namespace cashier
