#include "cashier/core/async/qt_executor.h"

#include <deque>
#include <mutex>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>

#include "cashier/core/async/exception_boundary.h"

namespace cashier {

// The tasks wait in a queue of our own under a standard mutex, and Qt carries
// only a bare wake-up per task. Qt's event queue is ordered by Qt's own locks,
// which the thread sanitizer cannot see; the mutex lets it see that a task was
// made before it runs.
struct QtExecutor::State {
  std::mutex mutex;
  std::deque<std::function<void()>> tasks;
  bool alive = true;
};

namespace {

// Lives on the context's thread; each wake-up runs the oldest task, so tasks
// keep their place among the loop's other events.
class TaskReceiver final : public QObject {
 public:
  explicit TaskReceiver(std::shared_ptr<QtExecutor::State> state) : m_state(std::move(state)) {}

 protected:
  void customEvent(QEvent*) override {
    std::function<void()> task;
    {
      std::lock_guard lock(m_state->mutex);
      if (!m_state->alive || m_state->tasks.empty()) return;
      task = std::move(m_state->tasks.front());
      m_state->tasks.pop_front();
    }
    runGuarded(task);
  }

 private:
  std::shared_ptr<QtExecutor::State> m_state;
};

}  // namespace

QtExecutor::QtExecutor(QObject* context) : m_state(std::make_shared<State>()) {
  QObject* owner = context != nullptr ? context : QCoreApplication::instance();
  if (owner == nullptr) return;
  m_receiver = new TaskReceiver(m_state);
  m_receiver->moveToThread(owner->thread());
}

QtExecutor::~QtExecutor() {
  if (m_receiver == nullptr) return;
  {
    std::lock_guard lock(m_state->mutex);
    m_state->alive = false;
  }
  // Deleting the receiver drops the wake-ups still queued for it, and with
  // them the tasks not yet run.
  if (m_receiver->thread() == QThread::currentThread()) {
    delete m_receiver;
  } else {
    m_receiver->deleteLater();
  }
}

void QtExecutor::post(std::function<void()> task) {
  if (m_receiver == nullptr) return;
  {
    std::lock_guard lock(m_state->mutex);
    m_state->tasks.push_back(std::move(task));
  }
  QCoreApplication::postEvent(m_receiver, new QEvent(QEvent::User));
}

}  // namespace cashier
