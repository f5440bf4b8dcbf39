// How late a precise 5 ms timer fires on the loop of the root application,
// signed in against the POS-server double in this process: once idle, and
// once through a minute in which every periodic sync fires together every
// 10 s, the double pushes 50 events a second, the outbox replays 200 queued
// changes and a 1 MB preference is rewritten ten times. The figure is the
// burst's p99 beside the idle p99; one 60 Hz frame (16 ms) apart is the bar.
//
// The shorter periods come from the timer factory of this rig only: the till
// itself keeps its own.

// The records before any Qt header, whose "slots" macro would eat a field.
#include "cashier/features/pos/providers/menu_providers.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include "bench/cashier/bench_application.h"
#include "bench/cashier/loop_lateness_server.h"
#include "cashier/app/cashier_app.h"
#include "cashier/core/config/connection_config.h"
#include "cashier/core/config/secure_storage.h"
#include "cashier/core/db/database_provider.h"
#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/outbox/outbox_notifier.h"
#include "cashier/core/outbox/outbox_store.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/qt_timer_factory.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/features/auth/providers/auth_providers.h"
#include "cashier/features/discovery/providers/discovery_providers.h"
#include "cashier/features/settings/application/window_mode_controller.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "cashier/features/settings/providers/window_mode_provider.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_secure_store.h"
#include "test_support/fake_service_browser.h"
#include "test_support/fake_window_port.h"
#include "test_support/pos_server_double.h"
#include "test_support/temp_dir.h"

namespace {

using namespace std::chrono_literals;
using Steady = std::chrono::steady_clock;
using cashier::TimerFactory;

// Runs the till's application against an in-process server double and measures how late a short
// timer fires on their shared event loop. Rig stores the connection settings, and for the burst
// the queued changes, before it creates the container and the window, then holds subscriptions
// that keep the syncs going. Its run() collects one lateness per probe shot, and BM_LoopLateness
// turns those into percentiles. One flag selects the burst: it swaps the timer factory, fills the
// outbox and adds pushes and preference writes, while the rest of the path is the same for both
// cases.
constexpr auto kRun = 60s;
constexpr auto kBurstPeriod = 10s;
constexpr auto kProbePeriod = 5ms;
constexpr int kProducts = 500;
constexpr size_t kPageSize = 100;
constexpr int kQueued = 200;
constexpr auto kPushEvery = 20ms;  // 50 a second
constexpr int kPreferenceWrites = 10;
constexpr size_t kPreferenceBytes = 1 << 20;

// A periodic timer longer than the burst's period, run every period instead,
// on a grid shared by all of them so that they fire in one turn of the loop.
class GridTimer final : public cashier::Timer {
 public:
  // The first shot only brings the timer onto the shared grid; from then on a real periodic timer
  // of kBurstPeriod takes over. The factory is held by reference and must outlive this object.
  GridTimer(TimerFactory& real, TimerFactory::Duration first, std::function<void()> callback)
      : m_real(real), m_callback(std::move(callback)) {
    m_first = real.singleShot(first, [this] {
      const auto callback = m_callback;  // the callback may end this timer
      // The repeating timer is stored before the callback runs, so a callback that cancels this
      // timer also clears the repeat. In the other order, a cancelled timer would be started
      // again, or a destroyed object written to.
      m_every = m_real.periodic(kBurstPeriod, callback);
      callback();
    });
  }
  // Drops both stages, since the cancel may come before or after the first shot.
  void cancel() override {
    m_cancelled = true;
    m_first.reset();
    m_every.reset();
  }
  // Active means not cancelled, so the answer stays true across the handover from the first shot
  // to the repeating timer.
  [[nodiscard]] bool isActive() const override { return !m_cancelled; }

