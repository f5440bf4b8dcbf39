#include "cashier/features/pos/tests/pos_server_fixture.h"

#include <optional>
#include <utility>

#include "cashier/core/db/database_provider.h"
#include "cashier/core/network/api_client.h"
#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/providers/provider_override.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences_provider.h"

namespace cashier {

PosServerTest::PosServerTest() = default;

PosServerTest::~PosServerTest() {
  // What a suite's container let go with deleteLater (a network manager with
  // its connection thread) goes while the server and the database stand,
  // and the waits it failed on its way out end.
  test_support::runPostedEvents();
  // A call still waiting on the server (a load the test never awaited) holds
  // the client and the database; closing the server ends it now, while the
  // clock and the counters it touches stand, not when the process exits.
  // The bound is generous: under a sanitizer on a loaded machine the call's
  // end took longer than 2 s, and a database still held at exit races with
  // the statics it reads.
  if (db.use_count() > 1 || client.use_count() > 1) {
    server.stop();
    (void)test_support::waitUntil([&] { return db.use_count() <= 1 && client.use_count() <= 1; },
                                  std::chrono::seconds(15));
  }
}

void PosServerTest::SetUp() {
  FineLogs::SetUp();
  ASSERT_TRUE(server.start());
  ConnectionConfig config{
      server.baseUrl().toString().toStdString(), "srv-1", "b-1", "till-1", std::nullopt, false};
  client = std::make_shared<ApiClient>(config, timers);
  db = openCashierDatabase(dir.path() / "db", timers, [count = commitCount](std::string_view sql) {
    if (sql == "COMMIT;") ++*count;
  });
}

std::vector<Override> PosServerTest::baseOverrides(std::shared_ptr<ApiClient> api) {
  return {
      apiClientProvider.overrideWithValue(std::move(api)),
      databaseProvider.overrideWithValue(db),
      preferencesProvider.overrideWithValue(std::make_shared<Preferences>(
          std::make_shared<CrashSafePrefsStore>([d = dir.path() / "prefs"] { return d; }))),
      timerFactoryProvider.overrideWithValue(std::shared_ptr<TimerFactory>(timers)),
  };
}

template void PosServerTest::finish(QCoro::Task<void>);
template bool PosServerTest::finish(QCoro::Task<bool>);
template std::string PosServerTest::finish(QCoro::Task<std::string>);

}  // namespace cashier
