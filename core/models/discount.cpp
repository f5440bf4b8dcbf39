/*
 * Writes discounts and applied discounts as ordered JSON or text by passing each whole record to
 * the shared record functions.
 */
#include "core/models/discount.h"

#include "core/records/record_json.h"

namespace core {

nlohmann::ordered_json Discount::toJson() const {
  return record::writeRecord(*this);
}

std::string Discount::toString() const {
  return record::toString(*this);
}

nlohmann::ordered_json AppliedDiscount::toJson() const {
  return record::writeRecord(*this);
}

std::string AppliedDiscount::toString() const {
  return record::toString(*this);
}

}  // namespace core