 private:
  TimerFactory& m_real;
  std::function<void()> m_callback;
  std::unique_ptr<cashier::Timer> m_first;
  std::unique_ptr<cashier::Timer> m_every;
  bool m_cancelled = false;
};

// Passes single shots and short periodic timers to the real factory unchanged and replaces longer
// periodic ones with a GridTimer. The grid is counted from m_origin, set when the factory is made,
// so timers created at different moments still fall due together.
class BurstTimers final : public TimerFactory {
 public:
  [[nodiscard]] const core::Clock& clock() const override { return m_real.clock(); }
  [[nodiscard]] std::unique_ptr<cashier::Timer> singleShot(
      Duration delay, std::function<void()> callback) override {
    return m_real.singleShot(delay, std::move(callback));
  }
  [[nodiscard]] std::unique_ptr<cashier::Timer> periodic(Duration interval,
                                                         std::function<void()> callback) override {
    if (interval <= kBurstPeriod) return m_real.periodic(interval, std::move(callback));
    const auto since = std::chrono::duration_cast<Duration>(Steady::now() - m_origin);
    const Duration period = kBurstPeriod;
    // The first delay is what remains until the next grid point. A 30 s timer made 13 s after the
    // origin has 13 % 10 = 3, so it first fires after 7 s, at 20 s, and then every 10 s. One made
    // exactly on a grid point waits a full period.
    return std::make_unique<GridTimer>(m_real, period - since % period, std::move(callback));
  }

