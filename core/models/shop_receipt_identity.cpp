/*
 * Gathers the shop's name, address and phone for receipts from loosely typed branch JSON and
 * configured texts. findActiveBranch picks the branch, buildShopReceiptIdentity merges it with the
 * other sources, and toPayload writes the result. Values pass through trimmedOrNone on the way in,
 * so blank text becomes none.
 */
#include "core/models/shop_receipt_identity.h"

#include "core/records/record_json.h"
#include "core/utils/text.h"

namespace core {
namespace {

std::optional<std::string> trimmedOrNone(std::string_view text) {
  const std::string_view t = trimText(text);
  if (t.empty()) return std::nullopt;
  return std::string(t);
}

std::optional<std::string> entry(const std::optional<nlohmann::json>& branch, const char* key) {
  // A branch that is an array or a plain text counts as having no entries.
  if (!branch || !branch->is_object()) return std::nullopt;
  const auto it = branch->find(key);
  return it == branch->end() ? std::nullopt : nonEmpty(*it);
}

}  // namespace

nlohmann::ordered_json ShopReceiptIdentity::toPayload() const {
  // Starting from an object makes an identity with nothing set give {} and not null.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  if (name) j["shopName"] = *name;
  if (address) j["shopAddress"] = *address;
  if (phone) j["shopPhone"] = *phone;
  return j;
}

std::string ShopReceiptIdentity::toString() const {
  return record::toString(*this);
}

std::optional<std::string> nonEmpty(const nlohmann::json& value) {
  if (value.is_null()) return std::nullopt;
  return trimmedOrNone(record::jsonTextForm(value));
}

std::optional<std::string> nonEmpty(const std::optional<std::string>& value) {
  return value ? trimmedOrNone(*value) : std::nullopt;
}

ShopReceiptIdentity buildShopReceiptIdentity(const std::optional<nlohmann::json>& activeBranch,
                                             const std::optional<std::string>& organisationName,
                                             const std::optional<std::string>& shopPhone) {
  ShopReceiptIdentity identity;
  identity.name = nonEmpty(organisationName);
  // Tested after trimming, so an organisation name of "  " still lets the branch name "North"
  // through.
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
    // The type test must precede get_ref, which throws on a value that is not a string; a numeric
    // id 7 never matches "7".
    if (it != branch.end() && it->is_string() && it->get_ref<const std::string&>() == *branchId) {
      return branch;
    }
  }
  return std::nullopt;
}

}  // namespace core
