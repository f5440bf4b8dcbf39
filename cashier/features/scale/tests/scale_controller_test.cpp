/*
 * Runs the scale controller inside a real provider container, with drivers, timers and the
 * preferences folder under the test's control. Loading, saving and listing end on the event loop,
 * so tests wait for them, while retries and polls move only when the fake timers are advanced.
 * Every test has to mount first, since the container is null until then. From there a stored or
 * updated configuration goes through the controller to its service, which shows in the drivers
 * made and the states published.
 */
#include "cashier/features/scale/application/scale_controller.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/features/scale/data/scale_port_catalog.h"
#include "cashier/features/scale/providers/scale_providers.h"
#include "cashier/features/scale/tests/scale_test_config.h"
#include "test_support/fake_scale_driver.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/task_result.h"
#include "test_support/temp_dir.h"
#include "test_support/termios_scale_ports.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// A catalog whose listing fails, or counts its listings.
class ScriptedCatalog final : public ScalePortCatalog {
 public:
  explicit ScriptedCatalog(bool fails) : m_fails(fails) {}
  QCoro::Task<std::vector<std::string>> availablePorts() override {
    // Counted before the throw, so a listing that fails is counted as well.
    ++listings;
    // The co_return below makes this a coroutine, so the exception is kept in the task and does
    // not leave the call itself.
    if (m_fails) throw std::runtime_error("no access to /sys/class/tty");
    co_return std::vector<std::string>{"COM1", "COM3"};
  }
  int listings = 0;

 private:
  bool m_fails;
};

// The controller as the till makes it, over preferences in a temporary
// folder (which a test can take away), fake drivers and virtual time.
class ControllerTest : public ::testing::Test {
 protected:
  // The stored text is written before the container exists, so the controller finds it on its
  // first load. Without a catalog the provider's own one stays in place. Mounting again replaces
  // the container and the preferences but keeps the folder, the timers and the drivers.
  void mount(std::optional<std::string> stored = std::nullopt,
             std::shared_ptr<ScalePortCatalog> catalog = nullptr) {
    // The lambda shares the optional and returns what it holds at that moment, so a test that
    // resets it later makes the following saves fail.
    preferences = std::make_shared<Preferences>(
        std::make_shared<CrashSafePrefsStore>([folder = folder] { return *folder; }));
    if (stored) (void)preferences->setString(std::string(ScaleConfigStore::kKey), *stored);
    std::vector<Override> overrides{
        timerFactoryProvider.overrideWithValue(timers),
        preferencesProvider.overrideWithValue(preferences),
        scaleDriverFactoryProvider.overrideWithValue(drivers.factory()),
    };
    if (catalog) overrides.push_back(scalePortCatalogProvider.overrideWithValue(catalog));
    container = std::make_unique<ProviderContainer>(std::move(overrides));
  }

  // Mounts the controller and waits until it has started on what is stored.
  void mountLoaded(std::optional<std::string> stored = std::nullopt) {
    mount(std::move(stored));
    int published = 0;
    // The listener is in place before the wait, so the state published after loading cannot be
    // missed. It ends with this function.
    auto listening =
        container->listen(scaleControllerProvider, [&](const ScaleState&) { ++published; });
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(test_support::waitUntil([&] { return published > 0; }));
  }

  ScaleController& controller() { return container->read(scaleControllerProvider.notifier()); }

  // Runs a call of the controller to its end.
  std::shared_ptr<test_support::TaskResult<void>> finish(QCoro::Task<> task) {
    auto result = test_support::startTask(std::move(task));
    // A timeout is recorded as a failure and the result is still returned, so callers may look at
    // its error.
    EXPECT_TRUE(test_support::waitUntil([&] { return result->done; }));
    return result;
  }

  // The order of the members matters. The folder is made from dir and the timers from the clock,
  // and destruction runs backwards, so the container with its controller goes first and the
  // temporary folder last.
  test_support::TempDir dir;
  std::shared_ptr<std::optional<fs::path>> folder =
      std::make_shared<std::optional<fs::path>>(dir.path());
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  FakeScaleDriverFactory drivers;
  std::shared_ptr<Preferences> preferences;
  std::unique_ptr<ProviderContainer> container;
};

TEST_F(ControllerTest, WithNothingStoredTheScaleStaysDisabledAndNothingIsOpened) {
  mount();
  // The states before and after loading compare equal, so the number of changes is what shows that
  // the load took place.
  int changes = 0;
  auto listening =
      container->listen(scaleControllerProvider, [&](const ScaleState&) { ++changes; });
  EXPECT_EQ(container->read(scaleControllerProvider), ScaleState::initial());
  ASSERT_TRUE(test_support::waitUntil([&] { return changes > 0; })) << "the stored one was loaded";
  EXPECT_EQ(container->read(scaleControllerProvider), ScaleState::fresh(ScaleConfig::defaults()));
  EXPECT_EQ(controller().current().config.portName, "COM1");
  EXPECT_EQ(controller().current().config.baudRate, 9600);
  // Five minutes is longer than the longest pause between retries, one minute, so a waiting
  // connect would have shown up by then.
  timers->advance(5min);
  EXPECT_TRUE(drivers.drivers().empty());
}