 private:
  cashier::QtTimerFactory m_real;
  Steady::time_point m_origin = Steady::now();
};

cashier::OutboxEntry queuedChange(int i) {
  const std::string path = "/orders/order-" + std::to_string(i) + "/notes";
  // The index gives each entry its own id, idempotency key and path, so the 200 changes count as
  // separate requests.
  return {.id = "5d2c8a1e-0000-4000-8000-" + std::to_string(100000000000 + i),
          .method = "PATCH",
          .path = path,
          .bodyJson = R"({"notes":"no onions"})",
          .headers = core::TextMap{{"If-Match", "4"}},
          .idempotencyKey = "9e1f0c3a-0000-4000-8000-" + std::to_string(100000000000 + i),
          .createdAt = core::DateTime::local(2025, 3, 5, 12, 0, i % 60),
          .retryCount = 0,
          .lastError = std::nullopt,
          .summary = "Order patch (" + path + ")",
          .serverDeviceId = "srv-1",
          .employeeId = "emp-1"};
}

// Runs the loop until `done` holds or `budget` has passed.
bool spin(const std::function<bool()>& done, std::chrono::milliseconds budget) {
  const auto end = Steady::now() + budget;
  while (!done() && Steady::now() < end) {
    // The 20 ms limit returns control regularly, so the condition and the budget are checked again
    // even while events keep coming.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return done();
}

// Takes its own copy because it sorts. The position is rounded down without interpolation: with 10
// values and p = 0.99, 0.99 * 9 = 8.91 gives index 8, the ninth smallest. With p = 1 it is the
// largest, and an empty list gives 0.
double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto at = static_cast<size_t>(p * static_cast<double>(values.size() - 1));
  return values[at];
}

// One running till with its server, storage and window. Construction does the whole start-up and
// records in ready whether the shell appeared; run() fills replayed and writes for the burst.
struct Rig {
  explicit Rig(bool burst) : burst(burst) {
    bench::application();
    // The server starts first because the connection settings below are built from its base URL.
    serve();
    auto store = std::make_shared<cashier::CrashSafePrefsStore>([d = dir.path()] { return d; });
    preferences = std::make_shared<cashier::Preferences>(store);
    if (burst) {
      // Queued while the link was down; the link comes back with the burst.
      server.refuseUpgrades(503);
      // The queue is written in the outbox's own encoding under its own key, and the write is
      // waited for, so it is in place before the container is made.
      std::vector<cashier::OutboxEntry> queued;
      for (int i = 0; i < kQueued; ++i) queued.push_back(queuedChange(i));
      preferences
          ->setString(std::string(cashier::OutboxStore::kKey),
                      cashier::OutboxEntry::encodeList(queued))
          .waitForFinished();
    }
    const cashier::ConnectionConfig config{
        server.baseUrl().toString().toStdString(), "srv-1", "b-1", "till-1", std::nullopt, false};
    secureStore->put("connection_config", config.encode());

    std::shared_ptr<TimerFactory> timers;
    if (burst) {
      timers = std::make_shared<BurstTimers>();
    } else {
      timers = std::make_shared<cashier::QtTimerFactory>();
    }
    // With no local addresses and no targets, the discovery probe is given nowhere to send, which
    // keeps network discovery out of the measurement.
    cashier::UdpProbeOptions silent;
    silent.localAddresses = [] { return std::vector<std::string>{}; };
    silent.targets = std::vector<std::string>{};
    container = std::make_unique<cashier::ProviderContainer>(std::vector<cashier::Override>{
        cashier::timerFactoryProvider.overrideWithValue(timers),
        cashier::preferencesProvider.overrideWithValue(preferences),
        cashier::secureStorageProvider.overrideWithValue(
            std::make_shared<cashier::SecureStorage>(secureStore)),
        cashier::discoveryServiceProvider.overrideWithValue(
            std::make_shared<cashier::DiscoveryService>(
                cashier::UdpDiscoveryProbe(timers, silent),
                std::make_shared<test_support::FakeServiceBrowser>(browseClock), timers)),
        cashier::databaseFolderProvider.overrideWithValue(dir.path() / "db"),
        cashier::windowModeProvider.overrideWithValue(
            std::make_shared<cashier::WindowModeController>(
                std::make_shared<test_support::FakeWindowPort>(), preferences)),
    });
    window = std::make_unique<QWidget>();
    window->resize(1280, 800);
    // The window is the parent and owns the app widget, so app is a plain pointer that must not be
    // deleted or used after the window goes.
    app = cashier::makeConsumerWidget<cashier::CashierApp>(*container, window.get());
    app->resize(window->size());
    window->show();
    ready = spin([&] { return window->findChild<QWidget*>(QStringLiteral("app-shell")); }, 20s);

    core::User cashier;
    cashier.id = "c-1";
    cashier.deviceId = "till-1";
    cashier.name = "Dilnoza";
    cashier.role = core::UserRole::cashier;
    container->read(cashier::currentUserProvider.notifier()).setUser(cashier);
    // The periodic syncs of the till, kept going as the shell keeps them.
    const auto keep = [&](const auto& provider) {
      // The subscriptions are kept in syncs for the life of the rig; dropping them here would stop
      // listening at once.
      syncs.push_back(container->listen(provider, [](const std::monostate&) {}));
    };
    keep(cashier::menuPeriodicSyncProvider);
    keep(cashier::staffPeriodicSyncProvider);
    keep(cashier::branchSettingsPeriodicSyncProvider);
    keep(cashier::tableShowElapsedPeriodicSyncProvider);
    keep(cashier::forceCloseOrdersPeriodicSyncProvider);
    keep(cashier::preReceiptEnabledPeriodicSyncProvider);
    // The condition never holds, so this runs the loop for the full two seconds.
    spin([] { return false; }, 2s);  // what the start set going settles
  }

  ~Rig() {
    // The order is deliberate: subscriptions and widgets were made from the container, so they go
    // before it. The server and the temporary directory are members and outlive all three.
    syncs.clear();
    window.reset();
    container.reset();
    // A network manager deleted later keeps its thread into exit otherwise.
    bench::dropDeletedReplies();
  }

  void serve() {
    server.start();
    bench::scriptLatenessServer(server, pages, kProducts, kPageSize);
  }

