/*
 * Reads and writes the saved connection as JSON and derives the server addresses from it. The JSON
 * methods all lean on the field list in the struct, so a field listed there is read and written
 * without a change here.
 */
#include "cashier/core/config/connection_config.h"

#include "core/records/record_json.h"
#include "core/records/record_json_text.h"

#include "core/utils/text.h"

namespace cashier {

// Filled by position, so the values must follow the order in which the struct declares its
// members.
ConnectionConfig ConnectionConfig::demoConnection(std::string cashierDeviceId) {
  return {"demo://local", "demo", "demo", std::move(cashierDeviceId), std::nullopt, true};
}

std::string ConnectionConfig::apiBase() const {
  return baseUrl + "/api/v1/pos";
}

std::string ConnectionConfig::wsUrl() const {
  // Cut from the text: a URL parser would lower-case and re-encode the host.
  std::string_view text = baseUrl;
  std::string_view scheme;
  std::string_view authority;
  if (const auto sep = text.find("://"); sep != std::string_view::npos) {
    scheme = text.substr(0, sep);
    authority = text.substr(sep + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
  }
  std::string url = core::equalsIgnoringAsciiCase(scheme, "https") ? "wss://" : "ws://";
  url += authority;
  url += "/ws";
  return url;
}

ConnectionConfig ConnectionConfig::copyWith(std::string newBranchId) const {
  return core::copyWith(*this, [&](ConnectionConfig& c) { c.branchId = std::move(newBranchId); });
}

ConnectionConfig ConnectionConfig::fromJson(const nlohmann::json& j) {
  return core::record::readRecord<ConnectionConfig>(j);
}

nlohmann::ordered_json ConnectionConfig::toJson() const {
  return core::record::writeRecord(*this);
}

ConnectionConfig ConnectionConfig::decode(std::string_view text) {
  return fromJson(core::record::parseJsonText(text));
}

std::string ConnectionConfig::toString() const {
  return core::record::toString(*this);
}

std::string ConnectionConfig::encode() const {
  std::string out;
  core::record::appendRecordJson(out, *this);
  return out;
}

}  // namespace cashier
