// What the shell till's world is made of: its overrides and the branch
// settings it serves, apart from the till's screens, since together they made
// the fixture's heaviest compile (the server's answers are made in
// shell_answers.cpp).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "cashier/app/tests/shell_till.h"
#include "cashier/core/config/secure_storage.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/payment/presentation/paid_modal.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "test_support/json_instances.h"

namespace cashier {

namespace {

// Branch settings as the server last sent them, without a server.
class ServedBranchSettings : public BranchSettingsNotifier {
 public:
  explicit ServedBranchSettings(nlohmann::json served) : m_served(std::move(served)) {}

 protected:
  BranchSettings build() override { return BranchSettings(m_served); }

 private:
  nlohmann::json m_served;
};

}  // namespace

std::vector<Override> shellTillOverrides(const ShellTillOptions& options,
                                         std::shared_ptr<FakeSecureStore> secureStore,
                                         std::shared_ptr<FakeTimerFactory> timers) {
  std::vector<Override> overrides = options.overrides;
  overrides.push_back(secureStorageProvider.overrideWithValue(
      std::make_shared<SecureStorage>(std::move(secureStore))));
  overrides.push_back(timerFactoryProvider.overrideWithValue(std::move(timers)));
  overrides.push_back(paymentDialogsProvider.overrideWithValue(paymentDialogs()));
  nlohmann::json served = nlohmann::json::parse(options.branchSettings);
  served["serviceMode"] = options.serviceMode;
  served["multiTill"] = options.multiTill;
  overrides.push_back(branchSettingsProvider.overrideWith(
      [served = std::move(served)] { return std::make_unique<ServedBranchSettings>(served); }));
  overrides.push_back(tablesProvider.overrideWithValue(options.tables));
  return overrides;
}

}  // namespace cashier
