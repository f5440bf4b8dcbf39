/*
 * Lets exceptions escape from event loop slots, a spawned task and a guarded call, and expects one
 * severe log record for each. For slots, a parameter decides only how the slot reaches the event
 * loop; the shared test body supplies the throwing slot and then checks that the loop still
 * delivers a later timer. The log is captured from the start of a test, before anything can throw.
 * The exit test starts a second program instead, because what it checks happens while that
 * program's application object is torn down.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>

#include <QMetaObject>
#include <QObject>
#include <QProcess>
#include <QTimer>

#include "cashier/core/async/exception_boundary.h"
#include "core/utils/logger.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

// Level, logger name and message prefix are fixed here together, so a report that changed one of
// them fails the tests that expect a count of 1.
size_t zoneErrors(const core::ScopedLogCapture& logs, const std::string& text) {
  return logs.count(core::LogLevel::severe, "cashier.boot", "uncaught zone error: " + text);
}

struct SlotCase {
  const char* name;
  // Arranges for `slot` to run from the event loop.
  std::function<void(QObject* context, std::function<void()> slot)> schedule;
};

class ExceptionInASlot : public ::testing::TestWithParam<SlotCase> {};

// The slot is only scheduled here; it throws later, inside waitUntil, when the loop delivers it.
// The throw must not leave the loop, or the 20 ms timer would never set `later` and the wait would
// fail.
TEST_P(ExceptionInASlot, IsLoggedOnceAndTheLoopGoesOn) {
  core::ScopedLogCapture logs;
  QObject context;
  GetParam().schedule(&context, [] { throw std::runtime_error("printer offline"); });
  bool later = false;
  QTimer::singleShot(20ms, &context, [&] { later = true; });
  ASSERT_TRUE(test_support::waitUntil([&] { return later; }));
  EXPECT_EQ(zoneErrors(logs, "printer offline"), 1u);
  // The front record is checked too, so nothing else may be logged ahead of the report. The
  // record's error field holds the bare exception text, without the prefix that the message has.
  const auto records = logs.records();
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.front().message, "uncaught zone error: printer offline");
  EXPECT_EQ(records.front().error, "printer offline");
}

// The last argument turns a case's name into the end of its test name, such as "/timer".
// GoogleTest needs these names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Slots, ExceptionInASlot,
                         ::testing::Values(SlotCase{"timer",
                                                    [](QObject* c, std::function<void()> slot) {
                                                      QTimer::singleShot(0, c, std::move(slot));
                                                    }},
                                           SlotCase{"queuedCall",
                                                    [](QObject* c, std::function<void()> slot) {
                                                      QMetaObject::invokeMethod(
                                                          c, std::move(slot), Qt::QueuedConnection);
                                                    }},
                                           SlotCase{"signal",
                                                    [](QObject* c, std::function<void()> slot) {
                                                      // The context owns the timer, so it is deleted when
                                                      // the test's context goes out of scope.
                                                      auto* timer = new QTimer(c);
                                                      timer->setSingleShot(true);
                                                      QObject::connect(timer, &QTimer::timeout, c,
                                                                       std::move(slot));
                                                      timer->start(0);
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ExceptionBoundary, ATaskStartedBySpawnReportsWhatItThrows) {
  core::ScopedLogCapture logs;
  test_support::FakeClock clock;
  FakeTimerFactory timers(clock);
  // The lambda is a named local because its coroutine reads the captures through the lambda object
  // after the wait; a temporary would be gone by then.
  auto failing = [&]() -> QCoro::Task<int> {
    co_await sleepFor(timers, 1s);
    throw std::runtime_error("sync failed");
  };
  auto fine = [&]() -> QCoro::Task<> { co_await sleepFor(timers, 1s); };
  spawn(failing());
  spawn(fine());
  EXPECT_EQ(zoneErrors(logs, ""), 0u);
  timers.advance(1s);
  EXPECT_EQ(zoneErrors(logs, "sync failed"), 1u);
  EXPECT_EQ(zoneErrors(logs, ""), 1u);
}

TEST(ExceptionBoundary, AnErrorThatIsNotAStandardExceptionHasAFixedText) {
  core::ScopedLogCapture logs;
  // An int has no what() to take a text from, so this goes past handlers for std::exception.
  runGuarded([] { throw 42; });
  EXPECT_EQ(zoneErrors(logs, "unknown error"), 1u);
}

// A network manager let go as the till closes is only marked for deletion; its
// worker thread must not outlive the application object.
TEST(GuardedApplicationExit, WhatWasLetGoAfterTheLoopIsDeletedBeforeTheApplicationGoes) {
  QProcess child;
  child.start(QStringLiteral(EXIT_CHILD), {});
  // Waits at most 30 seconds, so a child that hangs while exiting fails the test rather than
  // blocking the suite.
  ASSERT_TRUE(child.waitForFinished(30000));
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(child.exitCode(), 0);
  EXPECT_EQ(child.readAllStandardOutput().toStdString(), "deleted\n");
}

}  // namespace
}  // namespace cashier
