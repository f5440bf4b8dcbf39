/*
 * Checks how the till's one printer is kept as JSON text under a single preferences key, and how
 * localPrinterConfigProvider hands it out. Tests that store something work in a temporary folder,
 * and a second Preferences over the same folder plays the part of a restarted app. The store's
 * calls are coroutines, so they go through finished(), which waits for the end before a value or
 * an error is looked at.
 */
#include "cashier/features/print/data/local_printer_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/providers/provider_container.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/features/print/providers/print_providers.h"
#include "test_support/task_result.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

namespace fs = std::filesystem;
using printing::PrinterConfig;

const std::string kKey(LocalPrinterStore::kKey);

// Each call makes a Preferences of its own, so two calls with the same folder have only the files
// in it in common.
std::shared_ptr<Preferences> preferencesIn(const fs::path& folder) {
  return std::make_shared<Preferences>(
      std::make_shared<CrashSafePrefsStore>([folder] { return folder; }));
}

// Starts the task and waits until it is done. A task that does not end in time fails the test but
// is still returned, so check `error` before reading `value` where a failure is possible.
template <typename T>
std::shared_ptr<test_support::TaskResult<T>> finished(QCoro::Task<T> task) {
  auto result = test_support::startTask(std::move(task));
  EXPECT_TRUE(test_support::waitUntil([&] { return result->done; }));
  return result;
}

// The 3 s time-out differs from the 4000 ms a stored text without one reads as, so a round trip
// that lost it would show.
PrinterConfig kitchenPrinter() {
  PrinterConfig config;
  config.id = "k1";
  config.name = "Oshxona";
  config.role = printing::PrinterRole::kitchen;
  config.transport = printing::TcpPrinterTransport{"192.168.1.60", 9100, std::chrono::seconds(3)};
  return config;
}

TEST(LocalPrinterStore, ReadsWhatIsStoredAndNoneForWhatCannotBeRead) {
  // What the store writes back of the config each stored text reads as;
  // none for no printer.
  const struct {
    const char* name;
    // No value means the key is never written, which is a different case from writing an empty
    // text.
    std::optional<std::string> stored;
    std::optional<std::string> readBack;
  } cases[] = {
      {"nothing stored", std::nullopt, std::nullopt},
      {"an empty text", "", std::nullopt},
      {"no port and no time-out",
       R"({"id":"p1","name":"Kassa","role":"receipt","transport":{"type":"tcp","host":"10.0.0.9"}})",
       R"({"id":"p1","name":"Kassa","role":"receipt","transport":{"type":"tcp","host":"10.0.0.9",)"
       R"("port":9100,"connectTimeoutMs":4000},"encoding":"utf-8","paperWidthMm":80})"},
      {"narrow paper, truncated",
       R"({"id":"p1","name":"Kassa","role":"receipt","transport":{"type":"noop"},"paperWidthMm":57.9})",
       R"({"id":"p1","name":"Kassa","role":"receipt","transport":{"type":"noop"},)"
       R"("encoding":"utf-8","paperWidthMm":57})"},
      {"a usb printer under its path",
       R"({"id":"p1","name":"Kassa","role":"receipt","transport":{"type":"usb","path":"XP-80C"}})",
       R"({"id":"p1","name":"Kassa","role":"receipt","transport":{"type":"system",)"
       R"("queue":"XP-80C"},"encoding":"utf-8","paperWidthMm":80})"},
      {"raster in capitals is escpos",
       R"({"id":"p1","name":"Kassa","role":"receipt","transport":{"type":"noop"},"renderMode":"RASTER"})",
       R"({"id":"p1","name":"Kassa","role":"receipt","transport":{"type":"noop"},)"
       R"("encoding":"utf-8","paperWidthMm":80})"},
      {"raster",
       R"({"id":"p1","name":"Kassa","role":"receipt","transport":{"type":"noop"},"renderMode":"raster"})",
       R"({"id":"p1","name":"Kassa","role":"receipt","transport":{"type":"noop"},)"
       R"("encoding":"utf-8","paperWidthMm":80,"renderMode":"raster"})"},
      {"a role with a capital",
       R"({"id":"p1","name":"Kassa","role":"Receipt","transport":{"type":"noop"}})", std::nullopt},
      {"not json", "{\"id\":\"p1\",", std::nullopt},
      {"not an object", R"(["p1"])", std::nullopt},
      {"an unknown transport",
       R"({"id":"p1","name":"Kassa","role":"receipt","transport":{"type":"bluetooth"}})",
       std::nullopt},
      {"a port given as text",
       R"({"id":"p1","name":"Kassa","role":"receipt","transport":{"type":"tcp","host":"h","port":"9100"}})",
       std::nullopt},
  };
  // The config is judged by saving it again and comparing the text, which spells out the defaults.
  // A missing port comes back as 9100 and a missing time-out as 4000, a width of 57.9 as 57, and a
  // "usb" path as the queue of a "system" transport.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempDir dir;
    const auto preferences = preferencesIn(dir.path());
    if (c.stored) (void)preferences->setString(kKey, *c.stored);
    const LocalPrinterStore store(preferences);
    const auto loaded = finished(store.load());
    // Text that cannot be read is not an error: even the malformed cases must load without one and
    // simply give no printer.
    ASSERT_FALSE(loaded->error);
    // This has to come before the save below, which replaces the stored text with the normalized
    // one.
    EXPECT_EQ(preferences->getString(kKey), c.stored) << "a read leaves the stored text as it was";
    const std::optional<PrinterConfig>& config = *loaded->value;
    ASSERT_EQ(config.has_value(), c.readBack.has_value());
    if (!config) continue;
    ASSERT_FALSE(finished(store.save(*config))->error);
    EXPECT_EQ(preferences->getString(kKey), c.readBack);
  }
}

