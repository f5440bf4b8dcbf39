/*
 * Sends each request along one path: `get` and `mutate` gather the headers that vary by call,
 * `send` builds the URL, and the static coroutine `exchange` adds the fixed headers, awaits the
 * transport, reads the answer and logs it. `exchange` works on a shared `State`, which a running
 * request keeps alive. The employee id stays in the client and is copied into the headers before
 * `exchange` starts, so a later change leaves requests already made as they were. Answers below
 * 500 are returned, and one that reports a closed shift is also announced on the stream.
 */
#include "cashier/core/network/api_client.h"

#include <memory>
#include <optional>
#include <string_view>

#include <QString>
#include <QUrl>
#include <nlohmann/json_fwd.hpp>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/shared_future.h"
#include "cashier/core/async/thread_pool_task.h"
#include "cashier/core/network/network_transport.h"
#include "cashier/core/providers/stream_controller.h"
#include "cashier/core/utils/app_version.h"
#include "core/utils/json_text.h"
#include "core/utils/logger.h"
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
  // Must stay declared after `config`: members are initialised in declaration order, and this one
  // is computed from the `config` member because `c` has been moved from by then.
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

// Bodies this large (a whole menu) are decoded off the UI thread before the
// answer is handed on; a smaller one is decoded only when it is read as a tree.
constexpr size_t kDecodeOffThreadFrom = 256 * 1024;
constexpr size_t kLoggedBodyCharacters = 300;

QCoro::Task<std::shared_ptr<const json>> decodeOffThread(std::shared_ptr<const std::string> body) {
  // Made before it is awaited: g++ 12 destroys a lambda passed into a call
  // inside `co_await` twice, and with it this body's last reference.
  auto decoding =
      onThreadPool<std::shared_ptr<const json>>([body] { return ApiResponse::decodeBody(*body); });
  co_return co_await std::move(decoding);
}

// Joins with exactly one slash when `path` starts with one or none: "base/" and "orders" with the
// pair q, "a b" give "base/orders?q=a%20b". Only query names and values are encoded here; `path`
// goes in as it is, so its segments must be encoded already.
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
  // The round trip through QString replaces invalid bytes, so the loop below steps over valid
  // UTF-8 only.
  std::string text =
      QString::fromUtf8(body.data(), static_cast<qsizetype>(body.size())).toStdString();
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  const std::string_view trimmed = core::trimText(text);
  size_t pos = 0;
  size_t characters = 0;
  // Counts characters while `pos` moves in bytes, so the cut never splits a character: 301
  // two-byte letters stop at byte 600 of 602 and get the "…".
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

}  // namespace

RequestBody::RequestBody(const nlohmann::json& value) : m_text(core::dumpJson(value)) {}
RequestBody::RequestBody(const nlohmann::ordered_json& value) : m_text(core::dumpJson(value)) {}

// The text is stored without being parsed, so the caller must pass valid JSON.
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
  return send("GET", std::move(path), query, std::move(headers), std::nullopt, false);
}

QCoro::Task<ApiResponse> ApiClient::mutate(std::string method, std::string path, RequestBody data,
                                           MutateOptions options) {
  HttpHeaders headers;
  headers.set("Idempotency-Key",
              options.idempotencyKey ? *options.idempotencyKey : core::newUuidV4());
  if (m_employeeId) headers.set("X-Employee-Id", *m_employeeId);
  if (options.ifMatchVersion) headers.set("If-Match", std::to_string(*options.ifMatchVersion));
  // Set after the headers above, so an entry of the same name takes their place, the idempotency
  // key included.
  for (const auto& [name, value] : options.extraHeaders.entries()) headers.set(name, value);
  return send(std::move(method), std::move(path), {}, std::move(headers), data.text(),
              options.carriesSecret);
}

QCoro::Task<ApiResponse> ApiClient::send(std::string method, std::string path,
                                         const QueryParameters& query, HttpHeaders headers,
                                         std::optional<std::string> body, bool secret) {
  TransportRequest request{std::move(method), joinUrl(m_state->apiBase, path, query),
                           std::move(headers), std::move(body), ApiTimeouts{}};
  // `path` is moved only now, after `joinUrl` has read it; `exchange` wants it without base or
  // query for its log lines.
  return exchange(m_state, std::move(request), std::move(path), secret);
}

// Touches the shared state only: the client may be dropped while it waits.
QCoro::Task<ApiResponse> ApiClient::exchange(std::shared_ptr<State> state, TransportRequest request,
                                             std::string path, bool secret) {
  // A caller's own Content-Type from the extra headers is kept, and a request without a body gets
  // none.
  if (request.body && !request.headers.contains("Content-Type")) {
    request.headers.set("Content-Type", "application/json");
  }
  request.headers.set("X-App-Type", "CASHIER");
  const QString version = co_await state->version.get();
  if (!version.isEmpty()) request.headers.set("X-App-Version", version.toStdString());
  request.headers.set("X-Device-Id", state->config.cashierDeviceId);
  request.headers.set("X-Branch-Id", state->config.branchId);
  if (log().isLoggable(core::LogLevel::fine)) log().fine("→ " + request.method + " " + path);

  // Copied because `request` is moved into the transport below, while the log still needs the
  // method afterwards.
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
    // The transport's own exception goes on unchanged, so `apiCall` can still tell a
    // TransportError from anything else.
    std::rethrow_exception(failed);
  }

  // The 0 only stands in for a missing status; the check further down looks at `reply->statusCode`
  // itself, so such an answer is raised and never returned.
  const int status = reply->statusCode.value_or(0);
  std::optional<ApiResponse> received;
  std::optional<std::string> refused;
  try {
    // The size is in bytes: a body of 262143 is handled here, one of 262144 goes to the thread
    // pool.
    if (reply->body.size() < kDecodeOffThreadFrom) {
      received.emplace(status, std::move(reply->headers), std::move(reply->body));
    } else {
      auto text = std::make_shared<std::string>(std::move(reply->body));
      auto decoding = decodeOffThread(text);  // not inside `co_await`, as above
      auto data = co_await std::move(decoding);
      // `text` may be moved from only here, after the await: until then the worker is reading the
      // same string.
      received.emplace(status, std::move(reply->headers), std::move(*text), std::move(data));
    }
  } catch (const AnswerTooDeep& e) {
    refused = e.what();
  }
  if (refused) {
    logError(method, path, *refused, nullptr);
    // Raised without an answer attached, since none could be built.
    throw TransportError(TransportError::Kind::badResponse, *refused);
  }
  ApiResponse answer = std::move(*received);
  if (!reply->statusCode || answer.statusCode() >= 500) {
    const std::string outcome =
        reply->statusCode ? std::to_string(answer.statusCode()) : "answer without a status";
    // A server may echo what it was sent: the answer to a secret stays out of the log.
    logError(method, path, outcome, secret ? nullptr : &answer.body());
    // A 503 is logged as "503" and raised as "HTTP 503"; an answer without a status has the same
    // wording in both places. The log line comes first because `answer` is moved into the
    // exception.
    const std::string message = reply->statusCode ? "HTTP " + outcome : outcome;
    throw TransportError(TransportError::Kind::badResponse, message, std::move(answer));
  }
  if (log().isLoggable(core::LogLevel::fine)) {
    log().fine("← " + std::to_string(answer.statusCode()) + " " + path);
  }
  // The signal is an extra: the 409 itself still goes back to the caller, who maps it like any
  // other status.
  if (isShiftClosed(answer)) state->shiftClosed.add(Unit{});
  co_return answer;
}

}  // namespace cashier
