/*
 * Matches the entire string against one pattern, compiled on first use and then kept.
 */
#include "test_support/uuid_text.h"

#include <regex>

namespace test_support {

bool isUuidV4(const std::string& text) {
  static const std::regex pattern(
      "[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  return std::regex_match(text, pattern);
}

}  // namespace test_support