  // The lateness of each shot of the probe, in milliseconds.
  std::vector<double> run() {
    std::vector<double> late;
    // 60 s / 5 ms = 12,000 is the most shots expected, so the list does not reallocate during the
    // measurement.
    late.reserve(static_cast<size_t>(kRun / kProbePeriod));
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setSingleShot(true);
    Steady::time_point due;
    const auto arm = [&] {
      // The due time is set anew from the present for each shot, so one delay is not carried into
      // the next. A loop blocked until 30 ms after arming yields a single lateness of 25 ms, not a
      // run of late shots.
      due = Steady::now() + kProbePeriod;
      probe.start(kProbePeriod);
    };
    QObject::connect(&probe, &QTimer::timeout, &probe, [&] {
      // The lateness is taken before arm() overwrites the due time.
      late.push_back(std::chrono::duration<double, std::milli>(Steady::now() - due).count());
      arm();
    });

    QTimer pushes;
    QTimer rewrites;
    int pushed = 0;
    int written = 0;
    if (burst) {
      QObject::connect(&pushes, &QTimer::timeout, &pushes,
                       [&] { bench::pushItemStatus(server, pushed++); });
      QObject::connect(&rewrites, &QTimer::timeout, &rewrites, [&] {
        if (written == kPreferenceWrites) return;
        // The fill letter moves from 'a' to 'j', so each write stores a value different from the
        // one before.
        const char fill = static_cast<char>('a' + written++);
        (void)preferences->setString("bench.ballast", std::string(kPreferenceBytes, fill));
      });
      pushes.start(kPushEvery);
      // 60 s / 10 - 1 s = 5 s between writes, so the tenth falls due at about 50 s, inside the
      // run.
      rewrites.start(kRun / kPreferenceWrites - 1s);
      server.refuseUpgrades(0);  // the link returns and the outbox replays
    }

    QEventLoop loop;
    QTimer::singleShot(kRun, &loop, &QEventLoop::quit);
    // Armed last, so the set-up above is not counted as lateness of the first shot.
    arm();
    loop.exec();
    probe.stop();
    if (burst) {
      const auto queue = container->read(cashier::outboxProvider);
      // The changes no longer in the queue count as replayed: 40 left gives 160. If the queue has
      // no value, all 200 count as left and the result is 0.
      replayed = kQueued - static_cast<int>(queue.value() ? queue.value()->size() : kQueued);
      writes = written;
    }
    return late;
  }

  bool burst;
  bool ready = false;
  int replayed = 0;
  int writes = 0;
  test_support::TempDir dir;
  test_support::FakeClock browseClock;
  test_support::PosServerDouble server;
  std::vector<QByteArray> pages;
  std::shared_ptr<cashier::FakeSecureStore> secureStore =
      std::make_shared<cashier::FakeSecureStore>();
  std::shared_ptr<cashier::Preferences> preferences;
  std::unique_ptr<cashier::ProviderContainer> container;
  std::unique_ptr<QWidget> window;
  cashier::CashierApp* app = nullptr;
  std::vector<cashier::ProviderSubscription> syncs;
};

void BM_LoopLateness(benchmark::State& state, bool burst) {
  // The rig is built outside the timed loop, so start-up and settling are not part of the reported
  // time.
  Rig rig(burst);
  if (!rig.ready) {
    state.SkipWithError("the till did not reach its shell");
    return;
  }
  std::vector<double> late;
  for (auto _ : state) late = rig.run();
  state.counters["p50_ms"] = percentile(late, 0.50);
  state.counters["p99_ms"] = percentile(late, 0.99);
  state.counters["max_ms"] = percentile(late, 1.0);
  state.counters["shots"] = static_cast<double>(late.size());
  if (burst) {
    state.counters["replayed"] = rig.replayed;
    state.counters["pref_writes"] = rig.writes;
  }
}

// One iteration is already a full minute with thousands of shots. Real time is used because the
// loop spends much of that minute waiting, which CPU time would not show.
BENCHMARK_CAPTURE(BM_LoopLateness, idle, false)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_LoopLateness, burst, true)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace
