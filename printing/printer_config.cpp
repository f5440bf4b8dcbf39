/*
 * Reads a printer from JSON and writes it back. The helpers at the top look a key up, treat an
 * absent one like null, and either return a typed value or throw std::invalid_argument naming the
 * key. PrinterConfig::fromJson takes the fields one after another and passes the transport object
 * on to PrinterTransportConfig, so with several wrong fields the first one met is the one
 * reported.
 */
#include "printing/printer_config.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "core/records/record_json.h"

namespace printing {
namespace {

using nlohmann::ordered_json;

// Callers go straight on to use the value as the expected kind, so this must not return. An absent
// host reads: printer "host" must be a text, not null.
[[noreturn]] void wrongKind(std::string_view key, const char* expected, const ordered_json& value) {
  throw std::invalid_argument("printer \"" + std::string(key) + "\" must be " + expected +
                              ", not " + value.type_name());
}

// Null for an absent key, as for one given as null.
const ordered_json& member(const ordered_json& object, std::string_view key) {
  // Static, because a reference to it may be returned. A member that is found refers into the
  // given object and lives no longer than that object.
  static const ordered_json kNull;
  const auto it = object.find(key);
  return it == object.end() ? kNull : *it;
}

std::string requiredText(const ordered_json& object, std::string_view key) {
  const ordered_json& value = member(object, key);
  if (!value.is_string()) wrongKind(key, "a text", value);
  return value.get<std::string>();
}

// Absent and null both mean "not set" and leave the default to the caller; a value of another kind
// is still an error and is not replaced by the default.
std::optional<std::string> optionalText(const ordered_json& object, std::string_view key) {
  const ordered_json& value = member(object, key);
  if (value.is_null()) return std::nullopt;
  if (!value.is_string()) wrongKind(key, "a text", value);
  return value.get<std::string>();
}

std::optional<int64_t> optionalWhole(const ordered_json& object, std::string_view key) {
  const ordered_json& value = member(object, key);
  if (value.is_null()) return std::nullopt;
  if (!value.is_number()) wrongKind(key, "a number", value);
  // A number that cannot be read surfaces as the same exception type as a wrong kind, with the key
  // put in front, so callers of fromJson need not know RecordReadError.
  try {
    return core::record::readWholeNumber(value);
  } catch (const core::RecordReadError& e) {
    throw std::invalid_argument("printer \"" + std::string(key) + "\": " + e.message());
  }
}

// The value as the error texts quote it: a text as it is, "null" for none.
std::string quoted(const ordered_json& value) {
  return core::record::jsonTextForm(value);
}

// The returned reference points into the caller's JSON, which must stay alive while the transport
// is read from it.
const ordered_json& requiredObject(const ordered_json& object, std::string_view key) {
  const ordered_json& value = member(object, key);
  if (!value.is_object()) wrongKind(key, "an object", value);
  return value;
}

}  // namespace

ordered_json TcpPrinterTransport::toJson() const {
  ordered_json j = ordered_json::object();
  j["type"] = "tcp";
  j["host"] = host;
  j["port"] = port;
  j["connectTimeoutMs"] = connectTimeout.count();
  return j;
}

ordered_json SystemPrinterTransport::toJson() const {
  ordered_json j = ordered_json::object();
  j["type"] = "system";
  j["queue"] = queue;
  return j;
}

ordered_json NoopPrinterTransport::toJson() const {
  ordered_json j = ordered_json::object();
  j["type"] = "noop";
  return j;
}

PrinterTransportConfig PrinterTransportConfig::fromJson(const ordered_json& json) {
  if (!json.is_object()) wrongKind("transport", "an object", json);
  const ordered_json& type = member(json, "type");
  // Comparing a JSON value of another kind with a text is simply false, so an absent or numeric
  // type runs through all the tests to the throw at the end.
  if (type == "tcp") {
    TcpPrinterTransport tcp;
    tcp.host = requiredText(json, "host");
    tcp.port = optionalWhole(json, "port").value_or(9100);
    tcp.connectTimeout =
        std::chrono::milliseconds(optionalWhole(json, "connectTimeoutMs").value_or(4000));
    return tcp;
  }
  if (type == "system" || type == "usb") {
    // The queue name may stand under either key, and "queue" wins when both are given. A type
    // "usb" with the path "lp0" becomes the queue "lp0" and is written back as "system" with
    // "queue". With neither key set, the error names "path".
    const bool hasQueue = !member(json, "queue").is_null();
    return SystemPrinterTransport{requiredText(json, hasQueue ? "queue" : "path")};
  }
  if (type == "noop") return NoopPrinterTransport{};
  throw std::invalid_argument("Unknown printer transport type: " + quoted(type));
}

ordered_json PrinterTransportConfig::toJson() const {
  // Every kind in the variant needs a toJson of its own for this to compile, so a new kind must
  // bring one, and a branch in fromJson to be read back.
  return std::visit([](const auto& transport) { return transport.toJson(); }, m_kind);
}

PrinterConfig PrinterConfig::fromJson(const ordered_json& json) {
  if (!json.is_object()) wrongKind("config", "an object", json);
  PrinterConfig config;
  config.id = requiredText(json, "id");
  config.name = requiredText(json, "name");
  const ordered_json& role = member(json, "role");
  // A role that is not a text becomes nullopt here instead of going through wrongKind, so it ends
  // in the same "Unknown printer role" message as a misspelt one.
  const std::optional<PrinterRole> known =
      role.is_string() ? core::enumFromWire<PrinterRole>(role.get<std::string>()) : std::nullopt;
  if (!known) throw std::invalid_argument("Unknown printer role: " + quoted(role));
  config.role = *known;
  config.stationId = optionalText(json, "stationId");
  config.transport = PrinterTransportConfig::fromJson(requiredObject(json, "transport"));
  config.encoding = optionalText(json, "encoding").value_or("utf-8");
  config.paperWidthMm = optionalWhole(json, "paperWidthMm").value_or(80);
  config.leftMarginDots = optionalWhole(json, "leftMarginDots").value_or(0);
  const ordered_json& mode = member(json, "renderMode");
  config.renderMode = mode.is_string()
                          ? core::enumFromWire<PrinterRenderMode>(mode.get<std::string>())
                                .value_or(PrinterRenderMode::escpos)
                          : PrinterRenderMode::escpos;
  // Stays unset when absent instead of taking a number, since the renderer factory passes that
  // absence on to the renderer.
  config.userFontSize = optionalWhole(json, "userFontSize");
  return config;
}

ordered_json PrinterConfig::toJson() const {
  ordered_json j = ordered_json::object();
  j["id"] = id;
  j["name"] = name;
  j["role"] = core::enumWire(role);
  if (stationId) j["stationId"] = *stationId;
  j["transport"] = transport.toJson();
  j["encoding"] = encoding;
  j["paperWidthMm"] = paperWidthMm;
  // The margin and the mode are left out exactly at the values fromJson fills in for absent keys.
  // Changing a default there means changing the test here, or a stored printer would read back
  // differently.
  if (leftMarginDots != 0) j["leftMarginDots"] = leftMarginDots;
  if (renderMode != PrinterRenderMode::escpos) j["renderMode"] = core::enumWire(renderMode);
  if (userFontSize) j["userFontSize"] = *userFontSize;
  return j;
}

}  // namespace printing
