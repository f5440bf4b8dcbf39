/*
 * Asks a server once for its health and turns whatever happens into a HealthInfo. The request runs
 * under one overall limit; the reply is then sorted by its status before the body is read.
 * Failures leave the try block through the handlers, which log them and fall through to the single
 * unreachable result at the end.
 */
#include "cashier/core/network/reachability.h"

#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/time_limit.h"
#include "cashier/core/network/network_transport.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "core/records/record_json.h"
#include "core/utils/logger.h"

namespace cashier {

namespace {

const core::Logger& logger() {
  return core::Logger::get("cashier.reachability");
}

constexpr int kFirstServerError = 500;

}  // namespace

// The timers are copied into both arguments: with a move, the result would hang on the unspecified
// order in which arguments are evaluated.
Reachability::Reachability(std::shared_ptr<TimerFactory> timers)
    : Reachability(timers, std::make_shared<NetworkTransport>(timers)) {}

Reachability::Reachability(std::shared_ptr<TimerFactory> timers,
                           std::shared_ptr<ApiTransport> transport)
    : m_timers(std::move(timers)), m_transport(std::move(transport)) {}

QCoro::Task<HealthInfo> Reachability::ping(std::string baseUrl) const {
  // These copies live in the coroutine's frame, so timers and transport stay alive even if this
  // object goes while the request is suspended.
  const auto timers = m_timers;
  const auto transport = m_transport;
  std::string base = baseUrl;
  while (!base.empty() && base.back() == '/') base.pop_back();
  TransportRequest request{"GET", base + "/health", {}, std::nullopt, kTimeouts};
  try {
    const TransportReply reply =
        co_await withTimeLimit(transport->send(std::move(request)), timers, kLimit);
    if (!reply.statusCode) {
      throw TransportError(TransportError::Kind::badResponse, "an answer without a status");
    }
    // A 5xx is thrown and so gets a log line; other statuses, such as 404 or 204, give unreachable
    // silently below.
    if (*reply.statusCode >= kFirstServerError) {
      throw TransportError(TransportError::Kind::badResponse,
                           "status " + std::to_string(*reply.statusCode));
    }
    if (*reply.statusCode != 200) co_return HealthInfo::unreachable();
    HealthInfo info{true, std::nullopt};
    const auto decoded = ApiResponse::decodeBody(reply.body);
    // A body that does not decode counts as null: the server is still reachable, only without a
    // device id.
    static const nlohmann::json kNoBody;
    const nlohmann::json& body = decoded ? *decoded : kNoBody;
    if (body.is_object()) {
      const auto id = body.find("deviceId");
      if (id != body.end() && !id->is_null()) info.deviceId = core::record::jsonTextForm(*id);
    }
    co_return info;
  } catch (const TransportError& e) {
    logger().fine("Reachability " + baseUrl + " failed: " + e.what());
  } catch (const AnswerTooDeep& e) {
    logger().fine("Reachability " + baseUrl + " failed: " + e.what());
  } catch (...) {
    const std::string error = describeError(std::current_exception());
    logger().warning("Reachability " + baseUrl + " unexpected error: " + error, error);
  }
  co_return HealthInfo::unreachable();
}

const Provider<std::shared_ptr<Reachability>> reachabilityProvider(
    "reachabilityProvider", [](Ref& ref) -> std::shared_ptr<Reachability> {
      return std::make_shared<Reachability>(ref.watch(timerFactoryProvider));
    });

}  // namespace cashier
