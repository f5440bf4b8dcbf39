// The stress dialog's run rules over a port of its own: a second run ignores
// the first's late results, and a result without a status is a failure.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QTest>

#include "cashier/core/providers/stream_controller.h"
#include "cashier/features/print/presentation/print_stress_test_dialog.h"
#include "cashier/features/print/tests/print_stress_till.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"

namespace cashier {
namespace {

using print_test::fill;
using print_test::tap;
using print_test::textOf;

// The dialog is built directly over a hand-made port, so the test decides which results arrive and
// when. No container, printer or server takes part.
TEST(PrintStressTestDialog, ASecondRunIgnoresTheFirstsLateResultsAndAMissingStatusIsAFailure) {
  test_support::FakeClock clock;
  auto timers = std::make_shared<FakeTimerFactory>(clock);
  StreamController<core::SharedJsonObject> results;
  std::vector<std::string> sent;
  PrintStressTestPort port;
  // Records each job's id at the moment of sending and hands the same id back, so the results
  // added below can be matched by it.
  port.send = [&sent](printing::PrintJob job) {
    sent.push_back(job.id);
    return job.id;
  };
  port.results = results.stream();
  PrintStressTestDialog dialog(std::move(port), timers);
  dialog.resize(520, 700);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  // The port is given no queue, so the chip's label does not exist and textOf returns an empty
  // text.
  EXPECT_EQ(textOf(&dialog, "stress_chip_queued"), QString()) << "no queue to show";

  fill(&dialog, "stress_count", QStringLiteral("1"));
  tap(&dialog, "stress_start");
  EXPECT_EQ(sent, std::vector<std::string>{"stress-1-1"});
  EXPECT_EQ(timers->activeCount(), 0u) << "one job starts no timer";
  tap(&dialog, "stress_stop");

  fill(&dialog, "stress_count", QStringLiteral("2"));
  tap(&dialog, "stress_start");
  EXPECT_EQ(dialog.jobIds(), (std::vector<std::string>{"stress-2-1", "stress-2-2"}));
  // This id belongs to the first run and matches no job of the second, so it must change no tile
  // and no count.
  results.add(print_test::stressResult("stress-1-1", "completed"));
  results.add(print_test::stressResult("stress-2-1"));
  // Statuses stand in the order of jobIds. The result without a status is kept as "unknown" and
  // counted as failed, while the second job has no result yet and stays empty.
  EXPECT_EQ(dialog.statuses(), (std::vector<std::string>{"unknown", ""}));
  EXPECT_EQ(textOf(&dialog, "stress_chip_failed"), QStringLiteral("Xato: 1"));
  EXPECT_EQ(textOf(&dialog, "stress_chip_completed"), QStringLiteral("Chiqdi: 0"));
  // A later result for the same job replaces the earlier one: the job moves from failed to stale,
  // so the failed count falls from 1 back to 0.
  results.add(print_test::stressResult("stress-2-1", "stale"));
  EXPECT_EQ(textOf(&dialog, "stress_chip_stale"), QStringLiteral("Eskirgan: 1"));
  EXPECT_EQ(textOf(&dialog, "stress_chip_failed"), QStringLiteral("Xato: 0"));
}

}  // namespace
}  // namespace cashier
