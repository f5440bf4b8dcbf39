#pragma once

#include <memory>

#include "core/utils/executor.h"

class QObject;

namespace cashier {

/// Runs posted tasks on the thread of a Qt object (the UI loop by default), in
/// the order posted. `post` may be called from any thread; the database
/// worker hands its results to the UI through one of these.
///
/// Tasks still queued when the executor is destroyed are dropped, not run. A
/// task that throws is reported through reportUncaughtError and the next one
/// runs.
class QtExecutor final : public core::Executor {
 public:
  /// `context` decides the thread and must outlive every `post` call; null
  /// means the application object.
  explicit QtExecutor(QObject* context = nullptr);
  ~QtExecutor() override;
  QtExecutor(const QtExecutor&) = delete;
  QtExecutor& operator=(const QtExecutor&) = delete;

  void post(std::function<void()> task) override;

  struct State;

 private:
  std::shared_ptr<State> m_state;
  QObject* m_receiver = nullptr;
};

}  // namespace cashier