TEST(LocalPrinterStore, SavesAPrinterThatAFreshStartReadsBackAndClearsIt) {
  test_support::TempDir dir;
  {
    // This store and its Preferences are gone at the end of the block, so the load after it can
    // get the printer only from the folder.
    const LocalPrinterStore store(preferencesIn(dir.path()));
    ASSERT_FALSE(finished(store.save(kitchenPrinter()))->error);
  }
  const auto preferences = preferencesIn(dir.path());
  const LocalPrinterStore store(preferences);
  EXPECT_EQ(*finished(store.load())->value, kitchenPrinter());

  ASSERT_FALSE(finished(store.clear())->error);
  // Clearing removes the key instead of leaving an empty text behind. The fresh store on the next
  // line shows that the removal reached the folder too.
  EXPECT_FALSE(preferences->containsKey(kKey));
  EXPECT_EQ(*finished(LocalPrinterStore(preferencesIn(dir.path())).load())->value, std::nullopt);
}

TEST(LocalPrinterStore, FailsASaveOrAClearTheFileDoesNotTake) {
  test_support::TempDir dir;
  // The folder sits behind a shared optional that the callback reads whenever it is called, so the
  // test can take it away after the first write.
  auto folder = std::make_shared<std::optional<fs::path>>(dir.path());
  const auto preferences = std::make_shared<Preferences>(
      std::make_shared<CrashSafePrefsStore>([folder] { return *folder; }));
  (void)preferences->setString(kKey, R"({"id":"k1","name":"Oshxona","role":"kitchen",)"
                                     R"("transport":{"type":"noop"}})");
  folder->reset();  // no folder to write into from now on
  const LocalPrinterStore store(preferences);
  EXPECT_TRUE(finished(store.save(kitchenPrinter()))->error);
  // The printer written while the folder was still there gives clear a key to remove, so that it
  // has a change to write and can fail.
  EXPECT_TRUE(finished(store.clear())->error);
}

TEST(LocalPrinterConfigProvider, ReadsTheStoreOnceUntilInvalidated) {
  test_support::TempDir dir;
  const auto preferences = preferencesIn(dir.path());
  ProviderContainer container({preferencesProvider.overrideWithValue(preferences)});
  EXPECT_EQ(*finished(container.readFuture(localPrinterConfigProvider))->value, std::nullopt);

  const LocalPrinterStore store = container.read(localPrinterStoreProvider);
  ASSERT_FALSE(finished(store.save(kitchenPrinter()))->error);
  // The save went to the store, past the provider, which still holds the none it loaded first.
  // Code that saves a printer must invalidate localPrinterConfigProvider before its readers can
  // see the change.
  EXPECT_EQ(localPrinterConfigOf(container.read(localPrinterConfigProvider)), std::nullopt)
      << "kept until the settings invalidate it";

  container.invalidate(localPrinterConfigProvider);
  EXPECT_EQ(*finished(container.readFuture(localPrinterConfigProvider))->value, kitchenPrinter());
}

TEST(LocalPrinterConfigProvider, ReadsAsNoneWhileLoadingOrFailed) {
  using State = AsyncValue<std::optional<PrinterConfig>>;
  const State stored = State::data(kitchenPrinter());
  const auto failure = std::make_exception_ptr(std::runtime_error("no preferences"));
  EXPECT_EQ(localPrinterConfigOf(stored), kitchenPrinter());
  EXPECT_EQ(localPrinterConfigOf(State::loading()), std::nullopt);
  // This state and the failed one below are made from `stored`, which has a printer, yet both read
  // as none: an earlier value is not used while a reload is running or after it failed.
  EXPECT_EQ(localPrinterConfigOf(stored.refreshing()), std::nullopt);
  EXPECT_EQ(localPrinterConfigOf(stored.failed(failure)), std::nullopt);
}

}  // namespace
}  // namespace cashier
