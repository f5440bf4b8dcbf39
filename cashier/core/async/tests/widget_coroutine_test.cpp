#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include <QWidget>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/widget_coroutine.h"
#include "cashier/core/time/timer_factory.h"
#include "core/utils/logger.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/task_result.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

// What the coroutines below did after their wait, kept outside the widget so
// that a test can look at it once the widget is gone.
struct Trace {
  int resumed = 0;
};

// A panel whose coroutines wait, then write into themselves, as a screen
// shows what it loaded.
class LoadingPanel : public QWidget {
 public:
  LoadingPanel(TimerFactory& timers, Trace& trace) : m_timers(timers), m_trace(trace) {}

  QCoro::Task<> reload() {
    co_await sleepFor(m_timers, 2s);
    ++m_trace.resumed;
    m_loaded = "loaded";
  }
  QCoro::Task<int> count() {
    co_await sleepFor(m_timers, 2s);
    ++m_trace.resumed;
    co_return static_cast<int>(m_loaded.size());
  }
  // Waits for its own other coroutine, as a screen's steps do.
  QCoro::Task<> countTwice() {
    const int first = co_await count();
    ++m_trace.resumed;
    m_loaded += std::to_string(first);
  }
  QCoro::Task<> refuse() {
    co_await sleepFor(m_timers, 2s);
    throw std::runtime_error("refused");
  }
  [[nodiscard]] const std::string& loaded() const { return m_loaded; }

 private:
  TimerFactory& m_timers;
  Trace& m_trace;
  std::string m_loaded = "none";
};

// A helper that a widget owns, as the terminal owns its add flow.
class PanelFlow : public WidgetPart {
 public:
  PanelFlow(TimerFactory& timers, Trace& trace) : m_timers(timers), m_trace(trace) {}

  QCoro::Task<> step() {
    co_await sleepFor(m_timers, 2s);
    ++m_trace.resumed;
    m_steps.push_back('x');
  }

 private:
  TimerFactory& m_timers;
  Trace& m_trace;
  std::string m_steps;
};

class WidgetCoroutineTest : public ::testing::Test {
 protected:
  test_support::FakeClock clock;
  FakeTimerFactory timers{clock};
  Trace trace;
};

TEST_F(WidgetCoroutineTest, RunsOnLikeAnyTaskWhileItsWidgetIsThere) {
  LoadingPanel panel(timers, trace);
  auto reloaded = test_support::startTask(panel.reload());
  auto twice = test_support::startTask(panel.countTwice());
  auto refused = test_support::startTask(panel.refuse());
  timers.advance(2s);
  ASSERT_TRUE(reloaded->done && twice->done && refused->done);
  EXPECT_EQ(trace.resumed, 3);
  EXPECT_EQ(panel.loaded(), "loaded6");
  EXPECT_EQ(twice->error, nullptr);
  EXPECT_THROW(std::rethrow_exception(refused->error), std::runtime_error);
}

// Each coroutine's widget is deleted while it waits; none may run another
// line of its own, and whoever waits for it is not left hanging.
TEST_F(WidgetCoroutineTest, EndsAtItsFirstResumptionOnceItsWidgetIsGone) {
  auto* panel = new LoadingPanel(timers, trace);
  auto reloaded = test_support::startTask(panel->reload());
  auto counted = test_support::startTask(panel->count());
  auto twice = test_support::startTask(panel->countTwice());
  auto refused = test_support::startTask(panel->refuse());
  delete panel;
  timers.advance(2s);

  EXPECT_EQ(trace.resumed, 0);
  ASSERT_TRUE(reloaded->done && counted->done && twice->done && refused->done);
  EXPECT_EQ(reloaded->error, nullptr) << "a task of nothing ends as after its end";
  EXPECT_EQ(twice->error, nullptr);
  EXPECT_EQ(refused->error, nullptr) << "the throw after the wait never ran";
  EXPECT_THROW(std::rethrow_exception(counted->error), WidgetGone);
  EXPECT_EQ(timers.activeCount(), 0U);
}

TEST_F(WidgetCoroutineTest, APartEndsItsCoroutinesWithItself) {
  auto flow = std::make_unique<PanelFlow>(timers, trace);
  auto kept = test_support::startTask(flow->step());
  timers.advance(2s);
  ASSERT_TRUE(kept->done);
  EXPECT_EQ(trace.resumed, 1);

  auto dropped = test_support::startTask(flow->step());
  flow.reset();
  timers.advance(2s);
  EXPECT_TRUE(dropped->done);
  EXPECT_EQ(trace.resumed, 1);
}

// A value task of a gone widget, started as a task of its own, ends without
// an uncaught error in the log.
TEST_F(WidgetCoroutineTest, ASpawnedTaskOfAGoneWidgetEndsQuietly) {
  core::ScopedLogCapture logs;
  auto* panel = new LoadingPanel(timers, trace);
  spawn(panel->count());
  delete panel;
  timers.advance(2s);
  EXPECT_EQ(trace.resumed, 0);
  EXPECT_EQ(logs.count(core::LogLevel::severe, "cashier.boot"), 0U);
}

}  // namespace
}  // namespace cashier
