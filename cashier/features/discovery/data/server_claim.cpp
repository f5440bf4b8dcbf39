#include "cashier/features/discovery/data/server_claim.h"

#include <optional>
#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

#include "core/records/record.h"
#include "core/records/record_json.h"
#include "core/utils/json_text.h"

namespace cashier {

namespace {

constexpr char kBaseUrlKey[] = "baseUrl";
constexpr char kUrlKey[] = "url";

template <const char* UrlKey>
struct Claim {
  std::string url;
  std::string deviceId;
  std::optional<std::string> branchId;

  static constexpr std::string_view kTypeName = "ServerClaim";
  static constexpr auto fields() {
    using S = Claim;
    namespace r = core::record;
    return core::record::FieldList{r::required(UrlKey, &S::url),
                                   r::required("deviceId", &S::deviceId),
                                   r::field("branchId", &S::branchId)};
  }
};

template <const char* UrlKey>
DiscoveredServer read(std::string_view text) {
  if (!core::isValidUtf8(text)) throw core::RecordReadError("not valid UTF-8");
  auto claim = core::record::readRecord<Claim<UrlKey>>(core::record::parseJsonText(text));
  if (claim.url.empty()) throw core::RecordReadError(std::string(UrlKey) + ": empty");
  if (claim.deviceId.empty()) throw core::RecordReadError("deviceId: empty");
  if (!isServerBaseUrl(claim.url)) {
    throw core::RecordReadError(std::string(UrlKey) + ": not an http or https URL with a host");
  }
  std::string displayName = displayNameForUrl(claim.url);
  return DiscoveredServer{std::move(claim.url), std::move(claim.deviceId),
                          std::move(claim.branchId), std::move(displayName)};
}

}  // namespace

DiscoveredServer readServerClaim(std::string_view text, ClaimSource source) {
  return source == ClaimSource::udpAnswer ? read<kBaseUrlKey>(text) : read<kUrlKey>(text);
}

}  // namespace cashier
