#include "cashier/features/pos/domain/aggregator_info.h"

#include "core/records/lenient_json.h"

namespace cashier {

AggregatorInfo AggregatorInfo::fromJson(const nlohmann::json& j) {
  core::lenient::expectObject(j, kTypeName);
  // Checked, though nothing here tells the platforms apart.
  core::lenient::requiredAt<std::string>(j, "source");
  AggregatorInfo info = core::record::readRecord<AggregatorInfo>(j);
  if (info.courierArrivalAt) info.courierArrivalAt = info.courierArrivalAt->toLocal();
  return info;
}

}  // namespace cashier
