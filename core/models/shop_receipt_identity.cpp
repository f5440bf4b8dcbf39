#include "core/models/shop_receipt_identity.h"

#include <nlohmann/json.hpp>

#include "core/utils/json_text.h"
#include "core/utils/real_text.h"
#include "core/utils/text.h"

namespace core {
namespace {

std::optional<std::string> trimmedOrNone(std::string_view text) {
  const std::string_view t = trimText(text);
  if (t.empty()) return std::nullopt;
  return std::string(t);
}

std::optional<std::string> entry(const std::optional<nlohmann::json>& branch, const char* key) {
  if (!branch || !branch->is_object()) return std::nullopt;
  const auto it = branch->find(key);
  return it == branch->end() ? std::nullopt : nonEmpty(*it);
}

void appendField(std::string& out, const std::optional<std::string>& v) {
  out += v ? *v : std::string("null");
}

}  // namespace

nlohmann::ordered_json ShopReceiptIdentity::toPayload() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  if (name) j["shopName"] = *name;
  if (address) j["shopAddress"] = *address;
  if (phone) j["shopPhone"] = *phone;
  return j;
}

std::string ShopReceiptIdentity::toString() const {
  std::string out = "ShopReceiptIdentity(name: ";
  appendField(out, name);
  out += ", address: ";
  appendField(out, address);
  out += ", phone: ";
  appendField(out, phone);
  out += ')';
  return out;
}

std::optional<std::string> nonEmpty(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return std::nullopt;
    case nlohmann::json::value_t::string:
      return trimmedOrNone(value.get_ref<const std::string&>());
    case nlohmann::json::value_t::number_integer:
      return std::to_string(value.get<int64_t>());
    case nlohmann::json::value_t::number_unsigned:
      return std::to_string(value.get<uint64_t>());
    case nlohmann::json::value_t::number_float:
      return realText(value.get<double>());
    case nlohmann::json::value_t::boolean:
      return std::string(value.get<bool>() ? "true" : "false");
    default:
      return trimmedOrNone(dumpJson(value));
  }
}

std::optional<std::string> nonEmpty(const std::optional<std::string>& value) {
  return value ? trimmedOrNone(*value) : std::nullopt;
}

ShopReceiptIdentity buildShopReceiptIdentity(const std::optional<nlohmann::json>& activeBranch,
                                             const std::optional<std::string>& organisationName,
                                             const std::optional<std::string>& shopPhone) {
  ShopReceiptIdentity identity;
  identity.name = nonEmpty(organisationName);
  if (!identity.name) identity.name = entry(activeBranch, "name");
  identity.address = entry(activeBranch, "address");
  identity.phone = nonEmpty(shopPhone);
  return identity;
}

std::optional<nlohmann::json> findActiveBranch(
    const std::optional<std::vector<nlohmann::json>>& branches,
    const std::optional<std::string>& branchId) {
  if (!branches || !branchId) return std::nullopt;
  for (const nlohmann::json& branch : *branches) {
    if (!branch.is_object()) continue;
    const auto it = branch.find("id");
    if (it != branch.end() && it->is_string() && it->get_ref<const std::string&>() == *branchId) {
      return branch;
    }
  }
  return std::nullopt;
}

}  // namespace core
