/*
 * Checks the serial scale driver through three port layers: a scripted one that records its calls,
 * a termios one over a pseudo-terminal, and libserialport itself. The fixture builds a driver,
 * subscribes to its readings and errors, and lets each test move a virtual clock, so polls happen
 * exactly when `advance()` reaches them. The tests then compare the published values, the port
 * calls, the log lines and the number of active timers. Log lines pile up within a test, so the
 * tests that loop over cases compare counts taken before and after a step.
 */
#include "cashier/features/scale/data/serial_scale_driver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "cashier/features/scale/data/libserialport_layer.h"
#include "cashier/features/scale/data/scale_port_catalog.h"
#include "cashier/features/scale/tests/scale_test_config.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/fine_logs.h"
#include "test_support/recording_scale_ports.h"
#include "test_support/task_result.h"
#include "test_support/termios_scale_ports.h"

namespace cashier {
namespace {

using namespace std::chrono_literals;
using Calls = std::vector<std::string>;
using test_support::RecordingScalePortLayer;

// The logger name that the counts filter on; lines from other loggers are ignored.
constexpr const char* kSerial = "cashier.scale.serial";

// One driver over a port layer, on virtual time, with what it published.
class DriverTest : public test_support::FineLogs {
 protected:
  // Must run before `connect()`, so that the listeners are in place when the first poll publishes.
  // Only the errors stream has an end handler, so `ended` rises by one for each errors stream that
  // closes.
  void make(std::shared_ptr<ScalePortLayer> ports, const std::string& port) {
    driver = std::make_unique<SerialScaleDriver>(scaleConfig(port), std::move(ports), timers);
    readings = driver->readings().listen([this](const ScaleReading& r) { read.push_back(r); });
    errors = driver->errors().listen(StreamHandlers<std::string>{
        [this](const std::string& e) { failures.push_back(e); }, {}, [this] { ++ended; }});
  }

  // What the connect raised; empty when it succeeded.
  std::string connect() {
    // A connect has to finish inside `startTask`, as nothing here runs an event loop to resume it.
    auto connecting = test_support::startTask(driver->connect());
    EXPECT_TRUE(connecting->done) << "a serial connect never waits";
    // The stored exception is thrown again just to get at its text, so a test can compare one
    // string for success and failure alike.
    if (!connecting->error) return {};
    try {
      std::rethrow_exception(connecting->error);
    } catch (const std::exception& e) {
      return e.what();
    }
  }

  // The assertions return from this helper only; after a failure here the calling test still runs
  // on.
  void run(QCoro::Task<> task) {
    auto running = test_support::startTask(std::move(task));
    ASSERT_TRUE(running->done);
    ASSERT_FALSE(running->error);
  }

  size_t logged(core::LogLevel level, const std::string& text) const {
    return log.count(level, kSerial, text);
  }

