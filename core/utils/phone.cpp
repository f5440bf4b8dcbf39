#include "core/utils/phone.h"

namespace core {

namespace {

constexpr size_t kNationalDigits = 9;
constexpr std::string_view kCountryCode = "998";

}  // namespace

std::string uzPhoneDigits(std::string_view text) {
  std::string digits;
  for (const char c : text) {
    // Bytes of multi-byte UTF-8 characters never fall in this range.
    if (c >= '0' && c <= '9') digits += c;
  }
  // National numbers may themselves begin with 998 (operator 99, then 8), so
  // only a number longer than a national one carries a country code.
  if (digits.size() > kNationalDigits && digits.starts_with(kCountryCode)) {
    digits.erase(0, kCountryCode.size());
  }
  if (digits.size() > kNationalDigits) digits.resize(kNationalDigits);
  return digits;
}

std::string formatUzPhoneNational(std::string_view text) {
  const std::string d = uzPhoneDigits(text);
  const size_t n = d.size();
  if (n == 0) return {};
  std::string out = d.substr(0, 2);
  if (n > 2) out += ' ' + d.substr(2, 3);
  if (n > 5) out += ' ' + d.substr(5, 2);
  if (n > 7) out += ' ' + d.substr(7);
  return out;
}

std::string formatUzPhone(std::string_view text) {
  const std::string national = formatUzPhoneNational(text);
  return national.empty() ? national : "+998 " + national;
}

bool isCompleteUzPhone(std::string_view text) {
  return uzPhoneDigits(text).size() == kNationalDigits;
}

}  // namespace core
