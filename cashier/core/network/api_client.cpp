#include "cashier/core/network/api_client.h"

#include <memory>
#include <string_view>

#include <QString>
#include <QUrl>
#include <nlohmann/json.hpp>

#include "cashier/app/app_version.h"
#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/shared_future.h"
#include "cashier/core/async/thread_pool_task.h"
#include "cashier/core/network/network_transport.h"
#include "cashier/core/providers/stream_controller.h"
#include "core/records/lenient_json.h"
#include "core/utils/json_text.h"
#include "core/utils/logger.h"
#include "core/utils/real_text.h"
#include "core/utils/text.h"
#include "core/utils/uuid.h"

namespace cashier {

struct ApiClient::State {
  State(ConnectionConfig c, std::shared_ptr<ApiTransport> t)
      : config(std::move(c)),
        apiBase(config.apiBase()),
        transport(std::move(t)),
        version(currentAppVersion()) {}

  ConnectionConfig config;
  std::string apiBase;
  std::shared_ptr<ApiTransport> transport;
  SharedFuture<QString> version;
  StreamController<Unit> shiftClosed;
};

namespace {

using nlohmann::json;

const core::Logger& log() {
  static const core::Logger& logger = core::Logger::get("cashier.api");
  return logger;
}

// Bodies this large (a whole menu) are decoded off the UI thread.
constexpr size_t kDecodeOffThreadFrom = 256 * 1024;
constexpr size_t kLoggedBodyCharacters = 300;

QCoro::Task<std::shared_ptr<const json>> decodeBody(std::shared_ptr<const std::string> body) {
  if (body->size() < kDecodeOffThreadFrom) co_return ApiResponse::decodeBody(*body);
  // Made before it is awaited: g++ 12 destroys a lambda passed into a call
  // inside `co_await` twice, and with it this body's last reference.
  auto decoding =
      onThreadPool<std::shared_ptr<const json>>([body] { return ApiResponse::decodeBody(*body); });
  co_return co_await std::move(decoding);
}

std::string joinUrl(std::string_view base, std::string_view path, const QueryParameters& query) {
  std::string url(base);
  while (!url.empty() && url.back() == '/') url.pop_back();
  if (!path.empty() && path.front() != '/') url += '/';
  url += path;
  char separator = '?';
  for (const auto& [name, value] : query) {
    url += separator;
    url += QUrl::toPercentEncoding(QString::fromStdString(name)).toStdString();
    url += '=';
    url += QUrl::toPercentEncoding(QString::fromStdString(value)).toStdString();
    separator = '&';
  }
  return url;
}

// A body for the log: valid UTF-8 on one line, trimmed, at most 300
// characters followed by "…"; empty when nothing is left.
std::string _safeBody(const std::string& body) {
  std::string text =
      QString::fromUtf8(body.data(), static_cast<qsizetype>(body.size())).toStdString();
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  const std::string_view trimmed = core::trimText(text);
  size_t pos = 0;
  size_t characters = 0;
  while (pos < trimmed.size() && characters < kLoggedBodyCharacters) {
    core::decodeUtf8(trimmed, pos);
    ++characters;
  }
  std::string out(trimmed.substr(0, pos));
  if (pos < trimmed.size()) out += "…";
  return out;
}

void logError(const std::string& method, const std::string& path, const std::string& outcome,
              const std::string* body) {
  std::string line = "✗ " + method + " " + path + ": " + outcome;
  if (body != nullptr) {
    if (const std::string shown = _safeBody(*body); !shown.empty()) line += " | " + shown;
  }
  log().warning(line);
}

// A JSON value as text, the way the server's values are shown to people.
std::string asText(const json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_float()) return core::realText(v.get<double>());
  if (v.is_number_unsigned()) return std::to_string(v.get<uint64_t>());
  if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  return core::dumpJson(v);
}

// A key of the body, or, when the body has none, of its "extensions" object.
const json* fieldOf(const json& body, std::string_view key) {
  if (const json* v = core::lenient::present(body, key)) return v;
  const json* extensions = core::lenient::present(body, "extensions");
  if (extensions == nullptr || !extensions->is_object()) return nullptr;
  return core::lenient::present(*extensions, key);
}

std::optional<std::string> textOf(const json* v) {
  if (v == nullptr) return std::nullopt;
  return asText(*v);
}

}  // namespace