  // Order matters in these members. The timer factory is built from `clock`, and the subscriptions
  // come last so that they are destroyed first, while the driver and the vectors their handlers
  // write to still exist.
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  std::unique_ptr<SerialScaleDriver> driver;
  std::vector<ScaleReading> read;
  std::vector<std::string> failures;
  int ended = 0;
  StreamSubscription readings;
  StreamSubscription errors;
};

TEST_F(DriverTest, AFailedConnectHoldsNoPortAndSaysWhy) {
  // `calls` shows how far each connect got and what it undid. A port that was looked up is freed,
  // and one that was opened is closed first: the refused configuration ends in "close", "free",
  // the refused open in "free" alone, and the failed lookup in neither.
  const struct {
    const char* name;
    RecordingScalePortLayer::Script script;
    const char* port;
    const char* error;
    Calls calls;
  } cases[] = {
      {"a name that differs in case",
       {.listed = {"COM3"}},
       "com3",
       "Bad state: com3 topilmadi",
       {"list"}},
      {"a listed port that cannot be looked up",
       {.listed = {"COM3"}, .lookupFails = true},
       "COM3",
       "No such file or directory (error 2)",
       {"list", "get COM3"}},
      {"an open refused with a message",
       {.listed = {"COM3"}, .openRefused = true, .openMessage = "Permission denied"},
       "COM3",
       "Bad state: Permission denied",
       {"list", "get COM3", "open", "free"}},
      {"an open refused without one",
       {.listed = {"COM3"}, .openRefused = true},
       "COM3",
       "Bad state: portni ochib bo'lmadi",
       {"list", "get COM3", "open", "free"}},
      {"a refused configuration",
       {.listed = {"COM1", "COM3"}, .configureRefused = true},
       "COM3",
       "Invalid argument (error 22)",
       {"list", "get COM3", "open", "configure 9600 8", "close", "free"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto ports = std::make_shared<RecordingScalePortLayer>(c.script);
    make(ports, c.port);
    // This line is expected once in each case, even when the name is not listed, so it is logged
    // before the outcome is known.
    const std::string connecting = std::string("connecting ") + c.port + " 9600 8N1";
    const size_t before = logged(core::LogLevel::info, connecting);
    EXPECT_EQ(connect(), c.error);
    EXPECT_EQ(ports->calls(), c.calls);
    EXPECT_FALSE(driver->isConnected());
    EXPECT_EQ(timers->activeCount(), 0u) << "nothing polls";
    EXPECT_EQ(logged(core::LogLevel::info, connecting), before + 1);
    EXPECT_EQ(logged(core::LogLevel::info, "opened"), 0u);
    // Destroys the driver before the next case builds one, so two drivers never share the
    // fixture's listeners.
    driver.reset();
  }
}

TEST_F(DriverTest, PollsWhatWaitsAndStopsOnAFailedReadKeepingThePortOpen) {
  // The two ways a poll can fail. A negative count of waiting bytes publishes an error with no
  // warning in the log, while a read that throws publishes the exception's text and also logs one
  // warning.
  const struct {
    const char* name;
    RecordingScalePortLayer::Script failing;
    const char* error;
    size_t warnings;
  } cases[] = {
      {"no count of the bytes waiting", {.waitingCount = -1}, "Portni o'qib bo'lmadi (COM3)", 0},
      {"a refused read",
       {.reads = {"WS+000001"}, .readFails = true},
       "Input/output error (error 5)",
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The first frame is cut across two reads: "WS+0012" and "50WS-000015" join into "WS+001250"
    // and "WS-000015", which give 1250 g and -15 g. A driver that parsed each chunk by itself
    // would miss the first weight.
    auto ports = std::make_shared<RecordingScalePortLayer>(
        RecordingScalePortLayer::Script{.listed = {"COM3"}, .reads = {"WS+0012", "50WS-000015"}});
    make(ports, "COM3");
    read.clear();
    failures.clear();
    const size_t opened = logged(core::LogLevel::info, "COM3 opened");
    const size_t parsed = logged(core::LogLevel::fine, "parsed weight: -15g");
    ASSERT_EQ(connect(), "");
    EXPECT_EQ(ports->calls(), (Calls{"list", "get COM3", "open", "configure 9600 8"}));
    EXPECT_EQ(logged(core::LogLevel::info, "COM3 opened"), opened + 1);
    // A second connect succeeds without touching the port, so the count stays at the four calls of
    // the first one.
    EXPECT_EQ(connect(), "") << "connected already";
    EXPECT_EQ(ports->calls().size(), 4u);

    timers->advance(49ms);
    EXPECT_TRUE(read.empty()) << "the first poll is 50 ms after the connect";
    // The poll at 50 ms takes only the half frame, so still nothing is published. The poll at 100
    // ms completes it and finds the second frame too.
    timers->advance(1ms);
    EXPECT_TRUE(read.empty());
    timers->advance(50ms);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].grams, 1250);
    EXPECT_EQ(read[1].grams, -15);
    EXPECT_EQ(read[1].time, clock.now()) << "read at the poll that found it";
    EXPECT_EQ(logged(core::LogLevel::fine, "parsed weight: -15g"), parsed + 1);

    // Swaps the script under a driver that is already connected, so the poll at 150 ms is the one
    // that fails.
    ports->script() = c.failing;
    const size_t warned = log.count(core::LogLevel::warning, kSerial, "serial read failed: ");
    timers->advance(50ms);
    EXPECT_EQ(failures, std::vector<std::string>{c.error});
    EXPECT_EQ(log.count(core::LogLevel::warning, kSerial, "serial read failed: "),
              warned + c.warnings);
    EXPECT_EQ(timers->activeCount(), 0u) << "the polling stopped";
    EXPECT_TRUE(driver->isConnected()) << "the port stays open until it is disconnected";
    EXPECT_EQ(connect(), "") << "a failed driver still counts as connected";
    // One second spans twenty poll intervals of 50 ms, so an unchanged call count proves that no
    // poll is left.
    const size_t calls = ports->calls().size();
    timers->advance(1s);
    EXPECT_EQ(ports->calls().size(), calls);

    run(driver->dispose());
    // The port that the failed poll left open is released here, closed before it is freed.
    EXPECT_EQ(Calls(ports->calls().end() - 2, ports->calls().end()), (Calls{"close", "free"}));
    EXPECT_FALSE(driver->isConnected());
    EXPECT_EQ(ended, 1) << "disposing ends the channels";
    // The fixture outlives the loop's cases, so the counter goes back to zero for the next one.
    ended = 0;
    driver.reset();
  }
}

// The closed line is logged although the port layer saw no call at all, not even a listing.
TEST_F(DriverTest, DisconnectingADriverThatNeverConnectedStillSaysTheLineClosed) {
  auto ports = std::make_shared<RecordingScalePortLayer>(RecordingScalePortLayer::Script{});
  make(ports, "COM7");
  run(driver->disconnect());
  EXPECT_EQ(logged(core::LogLevel::info, "COM7 closed"), 1u);
  EXPECT_TRUE(ports->calls().empty());
}

// Over a pseudo-terminal: the driver reads the slave through termios, the
// test writes the scale's bytes on the master side.
TEST_F(DriverTest, ReadsFramesFromATerminalAtThePollThatFollowsThem) {
  test_support::PseudoTerminal tty;
  make(std::make_shared<test_support::TermiosScalePortLayer>(
           std::vector<std::string>{tty.slavePath()}),
       tty.slavePath());
  ASSERT_EQ(connect(), "");
  EXPECT_TRUE(driver->isConnected());

  // Bytes written to the master wait in the terminal until this moves the clock by one interval.
  const auto poll = [&] { timers->advance(SerialScaleDriver::kPollInterval); };
  ASSERT_TRUE(tty.write("noise WS+00"));
  poll();
  EXPECT_TRUE(read.empty());
  // Completes "WS+00" to "WS+001250". The next frame is broken by the byte 0xff and gives no
  // reading, while "WS-000015" right after the stray 0x80 is still found. The literal is split
  // because "500" would otherwise be read as more hex digits of the escape.
  ASSERT_TRUE(
      tty.write("1250 WS+00\xff"
                "500 \x80WS-000015"));
  poll();
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].grams, 1250);
  EXPECT_EQ(read[1].grams, -15);
  EXPECT_EQ(read[1].time, clock.now());
  poll();
  EXPECT_EQ(read.size(), 2u) << "nothing new, nothing read";

