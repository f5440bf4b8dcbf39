// An outbox whose disk refuses its writes: a full file system where one can
// be made, and a write that fails in the store's own steps.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cashier/core/outbox/outbox_notifier.h"
#include "cashier/core/outbox/tests/outbox_test_support.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/core/utils/saves_failing_notifier.h"
#include "core/utils/logger.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/small_file_system.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using outbox_test::finish;
using outbox_test::patchEntry;

constexpr std::string_view kOutbox = "cashier.outbox";

// Runs one scenario against two kinds of refusing disk. The helper enqueues one entry while the
// disk works and one while it refuses, then follows the second until the file holds it.
class OutboxDiskTest : public ::testing::Test {
 protected:
  test_support::TempDir dir;
  // Declared before the timers, which are built on it.
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  core::ScopedLogCapture log;
  // Declared last and so destroyed first: when a failed assertion skips the reset at the helper's
  // end, the container still goes before the log, the timers and the temporary folder.
  std::unique_ptr<ProviderContainer> container;

  OutboxNotifier& outbox() { return container->read(outboxProvider.notifier()); }

  std::vector<OutboxEntry> queue() {
    return container->read(outboxProvider).value().value_or(std::vector<OutboxEntry>{});
  }

  // The outbox over preferences in `folder`, whose disk `breakDisk` makes
  // refuse every write and `mend` gives back.
  void expectAnEnqueueTheDiskRefusesToFailAndReachTheDiskLater(
      const std::filesystem::path& folder, const std::function<void()>& breakDisk,
      const std::function<void()>& mend) {
    // Opens new preferences on the same folder at each call, so it reads what the file holds and
    // not what `prefs` has in memory.
    const auto storedIn = [&] {
      const Preferences restarted(
          std::make_shared<CrashSafePrefsStore>([folder] { return folder; }));
      const auto text = restarted.getString(OutboxStore::kKey);
      return OutboxEntry::decodeList(text.value_or("")).entries;
    };
    const auto failing = [&] { return container->read(savesFailingProvider); };
    auto prefs = std::make_shared<Preferences>(
        std::make_shared<CrashSafePrefsStore>([folder] { return folder; }));
    // The fake timers replace the real ones, so a retry comes due when the test advances the
    // clock.
    container = std::make_unique<ProviderContainer>(std::vector<Override>{
        preferencesProvider.overrideWithValue(prefs),
        timerFactoryProvider.overrideWithValue(std::shared_ptr<TimerFactory>(timers)),
    });
    // Gives the file a known content, entry 1, against which the refused write is checked.
    finish(outbox().enqueue(patchEntry("1")));
    breakDisk();

    try {
      finish(outbox().enqueue(patchEntry("2")));
      ADD_FAILURE() << "an entry the disk did not take was reported as queued";
    } catch (const std::runtime_error& e) {
      EXPECT_TRUE(std::string_view(e.what()).starts_with("the outbox could not be written"))
          << e.what();
    }
    // enqueue logs this line only after a save that reached the file.
    EXPECT_EQ(log.count(core::LogLevel::info, kOutbox, "enqueued Order patch (/orders/2)"), 0U);
    EXPECT_EQ(queue(), (std::vector<OutboxEntry>{patchEntry("1"), patchEntry("2")}))
        << "kept in memory, and replayed from there";
    EXPECT_EQ(storedIn(), std::vector<OutboxEntry>{patchEntry("1")});
    // The failing state follows the refused save by way of the event loop, so it is waited for.
    ASSERT_TRUE(test_support::waitUntil(failing));
    EXPECT_GE(log.count(core::LogLevel::warning, "cashier.storage",
                        "the data folder takes no saves: the till cannot save, orders are not "
                        "being kept"),
              1U);

    // One interval with the disk still refusing. The second warning shows that a retry took place,
    // and the file must still hold entry 1 alone.
    timers->advance(SavesFailingNotifier::kRetryInterval);
    ASSERT_TRUE(test_support::waitUntil([&] {
      return log.count(core::LogLevel::warning, "cashier.storage") >= 2;
    })) << "saved again while the disk refuses";
    EXPECT_EQ(storedIn(), std::vector<OutboxEntry>{patchEntry("1")});
    mend();
    // The next interval falls after the mending; its save must bring entry 2 to the file without
    // help from the test.
    timers->advance(SavesFailingNotifier::kRetryInterval);
    ASSERT_TRUE(test_support::waitUntil([&] { return !failing(); }));
    EXPECT_EQ(storedIn(), (std::vector<OutboxEntry>{patchEntry("1"), patchEntry("2")}))
        << "written without a new enqueue";
    EXPECT_EQ(log.count(core::LogLevel::info, "cashier.storage",
                        "the data folder takes the till's saves again"),
              1U);
    container.reset();  // before the folder goes
  }
};

TEST_F(OutboxDiskTest, AnEnqueueOnAFullDiskFailsAndReachesTheDiskOnceItHasRoom) {
  std::string whyNot;
  const auto disk = test_support::SmallFileSystem::mount(dir.path() / "disk", whyNot);
  // Where no small file system can be mounted the test is skipped with the reason, not failed.
  if (!disk) GTEST_SKIP() << whyNot;
  // The lambdas refer to the local `disk`, which outlives the helper; the helper drops the
  // container before it returns.
  expectAnEnqueueTheDiskRefusesToFailAndReachTheDiskLater(
      disk->folder(), [&] { disk->fill(); }, [&] { disk->empty(); });
}

TEST_F(OutboxDiskTest, AnEnqueueWhoseWriteFailsFailsAndReachesTheDiskOnceWritesWork) {
  const auto folder = dir.path() / "refusing";
  // A folder in the temporary file's place: the tests may run as root, for
  // whom a read-only folder is no obstacle.
  const auto blocker = folder / "shared_preferences.json.tmp";
  // create_directories also makes the parent folder if it is missing. remove takes away only an
  // empty folder, which is enough as nothing is put into the blocker.
  expectAnEnqueueTheDiskRefusesToFailAndReachTheDiskLater(
      folder, [&] { std::filesystem::create_directories(blocker); },
      [&] { std::filesystem::remove(blocker); });
}

}  // namespace
}  // namespace cashier
