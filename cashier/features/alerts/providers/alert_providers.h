#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "cashier/core/providers/provider.h"
#include "cashier/core/ui/app_lifecycle.h"
#include "cashier/features/alerts/application/ready_alert_services.h"

namespace cashier {

/// Vibration and the system's notifications: none on a desktop.
inline const auto mobileAlertsSupportedProvider =
    Provider<bool>("mobileAlertsSupportedProvider", [](Ref&) { return false; });
/// The foreground alert service: none on a desktop.
inline const auto alertServiceSupportedProvider =
    Provider<bool>("alertServiceSupportedProvider", [](Ref&) { return false; });

/// The application's lifecycle state now.
extern const Provider<std::function<std::optional<AppLifecycleState>()>> lifecycleStateProvider;

/// Vibrates once where mobile alerts are supported; nothing elsewhere.
extern const Provider<std::function<void()>> readyVibrationProvider;

inline const auto readyNotifierProvider = Provider<std::shared_ptr<ReadyNotifier>>(
    "readyNotifierProvider",
    [](Ref&) -> std::shared_ptr<ReadyNotifier> { return std::make_shared<LocalReadyNotifier>(); });

inline const auto alertServiceProvider = Provider<std::shared_ptr<AlertServiceController>>(
    "alertServiceProvider", [](Ref&) -> std::shared_ptr<AlertServiceController> {
      return std::make_shared<ForegroundAlertService>();
    });

}  // namespace cashier
