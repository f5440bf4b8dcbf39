#include "core/models/customer.h"

#include "core/records/record_json.h"

namespace core {

Customer Customer::fromJson(const nlohmann::json& j) {
  return record::readRecord<Customer>(j);
}

nlohmann::ordered_json Customer::toJson() const {
  return record::writeRecord(*this);
}

}  // namespace core
