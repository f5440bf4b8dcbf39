/*
 * Defines the discovery feature's providers: the network scan service, two camera factories that
 * differ only in the kinds of code they ask for, and the notifier behind the scan state. The
 * probe, the browser and the service share one watched timer factory, so overriding that provider
 * replaces the time source of all three.
 */
#include "cashier/features/discovery/providers/discovery_providers.h"

#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/features/discovery/data/camera_qr_frame_source.h"
#include "cashier/features/discovery/data/mdns_service_browser.h"

namespace cashier {

const Provider<std::shared_ptr<DiscoveryService>> discoveryServiceProvider(
    "discoveryServiceProvider", [](Ref& ref) -> std::shared_ptr<DiscoveryService> {
      const auto timers = ref.watch(timerFactoryProvider);
      return std::make_shared<DiscoveryService>(
          UdpDiscoveryProbe(timers), std::make_shared<MdnsServiceBrowser>(timers), timers);
    });

const Provider<QrFrameSourceFactory> qrFrameSourceProvider(
    "qrFrameSourceProvider", [](Ref&) -> QrFrameSourceFactory {
      // Hands out a factory, so reading the provider opens no camera; each call of the factory
      // makes a source.
      return [] { return makeCameraQrFrameSource(CodeKinds::qr); };
    });

const Provider<QrFrameSourceFactory> productCodeFrameSourceProvider(
    "productCodeFrameSourceProvider", [](Ref&) -> QrFrameSourceFactory {
      return [] { return makeCameraQrFrameSource(CodeKinds::productCodes); };
    });

const NotifierProvider<DiscoveryStateNotifier> discoveryStateProvider("discoveryStateProvider");

}  // namespace cashier
