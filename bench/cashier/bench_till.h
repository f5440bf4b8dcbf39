#pragma once

// What the benches of the order engine and the terminal share: the
// application, the Qt timers and who is signed in in one container; with a
// server, the POS-server double on loopback, the API client over it and a
// database file and preferences in a temporary folder.

#include <functional>
#include <memory>
#include <vector>

#include "cashier/core/providers/provider_override.h"
#include "cashier/core/time/qt_timer_factory.h"
#include "core/models/user.h"
#include "test_support/temp_dir.h"

namespace cashier {
class ApiClient;
class CurrentOrderNotifier;
class ProviderContainer;
}  // namespace cashier
namespace core {
struct Product;
}  // namespace core
namespace local_db {
class AppDatabase;
}  // namespace local_db
namespace test_support {
class PosServerDouble;
}  // namespace test_support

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

  ~BenchTill();

  cashier::CurrentOrderNotifier& engine() const;

  test_support::TempDir dir;
  std::shared_ptr<cashier::QtTimerFactory> timers = std::make_shared<cashier::QtTimerFactory>();
  std::unique_ptr<test_support::PosServerDouble> server;
  std::shared_ptr<cashier::ApiClient> client;
  std::shared_ptr<local_db::AppDatabase> db;
  std::unique_ptr<cashier::ProviderContainer> container;
};

/// A till without a server: the tax integration off, a service charge of 10 %,
/// no tables or rooms loaded.
std::vector<cashier::Override> offlineOverrides();

/// The product the engine benches add.
core::Product somsa();

}  // namespace bench
