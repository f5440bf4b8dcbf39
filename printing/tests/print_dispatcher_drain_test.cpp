/*
 * Drives the dispatcher through load, stalled connections, broken jobs and disposal, and checks
 * that a dispatched job still ends in one result. Jobs go through dispatch into a queue for their
 * printer, and results come back later through the event loop into the fixture's list. Pauses and
 * time-outs run on virtual timers that the tests advance, while the loopback printers use real
 * sockets. Hence the tests first wait until a timer is set or a connection has got somewhere, and
 * only then move the time on.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QObject>
#include <QTimer>

#include "cashier/core/time/timer_factory.h"
#include "core/utils/logger.h"
#include "printing/dispatch/print_dispatcher.h"
#include "printing/tests/dispatch_fixture.h"
#include "printing/transports/tcp_print_transport.h"
#include "test_support/loopback_printer.h"
#include "test_support/task_result.h"
#include "test_support/wait_until.h"

namespace printing_test {
namespace {

using printing::PrinterConfig;
using printing::PrintJob;
using printing::PrintJobOutcome;
using printing::PrintJobType;
using test_support::LoopbackPrinter;

// By the index, 250 jobs go to the dead printer and 125 to each of the others. The one-answer
// scripts rely on their last answer serving all later sends; the flaky one has 200 pairs of
// answers, more than its 125 jobs use up.
TEST_F(DispatchTest, FiveHundredJobsOnThreePrintersEachEndInOneResultInTheirPrintersOrder) {
  script("ok", {Answer::succeed});
  std::vector<Answer> flaky;
  for (int i = 0; i < 200; ++i) flaky.insert(flaky.end(), {Answer::failTransient, Answer::succeed});
  script("flaky", flaky);
  script("dead", {Answer::failTransient});
  start({noopPrinter("ok"), noopPrinter("flaky"), noopPrinter("dead")});
  // Job 77 goes to the printer that works, as 77 leaves 1 when divided by 4. Its result must still
  // be counted, and the jobs behind it must go on, although the listener throws.
  afterResult = [](const printing::PrintJobResult& result) {
    if (result.job.id == "job-77") throw std::runtime_error("the listener broke");
  };
  core::ScopedLogCapture logs;

  // Half the jobs go to the dead printer: each takes 600 ms there, so those
  // queued behind the first 200 waited more than two minutes at their turn.
  std::map<std::string, std::vector<std::string>> dispatched;
  // The 600 ms of a dead job are pauses of 150 and 300 ms between its three attempts and 150 ms
  // before the next job. Two hundred of them make 120 s, the longest wait after which a job is
  // still printed.
  for (int i = 0; i < 500; ++i) {
    PrintJob job = jobOf("job-" + std::to_string(i), PrintJobType::receipt);
    job.targetPrinterId = i % 2 == 0 ? "dead" : (i % 4 == 1 ? "ok" : "flaky");
    dispatched[*job.targetPrinterId].push_back(job.id);
    dispatcher->dispatch(job);
  }
  // Even at the full 600 ms for each of the 250 dead jobs the queue would be through after 150 s
  // of virtual time. Events still pending are run afterwards, so that a surplus result would show
  // in the exact count.
  ASSERT_TRUE(runVirtualTimeUntil([&] { return results.size() >= 500; }, 200s));
  test_support::runPostedEvents();
  ASSERT_EQ(results.size(), 500U);

  std::map<std::string, std::vector<std::string>> reported;
  std::map<std::string, int> perJob;
  for (const auto& result : results) {
    reported[*result.printerId].push_back(result.job.id);
    ++perJob[result.job.id];
  }
  // There are exactly 500 results, so 500 different ids leave no room for a job reported twice or
  // left out.
  EXPECT_EQ(perJob.size(), 500U) << "one result for each job, none for two";
  EXPECT_EQ(reported, dispatched) << "each printer in the order of dispatch";

  // The results of the three printers are mixed here, but only the dead printer's branches use
  // this flag. Its jobs were dispatched together and take turns, so waits grow along the queue:
  // after the first stale job no later one may be tried.
  bool staleSeen = false;
  for (const auto& result : results) {
    SCOPED_TRACE(result.job.id);
    if (result.printerId == "ok") {
      EXPECT_EQ(result.outcome, PrintJobOutcome::completed);
      EXPECT_EQ(result.attempts, 1);
    } else if (result.printerId == "flaky") {
      EXPECT_EQ(result.outcome, PrintJobOutcome::completed);
      EXPECT_EQ(result.attempts, 2);
    } else if (result.outcome == PrintJobOutcome::stale) {
      staleSeen = true;
      EXPECT_EQ(result.attempts, 0);
    } else {
      EXPECT_FALSE(staleSeen) << "a job that waited less came after a stale one";
      EXPECT_EQ(result.outcome, PrintJobOutcome::failed);
      EXPECT_EQ(result.attempts, 3);
    }
  }
  EXPECT_TRUE(staleSeen);
  // No other id up to job-499 contains this text, and the job succeeds at its first attempt, so
  // the one warning is about the listener.
  EXPECT_EQ(logs.count(core::LogLevel::warning, "cashier.print.local", "job-77"), 1U);
}

// Stands for a printer's bytes too large for what the system buffers.
class SizedRenderer final : public printing::PrintRenderer {
 public:
  explicit SizedRenderer(std::size_t size) : m_size(size) {}

 protected:
  // The job and the template are ignored: the size alone matters, and a retry renders the same
  // amount again.
  printing::Bytes renderBytes(const PrintJob&, const printing::ReceiptTemplate*) const override {
    return printing::Bytes(m_size, 'x');
  }

 private:
  std::size_t m_size;
};

TEST_F(DispatchTest, APrinterThatStallsHoldsUpNeitherTheTillNorTheOtherPrinters) {
  LoopbackPrinter stalled({.mode = LoopbackPrinter::Mode::stalled});
  LoopbackPrinter reading;
  start({tcpPrinter("stuck", stalled.port()), tcpPrinter("till", reading.port())},
        {.rendererFactory =
             [](const PrinterConfig& printer) -> std::shared_ptr<const printing::PrintRenderer> {
          if (printer.id == "stuck") return std::make_shared<SizedRenderer>(16 * 1024 * 1024);
          return printing::defaultPrintRendererFactory(printer);
        }});
  PrintJob stuck = jobOf("stuck", PrintJobType::receipt);
  stuck.targetPrinterId = "stuck";
  dispatcher->dispatch(stuck);
  // An attempt hangs once its connection exists, bytes lie unread at the printer and the
  // transport's time-out is set. Time advanced before that would not count towards the time-out,
  // and the test would wait for a failure that is not yet due. Connections count from 0, so
  // attempt 0 needs a count of 1.
  const auto stallsOn = [&](std::size_t connection) {
    return test_support::waitUntil([&] {
      return stalled.connectionCount() == connection + 1 && stalled.unreadBytes(connection) > 0 &&
             timers->hasTimerDueIn(printing::TcpPrintTransport::kIoTimeout);
    });
  };
  ASSERT_TRUE(stallsOn(0));

  for (const char* id : {"r1", "r2", "r3"}) {
    PrintJob job = jobOf(id, PrintJobType::receipt);
    job.targetPrinterId = "till";
    dispatcher->dispatch(job);
  }
  EXPECT_EQ(dispatcher->queueDepths()["till"], 3) << "dispatch returned before printing";
  // A callback that runs while the other send hangs shows that the event loop is not blocked. The
  // context object cancels it if the test returns early, as it writes to a local variable.
  QObject context;
  bool handled = false;
  QTimer::singleShot(0, &context, [&] { handled = true; });
  ASSERT_TRUE(test_support::waitUntil([&] { return handled; }));
  // Only the till's three jobs can have ended by now. Between them lie two pauses of 150 ms, the
  // 300 ms that the next advance leaves out of the stalled job's time-out.
  ASSERT_TRUE(sitOutPausesUntil([&] { return results.size() == 3; }));
  for (const char* id : {"r1", "r2", "r3"}) {
    ASSERT_NE(resultOf(id), nullptr);
    EXPECT_EQ(resultOf(id)->outcome, PrintJobOutcome::completed);
  }
  EXPECT_EQ(reading.connectionCount(), 3U);

  // The stalled job's time-out ran on through the pauses of the other printer.
  timers->advance(printing::TcpPrintTransport::kIoTimeout - 300ms);
  // The first time-out leads to two retries. Each one is a new connection after a back-off pause,
  // hangs in the same way and needs the full time-out again, which makes the three attempts
  // expected below.
  for (std::size_t next = 1; next <= 2; ++next) {
    ASSERT_TRUE(sitOutPausesUntil([&] { return stalled.connectionCount() > next; }));
    ASSERT_TRUE(stallsOn(next));
    timers->advance(printing::TcpPrintTransport::kIoTimeout);
  }
  ASSERT_TRUE(waitForResult("stuck"));
  const auto& result = *resultOf("stuck");
  EXPECT_EQ(result.outcome, PrintJobOutcome::failed);
  EXPECT_EQ(result.attempts, 3);
  EXPECT_TRUE(result.error->ends_with("javob bermadi (band yoki osilib qolgan)")) << *result.error;
}

QCoro::Task<std::optional<printing::ReceiptTemplate>> noTemplate() {
  co_return std::nullopt;
}

TEST_F(DispatchTest, BadJobsEachEndInOneResultAndTheJobsBehindThemStillPrint) {
  LoopbackPrinter printer;
  // This lookup throws in the call itself, before there is any task to await, so the dispatcher
  // has to catch more than failures of the awaited task.
  start({tcpPrinter("till", printer.port())}, {.templateFor = [](PrintJobType type) {
          if (type == PrintJobType::custom) throw std::runtime_error("templates unreadable");
          return noTemplate();
        }});
  afterResult = [](const printing::PrintJobResult& result) {
    if (result.job.id == "listener-throws") throw std::runtime_error("the listener broke");
  };
  // Each line is 31 characters and a line end, 32 bytes, and 2048 of them make 65536.
  const std::vector<std::string> big(2048, std::string(31, 'z'));  // 64 KB
  PrintJob unknown = jobOf("unknown-target", PrintJobType::receipt);
  unknown.targetPrinterId = "gone";
  PrintJob empty = jobOf("empty", PrintJobType::receipt);
  empty.payload = nullptr;

  // Zero attempts means that the job never reached a queue. A job that cannot be rendered counts
  // one attempt and is not retried.
  const struct {
    PrintJob job;
    PrintJobOutcome outcome;
    int attempts;
    std::optional<std::string> error;
  } cases[] = {
      {unknown, PrintJobOutcome::failed, 0,
       "No matching printer for receipt (target=gone, station=null)"},
      {jobOf("unrenderable", PrintJobType::report, R"({"lines":"x"})"), PrintJobOutcome::failed, 1,
       "render failed: report \"lines\" is not a list"},
      {linesJob("lookup-throws", {"printed anyway"}), PrintJobOutcome::completed, 1, {}},
      {empty, PrintJobOutcome::completed, 1, {}},
      {linesJob("big", big), PrintJobOutcome::completed, 1, {}},
      {jobOf("listener-throws", PrintJobType::receipt), PrintJobOutcome::completed, 1, {}},
      {jobOf("last", PrintJobType::receipt), PrintJobOutcome::completed, 1, {}},
  };
  for (const auto& c : cases) dispatcher->dispatch(c.job);
  ASSERT_TRUE(sitOutPausesUntil([&] { return results.size() >= std::size(cases); }));
  // Two of the seven jobs never connect, so the five others are connections 0 to 4 in order of
  // dispatch: 0 is lookup-throws, 2 is big. A result says that the dispatcher is done, not that
  // the printer has read to the end, hence the wait for the last connection.
  ASSERT_TRUE(test_support::waitUntil([&] {
    return printer.connectionCount() == 5 && printer.endOf(4) != LoopbackPrinter::End::open;
  }));
  ASSERT_EQ(results.size(), std::size(cases));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.job.id);
    const auto* result = resultOf(c.job.id);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->outcome, c.outcome);
    EXPECT_EQ(result->attempts, c.attempts);
    EXPECT_EQ(result->error, c.error);
  }
  EXPECT_NE(printer.bytesOf(0).find("printed anyway"), std::string::npos);
  EXPECT_NE(printer.bytesOf(2).find(big.back() + "\n"), std::string::npos);
}

TEST_F(DispatchTest, AJobInBackOffWhenTheDispatcherIsDisposedStillPrintsAndReports) {
  auto till = script("till", {Answer::failTransient, Answer::succeed});
  int lookups = 0;
  start({noopPrinter("till")}, {.templateFor = [&lookups](PrintJobType) {
          ++lookups;
          return noTemplate();
        }});
  dispatcher->dispatch(jobOf("kept", PrintJobType::receipt));
  // The timer shows that the first attempt has failed and that the job is in its back-off, the
  // state in which disposal has to find it.
  ASSERT_TRUE(test_support::waitUntil([&] { return timers->hasTimerDueIn(150ms); }));

  // The task must finish before the test advances the 150 ms, so disposal does not wait for the
  // job that is backing off.
  auto disposing = test_support::startTask(dispatcher->dispose());
  ASSERT_TRUE(test_support::waitUntil([&] { return disposing->done; }));
  EXPECT_FALSE(disposing->error);
  EXPECT_EQ(till->closes(), 1);
  // A job after it goes to a queue of its own, which prints it at once.
  dispatcher->dispatch(jobOf("after", PrintJobType::receipt));
  EXPECT_EQ(made.size(), 2U);
  ASSERT_TRUE(waitForResult("after"));
  // With the dispatcher itself gone, the waiting job has to keep alive whatever its second attempt
  // and its report need.
  dispatcher.reset();

  timers->advance(150ms);
  ASSERT_TRUE(waitForResult("kept"));
  const auto& result = *resultOf("kept");
  EXPECT_EQ(result.outcome, PrintJobOutcome::completed);
  EXPECT_EQ(result.attempts, 2);
  EXPECT_EQ(result.printerId, "till");
  // Two lookups belong to the attempts of the kept job and one to the job dispatched after
  // disposal.
  EXPECT_EQ(lookups, 3) << "each attempt looks its template up afresh";
}

}  // namespace
}  // namespace printing_test
