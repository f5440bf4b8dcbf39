#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include <QCoro/QCoroTask>

#include "cashier/core/network/api_response.h"
#include "cashier/core/network/http_headers.h"

namespace cashier {

/// How long each phase of an exchange may take, each counted from the start
/// of its phase whatever arrives meanwhile: a server that trickles its answer
/// byte by byte still ends within the receive limit.
struct ApiTimeouts {
  std::chrono::milliseconds connect{std::chrono::seconds(10)};
  std::chrono::milliseconds send{std::chrono::seconds(15)};
  std::chrono::milliseconds receive{std::chrono::seconds(30)};
  /// The longest pause between bytes of the answer, for a long download with
  /// a generous receive limit; none when zero.
  std::chrono::milliseconds idle{0};
};

/// The largest body of an answer a request takes unless it says otherwise.
inline constexpr int64_t kMaxAnswerBytes = int64_t{32} << 20;

struct TransportRequest {
  std::string method;  // "GET", "POST", ...
  std::string url;     // absolute and encoded, query included
  HttpHeaders headers;
  std::optional<std::string> body;
  ApiTimeouts timeouts;
  /// Told of the bytes of the answer's body as they arrive (the total is -1
  /// while unknown), for downloads that show their progress.
  std::function<void(int64_t received, int64_t total)> onDownloadProgress{};
  /// A longer answer is refused as it arrives.
  int64_t maxBodyBytes = kMaxAnswerBytes;
};

struct TransportReply {
  std::optional<int> statusCode;  // none when the answer had no status
  HttpHeaders headers;
  std::string body;
};

/// A request that got no usable answer: no connection, a time-out, a broken
/// answer, or (raised by the API client) a status of 500 or more.
class TransportError : public std::runtime_error {
 public:
  enum class Kind { connection, connectTimeout, sendTimeout, receiveTimeout, badResponse };

  TransportError(Kind kind, const std::string& message,
                 std::optional<ApiResponse> response = std::nullopt)
      : std::runtime_error(message), m_kind(kind), m_response(std::move(response)) {}

  [[nodiscard]] Kind kind() const { return m_kind; }
  /// The answer, when there was one (a status of 500 or more).
  [[nodiscard]] const std::optional<ApiResponse>& response() const { return m_response; }

 private:
  Kind m_kind;
  std::optional<ApiResponse> m_response;
};

/// Carries a request to the server and brings back its answer, whatever the
/// status; raises TransportError when there is none. The till's transport
/// speaks HTTP; demo mode answers in memory.
class ApiTransport {
 public:
  virtual ~ApiTransport() = default;
  virtual QCoro::Task<TransportReply> send(TransportRequest request) = 0;
};

}  // namespace cashier
