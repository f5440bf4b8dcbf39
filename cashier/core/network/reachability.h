#pragma once

#include <chrono>
#include <memory>
#include <string>

#include <QCoro/QCoroTask>

#include "cashier/core/network/api_transport.h"
#include "cashier/core/network/health_info.h"
#include "cashier/core/providers/provider.h"

namespace cashier {

class TimerFactory;

/// The one health check of a server: GET <base URL>/health on a client of its
/// own (connect 3 s, send and receive 4 s), abandoned after 5 s in all.
class Reachability {
 public:
  static constexpr ApiTimeouts kTimeouts{std::chrono::seconds(3), std::chrono::seconds(4),
                                         std::chrono::seconds(4)};
  static constexpr std::chrono::seconds kLimit{5};

  /// Over HTTP.
  explicit Reachability(std::shared_ptr<TimerFactory> timers);
  Reachability(std::shared_ptr<TimerFactory> timers, std::shared_ptr<ApiTransport> transport);

  /// Reachable for a 200; then the "deviceId" of a JSON object body, in its
  /// text form. Every failure gives an unreachable answer; nothing throws.
  QCoro::Task<HealthInfo> ping(std::string baseUrl) const;

 private:
  std::shared_ptr<TimerFactory> m_timers;
  std::shared_ptr<ApiTransport> m_transport;
};

/// The health-check client of the process.
extern const Provider<std::shared_ptr<Reachability>> reachabilityProvider;

}  // namespace cashier
