#pragma once

#include <variant>

#include "cashier/core/providers/notifier_provider.h"
#include "cashier/core/providers/provider.h"
#include "cashier/features/cfd/application/cfd_device_id_notifier.h"

namespace cashier {

extern const NotifierProvider<CfdDeviceIdNotifier> cfdDeviceIdProvider;

/// Mirrors the current order onto the paired customer display while it is
/// read: the whole order on every change, one "display.idle" once there is
/// none. Sent only while the link is up; nothing is queued for the display.
extern const Provider<std::monostate> cfdRelayBootProvider;

}  // namespace cashier