TEST_F(ControllerTest, StartsOnTheStoredConfigurationAndFollowsTheService) {
  mount(R"({"enabled":true,"portName":"COM3","baudRate":9600,"dataBits":8})");
  (void)controller();
  // The driver is made after the configuration was loaded, so its presence also tells that loading
  // is over.
  ASSERT_TRUE(test_support::waitUntil([&] { return !drivers.drivers().empty(); }));
  EXPECT_EQ(drivers.last().config(), scaleConfig("COM3"));
  EXPECT_TRUE(container->read(scaleControllerProvider).connected);

  std::vector<ScaleState> seen;
  auto following =
      controller().serviceStates().listen([&](const ScaleState& s) { seen.push_back(s); });
  drivers.last().publishReading(640, clock.now());
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(container->read(scaleControllerProvider), seen[0]) << "its own state is each one";
  // The same weight 50 ms later publishes no state, yet current() already has the new reading
  // time.
  timers->advance(50ms);
  drivers.last().publishReading(640, clock.now());
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(controller().current().lastReadingAt, clock.now());
}

TEST_F(ControllerTest, UpdateConfigSavesFirstAndKeepsTheOldConfigurationWhenTheSaveFails) {
  mountLoaded();
  ASSERT_FALSE(finish(controller().updateConfig(scaleConfig("COM3")))->error);
  EXPECT_EQ(preferences->getString(ScaleConfigStore::kKey),
            R"({"enabled":true,"portName":"COM3","baudRate":9600,"dataBits":8})");
  // Nothing was stored, so the scale was disabled, and this one driver comes from the update.
  ASSERT_EQ(drivers.drivers().size(), 1u);
  EXPECT_EQ(drivers.last().config().portName, "COM3");

  folder->reset();  // the next save finds no folder to write into
  auto failed = finish(controller().updateConfig(scaleConfig("COM5")));
  EXPECT_TRUE(failed->error);
  // Still one driver, which shows that the save comes before the restart: a failed save leaves the
  // running connection and COM3 untouched.
  EXPECT_EQ(drivers.drivers().size(), 1u) << "the service was not restarted";
  EXPECT_EQ(drivers.last().disposes(), 0);
  EXPECT_EQ(controller().current().config.portName, "COM3");
}

TEST_F(ControllerTest, ShutdownStopsTheServiceAndAnUpdateStartsItAgain) {
  // The line speed and the data bits are left out and take their defaults.
  mountLoaded(R"({"enabled":true,"portName":"COM3"})");
  ASSERT_EQ(drivers.drivers().size(), 1u);
  finish(controller().shutdown());
  EXPECT_EQ(drivers.last().disposes(), 1);
  EXPECT_FALSE(container->read(scaleControllerProvider).connected);

  finish(controller().updateConfig(scaleConfig("COM4")));
  ASSERT_EQ(drivers.drivers().size(), 2u);
  EXPECT_TRUE(container->read(scaleControllerProvider).connected);
  EXPECT_EQ(container->read(scaleControllerProvider).config.portName, "COM4");

  // The loss schedules a retry, but the clock is not advanced, so the third driver can come only
  // from the reconnect.
  drivers.last().publishError("Portni o'qib bo'lmadi (COM4)");
  finish(controller().reconnect());
  EXPECT_EQ(drivers.drivers().size(), 3u) << "a reconnect asked for at once";

  container.reset();
  EXPECT_EQ(drivers.last().disposes(), 1) << "the container's end disposes the service";
}

TEST_F(ControllerTest, ListsThePortsOnlyOnceTheCounterMovesAndSaysWhyAListingFailed) {
  const struct {
    const char* name;
    bool fails;
  } cases[] = {{"a listing", false}, {"a failing listing", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto catalog = std::make_shared<ScriptedCatalog>(c.fails);
    // Each case gets a container of its own, so its counter starts at 0 again.
    mount(std::nullopt, catalog);
    auto before = test_support::startTask(container->readFuture(availableScalePortsProvider));
    ASSERT_TRUE(test_support::waitUntil([&] { return before->done; }));
    EXPECT_EQ(before->value, std::vector<std::string>{});
    EXPECT_EQ(catalog->listings, 0) << "the system is not asked before the counter moves";

    auto& counter = container->read(scalePortsRefreshProvider.notifier());
    for (int refresh = 1; refresh <= 2; ++refresh) {
      // A new counter value makes the next read list the ports afresh, so after values 1 and 2 the
      // catalog has been asked exactly twice, whether or not the listing fails.
      counter.setState(refresh);
      auto listed = test_support::startTask(container->readFuture(availableScalePortsProvider));
      ASSERT_TRUE(test_support::waitUntil([&] { return listed->done; }));
      EXPECT_EQ(catalog->listings, refresh);
      if (c.fails) {
        ASSERT_TRUE(listed->error);
        // The error is held as an exception_ptr, so it has to be thrown again to read its text: a
        // fixed beginning followed by the catalog's own reason.
        try {
          std::rethrow_exception(listed->error);
        } catch (const std::exception& e) {
          EXPECT_STREQ(e.what(), "COM portlarni o'qib bo'lmadi: no access to /sys/class/tty");
        }
      } else {
        EXPECT_EQ(*listed->value, (std::vector<std::string>{"COM1", "COM3"}));
      }
    }
  }
}

TEST_F(ControllerTest, TheSerialCatalogListsWhatThePortLayerLists) {
  test_support::PseudoTerminal tty;
  auto ports = std::make_shared<test_support::TermiosScalePortLayer>(
      std::vector<std::string>{tty.slavePath()});
  mount(std::nullopt, std::make_shared<SerialScalePortCatalog>(ports));
  // While the counter is at 0 the list is empty without a question to the port layer, so it is
  // raised before reading.
  container->read(scalePortsRefreshProvider.notifier()).setState(1);
  auto listed = test_support::startTask(container->readFuture(availableScalePortsProvider));
  ASSERT_TRUE(test_support::waitUntil([&] { return listed->done; }));
  EXPECT_EQ(*listed->value, std::vector<std::string>{tty.slavePath()});
}

}  // namespace
}  // namespace cashier
