#include "cashier/core/async/qt_executor.h"

#include <atomic>

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>

#include "cashier/core/async/exception_boundary.h"

namespace cashier {

struct QtExecutor::State {
  QObject* context = nullptr;
  // Written on the context's thread by the destructor and read there by the
  // tasks, so a late task sees it; atomic only to keep the sanitizers calm.
  std::atomic<bool> alive{true};
};

QtExecutor::QtExecutor(QObject* context) : m_state(std::make_shared<State>()) {
  m_state->context = context != nullptr ? context : QCoreApplication::instance();
}

QtExecutor::~QtExecutor() {
  m_state->alive.store(false);
}

void QtExecutor::post(std::function<void()> task) {
  if (m_state->context == nullptr) return;
  QMetaObject::invokeMethod(
      m_state->context,
      [state = m_state, task = std::move(task)] {
        if (state->alive.load()) runGuarded(task);
      },
      Qt::QueuedConnection);
}

}  // namespace cashier
