/*
 * Supplies the platform-dependent parts of the ready alerts, so that widgets can read them without
 * asking the platform themselves. Both support flags are false here, which makes the vibration
 * function return at once and keeps callers that check the flags away from the services.
 */
#include "cashier/features/alerts/providers/alert_providers.h"

#include <stdexcept>
#include <string>

#include <QGuiApplication>

#include "cashier/core/async/exception_boundary.h"
#include "core/utils/logger.h"

namespace cashier {

const Provider<std::function<std::optional<AppLifecycleState>()>> lifecycleStateProvider(
    "lifecycleStateProvider", [](Ref&) -> std::function<std::optional<AppLifecycleState>()> {
      // A function rather than a value: each call asks Qt again, where a stored state would go
      // stale.
      return []() -> std::optional<AppLifecycleState> {
        return lifecycleStateOf(QGuiApplication::applicationState());
      };
    });

const Provider<std::function<void()>> readyVibrationProvider(
    "readyVibrationProvider", [](Ref& ref) -> std::function<void()> {
      // The flag is captured when the function is built; watching it has the function rebuilt if
      // the flag changes.
      return [supported = ref.watch(mobileAlertsSupportedProvider)] {
        if (!supported) return;
        // Thrown and caught on the spot, so a failed vibration ends as a logged warning and the
        // caller carries on.
        try {
          throw std::runtime_error("this device has no vibrator service");
        } catch (...) {
          const std::string error = describeError(std::current_exception());
          core::Logger::get("cashier.kitchen.vibration")
              .warning("vibratsiya bermadi: " + error, error);
        }
      };
    });

const Provider<bool> mobileAlertsSupportedProvider("mobileAlertsSupportedProvider",
                                                   [](Ref&) { return false; });

const Provider<bool> alertServiceSupportedProvider("alertServiceSupportedProvider",
                                                   [](Ref&) { return false; });

// `ensureReady` and `show` must reach the same object, because readiness is kept in the notifier
// itself.
const Provider<std::shared_ptr<ReadyNotifier>> readyNotifierProvider(
    "readyNotifierProvider",
    [](Ref&) -> std::shared_ptr<ReadyNotifier> { return std::make_shared<LocalReadyNotifier>(); });

const Provider<std::shared_ptr<AlertServiceController>> alertServiceProvider(
    "alertServiceProvider", [](Ref&) -> std::shared_ptr<AlertServiceController> {
      return std::make_shared<ForegroundAlertService>();
    });

}  // namespace cashier