RequestBody::RequestBody(const nlohmann::json& value) : m_text(core::dumpJson(value)) {}
RequestBody::RequestBody(const nlohmann::ordered_json& value) : m_text(core::dumpJson(value)) {}

RequestBody RequestBody::jsonText(std::string text) {
  RequestBody body;
  body.m_text = std::move(text);
  return body;
}

ApiClient::ApiClient(ConnectionConfig config, std::shared_ptr<TimerFactory> timers,
                     std::shared_ptr<ApiTransport> adapter)
    : m_state(std::make_shared<State>(
          std::move(config),
          adapter ? std::move(adapter) : std::make_shared<NetworkTransport>(std::move(timers)))) {}

ApiClient::~ApiClient() {
  // Listeners hear the end now; answers still in flight signal nobody.
  m_state->shiftClosed.close();
}

const ConnectionConfig& ApiClient::config() const {
  return m_state->config;
}

Stream<Unit> ApiClient::shiftClosedSignals() const {
  return m_state->shiftClosed.stream();
}

QCoro::Task<ApiResponse> ApiClient::get(std::string path, QueryParameters query) {
  HttpHeaders headers;
  if (m_employeeId) headers.set("X-Employee-Id", *m_employeeId);
  return send("GET", std::move(path), query, std::move(headers), std::nullopt);
}

QCoro::Task<ApiResponse> ApiClient::mutate(std::string method, std::string path, RequestBody data,
                                           MutateOptions options) {
  HttpHeaders headers;
  headers.set("Idempotency-Key",
              options.idempotencyKey ? *options.idempotencyKey : core::newUuidV4());
  if (m_employeeId) headers.set("X-Employee-Id", *m_employeeId);
  if (options.ifMatchVersion) headers.set("If-Match", std::to_string(*options.ifMatchVersion));
  for (const auto& [name, value] : options.extraHeaders.entries()) headers.set(name, value);
  return send(std::move(method), std::move(path), {}, std::move(headers), data.text());
}

QCoro::Task<ApiResponse> ApiClient::send(std::string method, std::string path,
                                         const QueryParameters& query, HttpHeaders headers,
                                         std::optional<std::string> body) {
  TransportRequest request{std::move(method), joinUrl(m_state->apiBase, path, query),
                           std::move(headers), std::move(body), ApiTimeouts{}};
  return exchange(m_state, std::move(request), std::move(path));
}

// Touches the shared state only: the client may be dropped while it waits.
QCoro::Task<ApiResponse> ApiClient::exchange(std::shared_ptr<State> state, TransportRequest request,
                                             std::string path) {
  if (request.body && !request.headers.contains("Content-Type")) {
    request.headers.set("Content-Type", "application/json");
  }
  request.headers.set("X-App-Type", "CASHIER");
  const QString version = co_await state->version.get();
  if (!version.isEmpty()) request.headers.set("X-App-Version", version.toStdString());
  request.headers.set("X-Device-Id", state->config.cashierDeviceId);
  request.headers.set("X-Branch-Id", state->config.branchId);
  if (log().isLoggable(core::LogLevel::fine)) log().fine("→ " + request.method + " " + path);

  const std::string method = request.method;
  std::optional<TransportReply> reply;
  std::exception_ptr failed;
  try {
    reply = co_await state->transport->send(std::move(request));
  } catch (...) {
    failed = std::current_exception();
  }
  if (failed) {
    logError(method, path, describeError(failed), nullptr);
    std::rethrow_exception(failed);
  }

  auto text = std::make_shared<std::string>(std::move(reply->body));
  auto decoding = decodeBody(text);  // not inside `co_await`, as above
  auto data = co_await std::move(decoding);
  ApiResponse answer(reply->statusCode.value_or(0), std::move(reply->headers), std::move(*text),
                     std::move(data));
  if (!reply->statusCode || answer.statusCode() >= 500) {
    const std::string outcome =
        reply->statusCode ? std::to_string(answer.statusCode()) : "answer without a status";
    logError(method, path, outcome, &answer.body());
    const std::string message = reply->statusCode ? "HTTP " + outcome : outcome;
    throw TransportError(TransportError::Kind::badResponse, message, std::move(answer));
  }
  if (log().isLoggable(core::LogLevel::fine)) {
    log().fine("← " + std::to_string(answer.statusCode()) + " " + path);
  }
  if (isShiftClosed(answer)) state->shiftClosed.add(Unit{});
  co_return answer;
}

