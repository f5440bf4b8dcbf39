#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/records/record.h"

namespace core {

/// The shop's name, address and phone printed in every receipt header. Each is
/// none or a trimmed, non-empty text; all none before anything was fetched.
struct ShopReceiptIdentity {
  std::optional<std::string> name;
  std::optional<std::string> address;
  std::optional<std::string> phone;

  static constexpr std::string_view kTypeName = "ShopReceiptIdentity";
  static constexpr auto fields() {
    using S = ShopReceiptIdentity;
    return core::record::FieldList{record::field("name", &S::name),
                                   record::field("address", &S::address),
                                   record::field("phone", &S::phone)};
  }
  bool operator==(const ShopReceiptIdentity&) const = default;

  /// "shopName", "shopAddress", "shopPhone", each only when set. Written by
  /// hand: the payload's keys are not the field names of the text form.
  [[nodiscard]] nlohmann::ordered_json toPayload() const;
  [[nodiscard]] std::string toString() const;
};

/// Any JSON value as a trimmed, non-empty text: texts as they are, numbers as
/// their decimal text; null, and what trims to nothing, give none.
std::optional<std::string> nonEmpty(const nlohmann::json& value);
std::optional<std::string> nonEmpty(const std::optional<std::string>& value);

/// The identity from the active branch (its "name" and "address"), the
/// organisation's name (which wins over the branch name) and the configured
/// shop phone.
ShopReceiptIdentity buildShopReceiptIdentity(const std::optional<nlohmann::json>& activeBranch,
                                             const std::optional<std::string>& organisationName,
                                             const std::optional<std::string>& shopPhone);

/// The first branch whose "id" is the text `branchId`; none without a list, an
/// id or a match.
std::optional<nlohmann::json> findActiveBranch(
    const std::optional<std::vector<nlohmann::json>>& branches,
    const std::optional<std::string>& branchId);

}  // namespace core
