/*
 * Builds the provider container for a demo-mode test: the API client, the timer factory and the
 * preferences go in as overrides, then the given shift is set through its notifier. A screen
 * mounted on the result therefore finds an open shift already in place.
 */
#include "cashier/features/reports/tests/reports_demo_till.h"

#include <utility>
#include <vector>

#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/network/api_client.h"
#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/core/utils/preferences_provider.h"
#include "core/models/shift.h"
#include "test_support/fake_timer_factory.h"

namespace cashier::reports_test {

std::unique_ptr<ProviderContainer> demoTill(std::shared_ptr<ApiClient> client,
                                            std::shared_ptr<FakeTimerFactory> timers,
                                            const std::filesystem::path& folder,
                                            const core::Shift& session) {
  // The lambda keeps its own copy of `folder`, so it stays valid once the caller's reference is
  // gone. The client and the timers are moved in, as the function has no further use for them.
  auto container = std::make_unique<ProviderContainer>(std::vector<Override>{
      apiClientProvider.overrideWithValue(std::move(client)),
      timerFactoryProvider.overrideWithValue(std::shared_ptr<TimerFactory>(std::move(timers))),
      preferencesProvider.overrideWithValue(std::make_shared<Preferences>(
          std::make_shared<CrashSafePrefsStore>([d = folder] { return d; }))),
  });
  container->read(currentShiftProvider.notifier()).setState(session);
  return container;
}

}  // namespace cashier::reports_test
