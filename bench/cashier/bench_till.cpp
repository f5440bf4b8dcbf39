/*
 * Puts together the till that the order engine and terminal benches run on. The constructor
 * collects provider overrides, adds a live loopback server with its client, database and
 * preferences when asked, and makes the container last from the full list. One timer factory is
 * shared by the container, the client and the database. The benches then reach the order engine
 * through the container, and an offline till takes its fixed settings from a ready list of
 * overrides.
 */
#include "bench/cashier/bench_till.h"

#include <optional>
#include <utility>

#include "bench/cashier/bench_application.h"
#include "bench/cashier/bench_json.h"
#include "cashier/core/config/connection_config.h"
#include "cashier/core/db/database_provider.h"
#include "cashier/core/network/api_client.h"
#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/features/fiscal/providers/tax_integration_providers.h"
#include "cashier/features/floor_plan/providers/rooms_provider.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/payment/presentation/paid_modal.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/pos/tests/current_order_fixture.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "core/models/product.h"
#include "local_db/database/app_database.h"
#include "test_support/pos_server_double.h"

namespace bench {

// Without a server the routes are ignored, and server, client and db stay null. The folder and the
// timers exist either way, as their initialisers run before this body.
BenchTill::BenchTill(BenchTillOptions options,
                     const std::function<void(test_support::PosServerDouble&)>& routes) {
  application();
  std::vector<cashier::Override> overrides{
      cashier::timerFactoryProvider.overrideWithValue(
          std::shared_ptr<cashier::TimerFactory>(timers)),
      cashier::currentUserProvider.overrideWith(
          [user = options.user] { return std::make_unique<cashier::SignedIn>(user); }),
      cashier::paymentDialogsProvider.overrideWithValue(cashier::paymentDialogs()),
  };
  if (options.served) {
    server = std::make_unique<test_support::PosServerDouble>();
    server->start();
    // Runs after the server has started but before the client exists; an empty function is
    // skipped.
    if (routes) routes(*server);
    const cashier::ConnectionConfig config{
        server->baseUrl().toString().toStdString(), "srv-1", "b-1", "till-1", std::nullopt, false};
    client = std::make_shared<cashier::ApiClient>(config, timers);
    db = cashier::openCashierDatabase(dir.path() / "db", timers);
    overrides.push_back(cashier::apiClientProvider.overrideWithValue(client));
    overrides.push_back(cashier::databaseProvider.overrideWithValue(db));
    // The store asks for its folder through a function, which holds its own copy of the path and
    // so does not refer back to this object.
    overrides.push_back(cashier::preferencesProvider.overrideWithValue(
        std::make_shared<cashier::Preferences>(std::make_shared<cashier::CrashSafePrefsStore>(
            [d = dir.path() / "prefs"] { return d; }))));
  }
  for (auto& extra : options.overrides) overrides.push_back(std::move(extra));
  // Takes over the list, so every override has to be added above this line.
  container = std::make_unique<cashier::ProviderContainer>(std::move(overrides));
}

// Defined here because the header only declares the types its unique_ptr members hold. Members go
// in reverse order: the container first, then the holds on database, client and server, and the
// temporary folder last, so it is still there while they close.
BenchTill::~BenchTill() = default;

// The notifier belongs to the container, so the reference must not be used after this till is
// gone.
cashier::CurrentOrderNotifier& BenchTill::engine() const {
  return container->read(cashier::currentOrderProvider.notifier());
}

// The tables and rooms are optionals without a value, which is not the same as a loaded list that
// is empty.
std::vector<cashier::Override> offlineOverrides() {
  return {
      cashier::taxIntegrationEnabledStrictProvider.overrideWithValue(false),
      cashier::branchSettingsProvider.overrideWith(
          [] { return std::make_unique<cashier::FixedBranchSettings>(serviceChargeSettings()); }),
      cashier::tablesProvider.overrideWith(
          [](cashier::Ref&) { return std::optional<std::vector<core::RestaurantTable>>(); }),
      cashier::roomsProvider.overrideWith(
          [](cashier::Ref&) { return std::optional<std::vector<core::Room>>(); }),
  };
}

// Only id, name and price are set; the other fields keep their defaults.
core::Product somsa() {
  core::Product p;
  p.id = "somsa";
  p.name = "Somsa";
  p.price = 12000;
  return p;
}

}  // namespace bench
