/*
 * Writes a value as an SQL literal for diagnostics, testing each stored kind in turn and leaving
 * blobs for last.
 */
#include "local_db/database/sql_value.h"

#include "core/utils/real_text.h"

namespace local_db {

std::string SqlValue::toDebugText() const {
  if (isNull()) return "NULL";
  if (isInteger()) return std::to_string(integer());
  if (isReal()) return core::realText(real());
  if (isText()) {
    std::string out = "'";
    for (char c : text()) {
      out += c;
      if (c == '\'') out += '\'';
    }
    return out + "'";
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "x'";
  // Unsigned bytes keep the shift in range: 0xf0 gives indexes 15 and 0, so "f0".
  for (unsigned char c : blob().bytes) {
    out += kHex[c >> 4];
    out += kHex[c & 0xf];
  }
  return out + "'";
}

}  // namespace local_db
