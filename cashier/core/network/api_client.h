#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QCoro/QCoroTask>
#include <nlohmann/json_fwd.hpp>

#include "cashier/core/config/connection_config.h"
#include "cashier/core/errors/failure.h"
#include "cashier/core/errors/result.h"
#include "cashier/core/network/api_response.h"
#include "cashier/core/network/api_transport.h"
#include "cashier/core/network/http_headers.h"
#include "cashier/core/providers/stream.h"
#include "cashier/core/time/timer_factory.h"

namespace cashier {

using QueryParameters = std::vector<std::pair<std::string, std::string>>;

/// The body of a mutation: a JSON value, or a text that is JSON already.
class RequestBody {
 public:
  RequestBody() = default;
  RequestBody(const nlohmann::json& value);
  RequestBody(const nlohmann::ordered_json& value);
  static RequestBody jsonText(std::string text);

  [[nodiscard]] const std::optional<std::string>& text() const { return m_text; }

 private:
  std::optional<std::string> m_text;
};

struct MutateOptions {
  /// A caller that repeats a request passes its key again; without one every
  /// call gets a fresh UUID v4.
  std::optional<std::string> idempotencyKey = std::nullopt;
  /// Sent as "If-Match", plain decimal digits.
  std::optional<int64_t> ifMatchVersion = std::nullopt;
  /// Applied last; the client's own application, device and branch headers
  /// still win over them.
  HttpHeaders extraHeaders = {};
  /// The request carries a secret (a PIN): the body of its answer is never
  /// logged, since a server may echo what it was sent.
  bool carriesSecret = false;
};

/// The one client of the branch server's REST interface, made for one saved
/// connection. It adds the application, device, branch and employee headers,
/// logs every exchange ("cashier.api") and raises the shift-closed signal; it
/// never decides success: every answered status below 500 comes back, and a
/// status of 500 or more, like a failed connection or a time-out, is raised
/// as TransportError, as is an answer nested deeper than any reader takes.
/// Callers map the outcome with `apiCall` (api_call.h).
///
/// Requests that are in flight when the client is dropped still complete.
class ApiClient {
 public:
  /// `adapter` answers the requests in place of the network (demo mode).
  ApiClient(ConnectionConfig config, std::shared_ptr<TimerFactory> timers,
            std::shared_ptr<ApiTransport> adapter = nullptr);
  ~ApiClient();
  ApiClient(const ApiClient&) = delete;
  ApiClient& operator=(const ApiClient&) = delete;

  [[nodiscard]] const ConnectionConfig& config() const;

  /// The signed-in employee, sent as "X-Employee-Id" while set; read when each
  /// request is made.
  [[nodiscard]] const std::optional<std::string>& employeeId() const { return m_employeeId; }
  void setEmployeeId(std::optional<std::string> id) { m_employeeId = std::move(id); }

  /// One event for every answer that says the shift is closed.
  [[nodiscard]] Stream<Unit> shiftClosedSignals() const;

  /// GET `path` (such as "/settings") under the REST base URL.
  QCoro::Task<ApiResponse> get(std::string path, QueryParameters query = {});
  /// `method` ("POST", "PATCH", "PUT", "DELETE") to `path`.
  QCoro::Task<ApiResponse> mutate(std::string method, std::string path, RequestBody data = {},
                                  MutateOptions options = {});

  /// The Failure for an answered request the caller did not accept.
  static std::shared_ptr<const Failure> failureFromResponse(const ApiResponse& answer);
  static NetworkFailure failureFromException(const TransportError& error);
  /// 409 with "code" "shift_closed" (or, without a "code", that of "extensions").
  static bool isShiftClosed(const ApiResponse& answer);

 private:
  struct State;

  QCoro::Task<ApiResponse> send(std::string method, std::string path, const QueryParameters& query,
                                HttpHeaders headers, std::optional<std::string> body, bool secret);
  static QCoro::Task<ApiResponse> exchange(std::shared_ptr<State> state, TransportRequest request,
                                           std::string path, bool secret);

  std::shared_ptr<State> m_state;
  std::optional<std::string> m_employeeId;
};

}  // namespace cashier
