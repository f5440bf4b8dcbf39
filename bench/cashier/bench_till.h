#pragma once

// What the benches of the order engine and the terminal share: the
// application, the Qt timers and who is signed in in one container; with a
// server, the POS-server double on loopback, the API client over it and a
// database file and preferences in a temporary folder.

#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "cashier/core/network/api_client.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/qt_timer_factory.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "core/models/product.h"
#include "core/models/user.h"
#include "local_db/database/app_database.h"
#include "test_support/pos_server_double.h"
#include "test_support/temp_dir.h"

namespace bench {

struct BenchTillOptions {
  core::User user;
  /// The double, its client, the database and the preferences.
  bool served = false;
  /// Beside the timers, the user and what `served` brings.
  std::vector<cashier::Override> overrides = {};
};

class BenchTill {
 public:
  /// Starts the double (when served) before the container is made, so that
  /// `routes` can script it before anything asks.
  explicit BenchTill(BenchTillOptions options,
                     const std::function<void(test_support::PosServerDouble&)>& routes = {});

  cashier::CurrentOrderNotifier& engine() const {
    return container->read(cashier::currentOrderProvider.notifier());
  }

  test_support::TempDir dir;
  std::shared_ptr<cashier::QtTimerFactory> timers = std::make_shared<cashier::QtTimerFactory>();
  std::unique_ptr<test_support::PosServerDouble> server;
  std::shared_ptr<cashier::ApiClient> client;
  std::shared_ptr<local_db::AppDatabase> db;
  std::unique_ptr<cashier::ProviderContainer> container;
};

/// A till without a server: the tax integration off, these branch settings,
/// no tables or rooms loaded.
std::vector<cashier::Override> offlineOverrides(nlohmann::json branchSettings);

/// The product the engine benches add.
core::Product somsa();

}  // namespace bench
