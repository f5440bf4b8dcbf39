/*
 * Builds envelopes for sending and turns received text back into them. Outgoing ones start in
 * `event` and leave through `encode`; incoming text goes through `decode`, which parses it and
 * hands the tree to `fromJson`. Both directions go by the field list in the header, so a field
 * added there needs no code here. JSON library errors from parsing become RecordReadError, the one
 * type `tryDecode` turns into an empty result.
 */
#include "core/ws/ws_message.h"

#include "core/records/record_error.h"
#include "core/records/record_json_text.h"
#include "core/utils/json_parse.h"
#include "core/utils/logger.h"
#include "core/utils/text.h"

namespace core {
namespace {

constexpr size_t kFrameExcerptBytes = 512;

using Json = nlohmann::ordered_json;

}  // namespace

WsPayload makeWsPayload(nlohmann::ordered_json object) {
  return std::make_shared<const nlohmann::ordered_json>(std::move(object));
}

WsMessage WsMessage::event(WsEventType eventType, WsPayload payload,
                           std::optional<std::string> targetDeviceId) {
  WsMessage m;
  m.type = std::string(wireText(eventType));
  m.payload = std::move(payload);
  m.targetDeviceId = std::move(targetDeviceId);
  return m;
}

WsMessage WsMessage::subscribe(std::span<const std::string_view> types) {
  // Starts as an array, not null, so an empty span still sends "types": [].
  Json list = Json::array();
  for (const auto type : types) list.push_back(type);
  return event(WsEventType::subscribe, makeWsPayload({{"types", std::move(list)}}));
}

Json WsMessage::toJson() const {
  return record::writeRecord(*this);
}

std::string WsMessage::encode() const {
  return record::writeRecordText(*this);
}

WsMessage WsMessage::fromJson(const Json& object) {
  return record::readRecord<WsMessage>(object);
}

WsMessage WsMessage::decode(std::string_view text) {
  Json parsed;
  try {
    parsed = parseOrderedJson(text);
  } catch (const Json::parse_error& e) {
    // Parse errors derive from Json::exception, so this handler has to stand before the general
    // one. The depth limit has its own id and is reported as a limit instead of a position.
    if (e.id == kJsonTooDeepErrorId) {
      throw RecordReadError("not valid JSON (nested deeper than " + std::to_string(kMaxJsonDepth) +
                            " levels)");
    }
    // The parser's own message quotes the text it last read, which may be most
    // of the frame; say only where it failed.
    throw RecordReadError("not valid JSON (at byte " + std::to_string(e.byte) + ")");
  } catch (const Json::exception&) {
    throw RecordReadError("not valid JSON");
  }
  return fromJson(parsed);
}

std::optional<WsMessage> WsMessage::tryDecode(std::string_view text) {
  try {
    return decode(text);
  } catch (const RecordReadError& e) {
    Logger::get("cashier.ws")
        .warning("Dropped a frame that failed to decode: " + frameExcerpt(text), e.describe());
    return std::nullopt;
  }
}

std::string WsMessage::frameExcerpt(std::string_view text) {
  std::string out(utf8Prefix(text, kFrameExcerptBytes));
  // A 600-byte ASCII frame gives its first 512 bytes, then "..." and " (600 bytes)"; a frame of
  // 512 bytes or fewer gets no dots.
  if (out.size() < text.size()) out += "...";
  out += " (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace core
