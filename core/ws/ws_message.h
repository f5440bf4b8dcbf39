#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/records/record.h"
#include "core/ws/ws_event_type.h"

namespace core {

/// An envelope's payload: a JSON object with its keys in their own order,
/// shared read-only so that copies of an envelope stay cheap.
using WsPayload = SharedJsonObject;

/// Shares `object` as a payload.
[[nodiscard]] WsPayload makeWsPayload(nlohmann::ordered_json object);

/// One frame of the till's WebSocket connection: a type text, an optional
/// payload object, and optional request id, log sequence number and target
/// device. Frames the till sends never carry a request id or a sequence number.
struct WsMessage {
  std::string type;
  WsPayload payload;  // none when null
  std::optional<std::string> requestId;
  std::optional<int64_t> lsn;
  std::optional<std::string> targetDeviceId;

  static constexpr std::string_view kTypeName = "WsMessage";
  static constexpr auto kWritePolicy = record::WritePolicy::leaveOutNone;
  static constexpr auto fields() {
    using S = WsMessage;
    return core::record::FieldList{
        record::required("type", &S::type),
        record::field("payload", &S::payload),
        record::field("requestId", &S::requestId),
        record::field("lsn", &S::lsn),
        record::field("targetDeviceId", &S::targetDeviceId),
    };
  }

  /// An envelope of `eventType` for sending.
  [[nodiscard]] static WsMessage event(WsEventType eventType, WsPayload payload = nullptr,
                                       std::optional<std::string> targetDeviceId = std::nullopt);

  /// The subscribe envelope for these event types, under the payload's "types".
  [[nodiscard]] static WsMessage subscribe(std::span<const std::string_view> types);

  /// "type" always, then "payload", "requestId", "lsn" and "targetDeviceId",
  /// each only when set (never as null).
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  /// The compact JSON text of `toJson()`, as sent in one text frame.
  [[nodiscard]] std::string encode() const;

  /// Throws RecordReadError when "type" is no text, or "payload", "requestId",
  /// "lsn" or "targetDeviceId" is present with the wrong JSON type, or "lsn"
  /// does not fit a 64-bit whole number. Any type text is accepted.
  [[nodiscard]] static WsMessage fromJson(const nlohmann::ordered_json& object);
  /// Reads one received text frame; throws RecordReadError when it is not a
  /// JSON object or `fromJson` fails. The error never quotes the frame.
  [[nodiscard]] static WsMessage decode(std::string_view text);
  /// `decode`, or none after logging the failure with a bounded excerpt of the
  /// frame (frames carry customer names and phones).
  [[nodiscard]] static std::optional<WsMessage> tryDecode(std::string_view text);

  /// At most the first 512 bytes of a frame, cut at a character boundary,
  /// and the frame's length: what a log may show of a received frame.
  [[nodiscard]] static std::string frameExcerpt(std::string_view text);
};

}  // namespace core
