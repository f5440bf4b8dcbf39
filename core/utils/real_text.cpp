/*
 * Turns a double into decimal text. appendRealText takes the shortest round-trip digits and
 * exponent from std::to_chars and then places the decimal point itself. realText collects that in
 * a new string, and plainRealText shortens the result.
 */
#include "core/utils/real_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace core {

void appendRealText(std::string& out, double value) {
  if (std::isnan(value)) {
    out += "NaN";
    return;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-Infinity" : "Infinity";
    return;
  }
  // Zero is told apart by its sign bit, since -0.0 compares equal to 0.0.
  if (value == 0) {
    out += std::signbit(value) ? "-0.0" : "0.0";
    return;
  }
  // Shortest round-trip digits in scientific form: d[.ddd]e±x.
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
  const bool negative = sci.front() == '-';
  if (negative) sci.remove_prefix(1);
  const size_t ePos = sci.find('e');
  // At most 17 digits: kept on the stack, as every real written as JSON passes here.
  char digitBuf[24];
  size_t k = 0;
  for (char c : sci.substr(0, ePos)) {
    if (c != '.') digitBuf[k++] = c;
  }
  const std::string_view digits(digitBuf, k);
  int exponent = 0;
  // from_chars accepts no leading plus sign; unless it is stepped over, the exponent of "1.2e+04"
  // would stay 0.
  const char* expBegin = sci.data() + ePos + 1;
  if (*expBegin == '+') ++expBegin;
  std::from_chars(expBegin, sci.data() + sci.size(), exponent);
  // 12000 arrives as "1.2e+04": digits "12", exponent 4, n = 5, so three zeros and ".0" follow.
  // 6.5 has n = 1 and splits after the "6"; 0.1 has n = 0 and goes behind "0.".
  const int n = exponent + 1;  // position of the decimal point after the first n digits

  if (negative) out += '-';
  if (n >= 22 || n <= -6) {
    // Exponent form: d[.ddd]e±x.
    out += digits[0];
    if (k > 1) {
      out += '.';
      out += digits.substr(1);
    }
    out += 'e';
    out += exponent < 0 ? '-' : '+';
    out += std::to_string(exponent < 0 ? -exponent : exponent);
  } else if (n >= static_cast<int>(k)) {
    out += digits;
    out.append(static_cast<size_t>(n) - k, '0');
    out += ".0";
  } else if (n > 0) {
    out += digits.substr(0, static_cast<size_t>(n));
    out += '.';
    out += digits.substr(static_cast<size_t>(n));
  } else {
    out += "0.";
    out.append(static_cast<size_t>(-n), '0');
    out += digits;
  }
}

std::string realText(double value) {
  std::string out;
  appendRealText(out, value);
  return out;
}

std::string plainRealText(double value) {
  std::string out = realText(value);
  if (out.size() > 2 && out.ends_with(".0")) out.resize(out.size() - 2);
  return out;
}

}  // namespace core
