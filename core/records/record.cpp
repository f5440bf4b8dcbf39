/*
 * Builds log labels: successive calls give "id: ", then ", price: ".
 */
#include "core/records/record.h"

namespace core::record {

void appendTextLabel(std::string& out, bool& first, std::string_view name) {
  if (!first) out += ", ";
  first = false;
  out += name;
  out += ": ";
}

}  // namespace core::record
