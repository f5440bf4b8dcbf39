/*
 * Converts a customer to and from JSON, the cache text and a readable text, leaving the work to
 * the record functions and Customer::fields().
 */
#include "core/models/customer.h"

#include "core/records/record_json.h"
#include "core/records/record_json_text.h"

namespace core {

Customer Customer::fromJson(const nlohmann::json& j) {
  return record::readRecord<Customer>(j);
}

nlohmann::ordered_json Customer::toJson() const {
  return record::writeRecord(*this);
}

std::string Customer::toCacheJsonText() const {
  return record::writeRecordText(*this, record::WriteForm::cache);
}

std::string Customer::toString() const {
  return record::toString(*this);
}

}  // namespace core
