#pragma once

#include <memory>

#include "cashier/core/time/timer_factory.h"

namespace cashier {

/// Timers on the Qt event loop of the creating thread, with the machine's
/// clock (unless another is given).
class QtTimerFactory final : public TimerFactory {
 public:
  explicit QtTimerFactory(const core::Clock& clock = core::SystemClock::instance());
  ~QtTimerFactory() override;
  QtTimerFactory(const QtTimerFactory&) = delete;
  QtTimerFactory& operator=(const QtTimerFactory&) = delete;

  [[nodiscard]] const core::Clock& clock() const override { return m_clock; }
  [[nodiscard]] std::unique_ptr<Timer> singleShot(Duration delay,
                                                  std::function<void()> callback) override;
  [[nodiscard]] std::unique_ptr<Timer> periodic(Duration interval,
                                                std::function<void()> callback) override;

  class Dispatcher;

 private:
  const core::Clock& m_clock;
  std::shared_ptr<Dispatcher> m_dispatcher;
};

}  // namespace cashier
