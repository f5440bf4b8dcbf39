/*
 * Reads an edit lock from JSON, with one check ahead of the field-list reader.
 */
#include "cashier/features/pos/data/order_lock_info.h"

#include "core/records/lenient_json.h"

namespace cashier {

OrderLockInfo OrderLockInfo::fromJson(const nlohmann::json& j) {
  core::lenient::expectObject(j, kTypeName);
  // contains() is true for an explicit null, so a null employee passes and only an absent key
  // throws.
  if (!j.contains("employeeId")) {
    core::RecordReadError e("a value is required but none was given");
    e.prependPath("employeeId");
    throw e;
  }
  return core::record::readRecord<OrderLockInfo>(j);
}

}  // namespace cashier
