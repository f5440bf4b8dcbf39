#pragma once

// The print job that every printout of the till travels as, and the one
// result each job ends with.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/enums/wire_enum.h"
#include "core/records/record.h"
#include "core/utils/date_time.h"

namespace printing {

/// What a job prints; the names are the wire texts.
enum class PrintJobType { receipt, preReceipt, kitchenTicket, report, custom };

/// How a job ended; the name is the "status" of the result JSON.
enum class PrintJobOutcome { completed, failed, stale };

}  // namespace printing

namespace core {

template <>
struct EnumTraits<printing::PrintJobType> {
  static constexpr std::string_view kTypeName = "PrintJobType";
  static constexpr std::array<std::string_view, 5> kNames{"receipt", "preReceipt", "kitchenTicket",
                                                          "report", "custom"};
  static constexpr auto kWire = kNames;
};

template <>
struct EnumTraits<printing::PrintJobOutcome> {
  static constexpr std::string_view kTypeName = "PrintJobOutcome";
  static constexpr std::array<std::string_view, 3> kNames{"completed", "failed", "stale"};
  static constexpr auto kWire = kNames;
};

}  // namespace core

namespace printing {

/// A payload shared read-only, so that copies of a job stay cheap.
[[nodiscard]] core::SharedJsonObject sharePayload(nlohmann::ordered_json object);

/// One printout: its layout data (`payload`, a JSON object) and where it goes.
/// Jobs are immutable; `copyWith` gives a changed copy.
struct PrintJob {
  std::string id;
  PrintJobType type = PrintJobType::receipt;
  /// A JSON object; none reads as the empty object.
  core::SharedJsonObject payload;
  /// Keys printed ahead of the payload's own (the shop's header), one object
  /// shared by many jobs so that sending one stays cheap; the printer merges
  /// it in with `withHeaderMerged`. None for no header.
  core::SharedJsonObject header;
  std::optional<std::string> targetPrinterId;
  std::optional<std::string> stationId;
  std::string requestedBy;
  bool openCashDrawer = false;

  /// The payload, or an empty object when the job holds none; without the
  /// header, which `withHeaderMerged` adds.
  [[nodiscard]] const nlohmann::ordered_json& payloadJson() const;

  /// The same job with another payload. The station id is kept too: a kitchen
  /// ticket given its station's name must still name the station it was for.
  /// The header stays, still ahead of the new payload.
  [[nodiscard]] PrintJob copyWith(nlohmann::ordered_json newPayload) const;

  /// The job as it prints: a payload of the header's keys followed by the
  /// payload's own, the payload's value winning on a key both hold, and no
  /// header left. A job without a header comes back as it is.
  [[nodiscard]] PrintJob withHeaderMerged() const;

  /// "id", "type", "payload" (with the header merged), "targetPrinterId"
  /// (only when set), "requestedBy", "openCashDrawer" (only when true), in
  /// that order.
  [[nodiscard]] nlohmann::ordered_json toJson() const;
};

/// The one result of a job.
struct PrintJobResult {
  PrintJob job;
  std::optional<std::string> printerId;
  PrintJobOutcome outcome = PrintJobOutcome::completed;
  std::optional<std::string> error;
  int attempts = 0;
  core::DateTime finishedAt;

  /// "jobId", "printerId" (null when none), "status", "error" (only when set),
  /// "attempts", "finishedAt" (ISO-8601; a local time carries no zone).
  [[nodiscard]] nlohmann::ordered_json toJson() const;
};

}  // namespace printing