std::shared_ptr<const Failure> ApiClient::failureFromResponse(const ApiResponse& answer) {
  const int status = answer.statusCode();
  const json& body = answer.data();
  const bool isObject = body.is_object();
  std::string message = "HTTP " + std::to_string(status);
  std::optional<std::string> code;
  if (isObject) {
    for (const char* key : {"detail", "title", "message"}) {
      if (const json* v = core::lenient::present(body, key)) {
        message = asText(*v);
        break;
      }
    }
    code = textOf(core::lenient::present(body, "code"));
  }
  const auto field = [&](std::string_view key) -> const json* {
    return isObject ? fieldOf(body, key) : nullptr;
  };

  switch (status) {
    case 401:
    case 403:
      return std::make_shared<AuthFailure>(std::move(message));
    case 409: {
      std::optional<double> available;
      if (const json* v = field("available"); v != nullptr && v->is_number()) {
        available = v->get<double>();
      }
      return std::make_shared<ConflictFailure>(std::move(message), textOf(field("code")),
                                               textOf(field("productId")), available);
    }
    case 412: {
      std::optional<int64_t> version;
      if (const json* v = field("currentVersion"); v != nullptr && v->is_number()) {
        try {
          version = core::record::readWholeNumber(*v);
        } catch (const core::RecordReadError&) {
          // Beyond 64 bits: no version rather than a wrong one.
        }
      }
      return std::make_shared<VersionConflictFailure>(std::move(message), version);
    }
    case 423: {
      std::optional<core::DateTime> expiresAt;
      if (const json* v = field("expiresAt"); v != nullptr && v->is_string()) {
        expiresAt = core::DateTime::tryParse(v->get<std::string>());
      }
      return std::make_shared<LockedFailure>(std::move(message), textOf(field("heldBy")),
                                             textOf(field("heldByEmployeeName")), expiresAt);
    }
    case 429: {
      std::optional<std::chrono::seconds> retryAfter;
      if (const auto header = answer.headers().value("Retry-After")) {
        // A negative wait or a date means nothing usable.
        if (const auto seconds = core::parseInteger(*header); seconds && *seconds >= 0) {
          retryAfter = std::chrono::seconds(*seconds);
        }
      }
      return std::make_shared<RateLimitFailure>(std::move(message), retryAfter);
    }
    default:
      return std::make_shared<ApiFailure>(std::move(message), status, std::move(code));
  }
}

NetworkFailure ApiClient::failureFromException(const TransportError& error) {
  const std::string_view message = error.what();
  return NetworkFailure(message.empty() ? "Network error" : std::string(message),
                        std::make_exception_ptr(error));
}

bool ApiClient::isShiftClosed(const ApiResponse& answer) {
  if (answer.statusCode() != 409 || !answer.data().is_object()) return false;
  const json* code = fieldOf(answer.data(), "code");
  return code != nullptr && code->is_string() && code->get<std::string>() == "shift_closed";
}

}  // namespace cashier
