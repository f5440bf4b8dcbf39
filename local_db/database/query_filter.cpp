/*
 * Quotes SQL identifiers by doubling each embedded double quote, so a"b becomes "a""b" and remains
 * a single name.
 */
#include "local_db/database/query_filter.h"

namespace local_db {

void appendQuotedName(std::string& out, std::string_view name) {
  out += '"';
  for (char c : name) {
    out += c;
    if (c == '"') out += '"';
  }
  out += '"';
}

std::string quotedName(std::string_view name) {
  std::string out;
  appendQuotedName(out, name);
  return out;
}

}  // namespace local_db
