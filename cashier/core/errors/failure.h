#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "core/utils/date_time.h"

namespace cashier {

/// What a remote call gave instead of its result. Callers tell the kinds apart
/// by type (`dynamic_cast`, `Result::failureAs`). A failure is also an
/// exception, so that code which must throw (a provider's builder) throws it.
///
/// The text form is the kind's name with the message in parentheses:
/// "NetworkFailure(Network error)".
class Failure : public std::exception {
 public:
  [[nodiscard]] const std::string& message() const { return m_message; }
  /// The transport error of a NetworkFailure, the thrown error of an
  /// UnknownFailure; null for the others.
  [[nodiscard]] const std::exception_ptr& cause() const { return m_cause; }
  /// The class name: "NetworkFailure", "ConflictFailure", ...
  [[nodiscard]] std::string_view kind() const { return m_kind; }
  [[nodiscard]] const std::string& toString() const { return m_text; }
  [[nodiscard]] const char* what() const noexcept override { return m_text.c_str(); }
  /// Throws a copy of this failure as its own kind, for a builder that must
  /// throw the failure of a result it got.
  [[noreturn]] virtual void raise() const = 0;

 protected:
  Failure(std::string_view kind, std::string message, std::exception_ptr cause = nullptr);

 private:
  std::string_view m_kind;
  std::string m_message;
  std::exception_ptr m_cause;
  std::string m_text;
};

/// No connection, a time-out, or an answer of status 500 or more.
class NetworkFailure final : public Failure {
 public:
  [[noreturn]] void raise() const override { throw *this; }
  explicit NetworkFailure(std::string message = "Network error", std::exception_ptr cause = nullptr)
      : Failure("NetworkFailure", std::move(message), std::move(cause)) {}
};

/// Status 401 or 403.
class AuthFailure final : public Failure {
 public:
  [[noreturn]] void raise() const override { throw *this; }
  explicit AuthFailure(std::string message) : Failure("AuthFailure", std::move(message)) {}
};

/// Status 409: a business rule of the server refused the change.
class ConflictFailure final : public Failure {
 public:
  [[noreturn]] void raise() const override { throw *this; }
  explicit ConflictFailure(std::string message, std::optional<std::string> code = std::nullopt,
                           std::optional<std::string> productId = std::nullopt,
                           std::optional<double> available = std::nullopt)
      : Failure("ConflictFailure", std::move(message)),
        m_code(std::move(code)),
        m_productId(std::move(productId)),
        m_available(available) {}
  /// "shift_closed", "order_frozen", "order_below_paid", ...
  [[nodiscard]] const std::optional<std::string>& code() const { return m_code; }
  /// The product of a stock conflict and the stock still available.
  [[nodiscard]] const std::optional<std::string>& productId() const { return m_productId; }
  [[nodiscard]] const std::optional<double>& available() const { return m_available; }

 private:
  std::optional<std::string> m_code;
  std::optional<std::string> m_productId;
  std::optional<double> m_available;
};

/// Status 412: the version sent in If-Match was stale.
class VersionConflictFailure final : public Failure {
 public:
  [[noreturn]] void raise() const override { throw *this; }
  explicit VersionConflictFailure(std::string message,
                                  std::optional<int64_t> currentVersion = std::nullopt)
      : Failure("VersionConflictFailure", std::move(message)), m_currentVersion(currentVersion) {}
  [[nodiscard]] const std::optional<int64_t>& currentVersion() const { return m_currentVersion; }

 private:
  std::optional<int64_t> m_currentVersion;
};

/// Status 423: another device holds the record's lock.
class LockedFailure final : public Failure {
 public:
  [[noreturn]] void raise() const override { throw *this; }
  explicit LockedFailure(std::string message, std::optional<std::string> heldBy = std::nullopt,
                         std::optional<std::string> heldByEmployeeName = std::nullopt,
                         std::optional<core::DateTime> expiresAt = std::nullopt)
      : Failure("LockedFailure", std::move(message)),
        m_heldBy(std::move(heldBy)),
        m_heldByEmployeeName(std::move(heldByEmployeeName)),
        m_expiresAt(expiresAt) {}
  [[nodiscard]] const std::optional<std::string>& heldBy() const { return m_heldBy; }
  [[nodiscard]] const std::optional<std::string>& heldByEmployeeName() const {
    return m_heldByEmployeeName;
  }
  [[nodiscard]] const std::optional<core::DateTime>& expiresAt() const { return m_expiresAt; }

 private:
  std::optional<std::string> m_heldBy;
  std::optional<std::string> m_heldByEmployeeName;
  std::optional<core::DateTime> m_expiresAt;
};

/// Status 429.
class RateLimitFailure final : public Failure {
 public:
  [[noreturn]] void raise() const override { throw *this; }
  explicit RateLimitFailure(std::string message,
                            std::optional<std::chrono::seconds> retryAfter = std::nullopt)
      : Failure("RateLimitFailure", std::move(message)), m_retryAfter(retryAfter) {}
  [[nodiscard]] const std::optional<std::chrono::seconds>& retryAfter() const {
    return m_retryAfter;
  }

 private:
  std::optional<std::chrono::seconds> m_retryAfter;
};

/// Any other refusal: another status, or a local rule (status 0).
class ApiFailure final : public Failure {
 public:
  [[noreturn]] void raise() const override { throw *this; }
  explicit ApiFailure(std::string message, int statusCode = 0,
                      std::optional<std::string> code = std::nullopt)
      : Failure("ApiFailure", std::move(message)),
        m_statusCode(statusCode),
        m_code(std::move(code)) {}
  [[nodiscard]] int statusCode() const { return m_statusCode; }
  [[nodiscard]] const std::optional<std::string>& code() const { return m_code; }

 private:
  int m_statusCode;
  std::optional<std::string> m_code;
};

/// Any other error while calling the server or reading its answer.
class UnknownFailure final : public Failure {
 public:
  [[noreturn]] void raise() const override { throw *this; }
  UnknownFailure(std::string message, std::exception_ptr cause)
      : Failure("UnknownFailure", std::move(message), std::move(cause)) {}
};

}  // namespace cashier
