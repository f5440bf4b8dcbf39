#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "cashier/core/providers/provider.h"
#include "cashier/core/ui/app_lifecycle.h"
#include "cashier/features/alerts/application/ready_alert_services.h"

namespace cashier {

/// Vibration and the system's notifications: none on a desktop.
extern const Provider<bool> mobileAlertsSupportedProvider;
/// The foreground alert service: none on a desktop.
extern const Provider<bool> alertServiceSupportedProvider;

/// The application's lifecycle state now.
extern const Provider<std::function<std::optional<AppLifecycleState>()>> lifecycleStateProvider;

/// Vibrates once where mobile alerts are supported; nothing elsewhere.
extern const Provider<std::function<void()>> readyVibrationProvider;

extern const Provider<std::shared_ptr<ReadyNotifier>> readyNotifierProvider;

extern const Provider<std::shared_ptr<AlertServiceController>> alertServiceProvider;

}  // namespace cashier
