#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <QCoro/QCoroTask>
#include <nlohmann/json_fwd.hpp>

#include "core/records/record.h"
#include "core/utils/date_time.h"

namespace cashier {

/// One change that could not reach the server, kept to be sent again exactly
/// as it was, with the idempotency key of its first sending, to the same
/// server and in the name of the same employee.
struct OutboxEntry {
  std::string id;  // a UUID v4 made with the entry
  std::string method;
  std::string path;  // under the REST base URL
  std::optional<std::string> bodyJson;
  std::optional<core::TextMap> headers;  // extra request headers ("If-Match")
  std::string idempotencyKey;
  core::DateTime createdAt;
  int64_t retryCount = 0;
  std::optional<std::string> lastError;
  std::string summary;  // for the log
  /// The device id of the server the change was made for: it is replayed
  /// there only. None in entries stored before entries carried it.
  std::optional<std::string> serverDeviceId;
  /// Who made the change; the replay is sent in their name.
  std::optional<std::string> employeeId;

  static constexpr std::string_view kTypeName = "OutboxEntry";
  static constexpr auto fields() {
    using S = OutboxEntry;
    namespace r = core::record;
    return core::record::FieldList{
        r::required("id", &S::id),
        r::required("method", &S::method),
        r::required("path", &S::path),
        r::field("bodyJson", &S::bodyJson),
        r::field("headers", &S::headers),
        r::required("idempotencyKey", &S::idempotencyKey),
        r::required("createdAt", &S::createdAt),
        r::field("retryCount", &S::retryCount),
        r::field("lastError", &S::lastError),
        r::required("summary", &S::summary),
        r::field("serverDeviceId", &S::serverDeviceId),
        r::field("employeeId", &S::employeeId),
    };
  }
  bool operator==(const OutboxEntry&) const = default;

  /// Throws core::RecordReadError for an object that is not an entry.
  static OutboxEntry fromJson(const nlohmann::ordered_json& j);
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  /// The compact text of `toJson()`.
  [[nodiscard]] std::string toJsonText() const;
  [[nodiscard]] OutboxEntry copyWith(std::optional<std::string> newLastError,
                                     int64_t newRetryCount) const;

  /// The JSON array of the entries, in queue order.
  static std::string encodeList(const std::vector<OutboxEntry>& entries);

  struct Decoded {
    std::vector<OutboxEntry> entries;
    /// Texts that hold no entry, exactly as stored: each element that is not
    /// an entry, or the whole text when it is no JSON array.
    std::vector<std::string> unreadable;
  };
  /// Reads a stored queue, keeping every entry it can read in order.
  static Decoded decodeList(std::string_view text);
};

/// Hands an entry to the outbox; completes once the file holds it and fails
/// otherwise.
using OutboxEnqueue = std::function<QCoro::Task<>(OutboxEntry)>;

}  // namespace cashier
