#pragma once

#include <functional>
#include <memory>

#include "cashier/core/providers/notifier_provider.h"
#include "cashier/core/providers/provider.h"
#include "cashier/features/discovery/application/discovery_state_notifier.h"
#include "cashier/features/discovery/data/discovery_service.h"
#include "cashier/features/discovery/data/qr_frame_source.h"

namespace cashier {

/// The one DiscoveryService, with a probe of the machine's interfaces and the
/// till's own multicast DNS querier.
extern const Provider<std::shared_ptr<DiscoveryService>> discoveryServiceProvider;

/// Opens a camera for the QR page, one for each time the page opens.
using QrFrameSourceFactory = std::function<std::shared_ptr<QrFrameSource>()>;
extern const Provider<QrFrameSourceFactory> qrFrameSourceProvider;
/// Opens a camera for a product's barcode or QR code, one for each page.
extern const Provider<QrFrameSourceFactory> productCodeFrameSourceProvider;

/// The setup screen's scan state.
extern const NotifierProvider<DiscoveryStateNotifier> discoveryStateProvider;

}  // namespace cashier
