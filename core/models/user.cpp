/*
 * Passes User's conversions to the record engine and answers permission checks from the user's own
 * list.
 */
#include "core/models/user.h"

#include <algorithm>

#include "core/records/record_json.h"
#include "core/records/record_json_text.h"

namespace core {

User User::fromJson(const nlohmann::json& j) {
  return record::readRecord<User>(j);
}

nlohmann::ordered_json User::toJson() const {
  return record::writeRecord(*this);
}

std::string User::toCacheJsonText() const {
  return record::writeRecordText(*this, record::WriteForm::cache);
}

std::string User::toString() const {
  return record::toString(*this);
}

bool User::hasPermission(std::string_view key) const {
  // Compares whole keys, case included, so "Refund" does not match "refund"; an empty list gives
  // false.
  return std::find(permissions.begin(), permissions.end(), key) != permissions.end();
}

}  // namespace core
