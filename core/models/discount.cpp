#include "core/models/discount.h"

#include "core/records/record_json.h"

namespace core {

nlohmann::ordered_json Discount::toJson() const {
  return record::writeRecord(*this);
}

nlohmann::ordered_json AppliedDiscount::toJson() const {
  return record::writeRecord(*this);
}

}  // namespace core