  // With the master gone the driver reports the same message as for a failed count of waiting
  // bytes: polling ends, and the port stays open until `disconnect()`.
  tty.closeMaster();
  poll();
  EXPECT_EQ(failures, std::vector<std::string>{"Portni o'qib bo'lmadi (" + tty.slavePath() + ")"});
  EXPECT_EQ(timers->activeCount(), 0u);
  EXPECT_TRUE(driver->isConnected());
  run(driver->disconnect());
  EXPECT_FALSE(driver->isConnected());
  EXPECT_EQ(logged(core::LogLevel::info, tty.slavePath() + " closed"), 1u);
}

// libserialport itself: it lists what the machine has (maybe nothing) and
// finds no port by a name it does not list.
TEST_F(DriverTest, TheTillsPortLayerListsThePortsAndRefusesAnUnlistedOne) {
  auto ports = std::make_shared<LibSerialPortLayer>();
  auto listing = test_support::startTask(SerialScalePortCatalog(ports).availablePorts());
  ASSERT_TRUE(listing->done);
  ASSERT_FALSE(listing->error);
  // Compared with the layer's own list instead of fixed names, so the test also holds on a machine
  // with no serial port.
  EXPECT_EQ(*listing->value, ports->portNames());
  make(ports, "/dev/no-such-scale");
  EXPECT_EQ(connect(), "Bad state: /dev/no-such-scale topilmadi");
}

}  // namespace
}  // namespace cashier
