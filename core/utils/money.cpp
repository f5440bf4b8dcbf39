/*
 * Rounds money, writes it as text for receipts, screens, inputs and reports, and checks keypad
 * input. The formatters share one path: splitMoney breaks a finite amount into sign, whole digits
 * and cents, and writeMoney joins them with the caller's separator. Rounding to the currency's
 * scale stays apart from this path, and only reportMoneyText runs roundMoney before formatting.
 * The currency therefore decides how roundMoney rounds, but not whether the formatters show cents.
 */
#include "core/utils/money.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "core/constants/app_constants.h"
#include "core/utils/text.h"

namespace core {
namespace {

constexpr std::string_view kNoBreakSpace = "\u00A0";

/// A finite amount split into sign, whole units and cents, as the money texts
/// write it.
struct MoneyParts {
  bool negative = false;
  std::string whole;  // decimal digits
  int cents = 0;      // 0..99
};

/// The digits of a whole, non-negative real: exact below 2^53, and above it
/// the shortest round-trip digits padded with zeros, as number formats write
/// large values.
std::string wholeDigits(double whole) {
  // The exponent tells how many places the shortest digits must fill: 12000 is written "1.2e+04",
  // so "12" is padded to 4 + 1 = 5 places. Zero is "0e+00" and stays "0".
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, whole, std::chars_format::scientific);
  const std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
  const size_t e = sci.find('e');
  std::string digits;
  for (const char c : sci.substr(0, e)) {
    if (c != '.') digits += c;
  }
  int exponent = 0;
  // from_chars accepts no leading plus, so the '+' is stepped over.
  std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exponent);
  if (sci[e + 1] == '-') exponent = -exponent;
  const auto length = static_cast<size_t>(exponent + 1);
  if (digits.size() < length) digits.append(length - digits.size(), '0');
  return digits;
}

// The amount must be finite, since neither branch can handle NaN or an infinity; both callers test
// for that first.
MoneyParts splitMoney(double amount) {
  MoneyParts parts;
  if (std::trunc(amount) == amount) {
    // A whole amount has no cents; scaling it by 100 would only add noise (and
    // overflow a 64-bit count of cents from 2^63 / 100 up).
    parts.negative = amount < 0;
    parts.whole = wholeDigits(std::fabs(amount));
    return parts;
  }
  // Not whole, so below 2^52 and its hundredfold fits 64 bits.
  const auto cents = static_cast<int64_t>(std::round(amount * 100));
  // The sign is taken after rounding, so -0.004 becomes 0 cents and prints "0", not "-0".
  parts.negative = cents < 0;
  const uint64_t magnitude = parts.negative ? 0 - static_cast<uint64_t>(cents) : cents;
  parts.whole = std::to_string(magnitude / 100);
  parts.cents = static_cast<int>(magnitude % 100);
  return parts;
}

void appendGrouped(std::string& out, std::string_view digits, std::string_view separator) {
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    // A separator goes in where a multiple of three digits remains: "2345678" is split before
    // index 1 (6 left) and index 4 (3 left).
    if (i > 0 && (n - i) % 3 == 0) out += separator;
    out += digits[i];
  }
}

std::string writeMoney(const MoneyParts& parts, std::string_view separator) {
  std::string out;
  // The extra 4 covers the sign, the point and two cent digits.
  out.reserve(parts.whole.size() + parts.whole.size() / 3 * separator.size() + 4);
  if (parts.negative) out += '-';
  appendGrouped(out, parts.whole, separator);
  if (parts.cents != 0) {
    out += '.';
    out += static_cast<char>('0' + parts.cents / 10);
    out += static_cast<char>('0' + parts.cents % 10);
  }
  return out;
}

std::string integerDigits(int64_t value) {
  // Negating as unsigned also works for the lowest int64_t, whose magnitude has no signed form.
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : value;
  return std::to_string(magnitude);
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

int moneyScale() {
  return AppConstants::normalizeCurrencyCode(AppConstants::currencyCode()) == "UZS" ? 0 : 2;
}

double moneyRoundingUnit(std::optional<std::string_view> code) {
  const std::string_view given = code ? *code : std::string_view(AppConstants::currencyCode());
  return toUpperForMatch(trimText(given)) == "UZS" ? 1.0 : 0.01;
}

// For 1.005 the product with 100 is 100.49999999999999, which would round to 100. Written with 15
// digits it reads back as 100.5 and rounds to 101.
double roundAfter15Digits(double scaled) {
  if (!std::isfinite(scaled)) return scaled;
  // 15 significant digits: one before the point and 14 after it.
  char buf[32];
  const auto written =
      std::to_chars(buf, buf + sizeof buf, scaled, std::chars_format::scientific, 14);
  double reread = scaled;
  std::from_chars(buf, written.ptr, reread, std::chars_format::scientific);
  return std::round(reread);
}

double roundMoney(double amount) {
  if (moneyScale() == 0) return std::round(amount);
  const double scaled = amount * 100;
  // An amount whose hundredfold overflows is far beyond 2^52 and whole already.
  if (!std::isfinite(scaled)) return amount;
  return roundAfter15Digits(scaled) / 100;
}

bool isNegligibleCashVariance(double variance) {
  const double threshold = moneyScale() == 0 ? 1000 : 0.005;
  return std::fabs(variance) < threshold;
}

std::string formatMoneyPlain(double amount) {
  if (!std::isfinite(amount)) return "0";
  return writeMoney(splitMoney(amount), " ");
}

std::string moneyInputText(double amount) {
  std::string text = formatMoneyPlain(amount);
  // Matches the separator that formatMoneyPlain passes; if that changes, this must change too.
  std::erase(text, ' ');
  return text;
}

std::string reportMoneyText(double amount) {
  return moneyInputText(roundMoney(amount));
}

std::string formatTypedMoney(std::string_view text) {
  const size_t point = text.find('.');
  // Without a point, `point` is npos and substr takes the whole text.
  const std::optional<int64_t> whole = parseInteger(text.substr(0, point));
  // A whole number is grouped digit for digit; scaling it to cents could overflow.
  MoneyParts parts;
  parts.negative = whole.value_or(0) < 0;
  parts.whole = integerDigits(whole.value_or(0));
  std::string out = writeMoney(parts, " ");
  // parts.cents stayed 0, so writeMoney added no point of its own: "12000.5" becomes "12 000" plus
  // ".5".
  if (point != std::string_view::npos) out.append(text.substr(point));
  return out;
}

std::string formatMoneyNumber(double amount) {
  // Both checks must come before splitMoney, which needs a finite amount.
  if (std::isnan(amount)) return "son\u00A0emas";
  if (std::isinf(amount)) return amount < 0 ? "-\u221E" : "\u221E";
  return writeMoney(splitMoney(amount), kNoBreakSpace);
}

std::string formatCurrency(double amount) {
  std::string out = formatMoneyNumber(amount);
  out += ' ';
  out += AppConstants::currencyCode();
  return out;
}

bool isValidMoneyInput(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && isDigit(text[i])) ++i;
  const size_t whole = i;
  if (i == text.size()) return whole <= kMaxMoneyDigits;
  if (text[i] != '.') return false;
  ++i;
  size_t decimals = 0;
  while (i < text.size() && isDigit(text[i])) {
    ++i;
    ++decimals;
  }
  // The digit limit covers both sides of the point: 13 whole digits with 2 decimals pass, 14 with
  // 2 do not.
  return i == text.size() && decimals <= 2 && whole + decimals <= kMaxMoneyDigits;
}

std::string appendMoneyKey(std::string_view current, std::string_view key) {
  // A point adds no digit, so a first point is accepted without checking the length.
  if (key == ".") {
    if (current.find('.') != std::string_view::npos) return std::string(current);
    if (current.empty()) return "0.";
    std::string out(current);
    out += '.';
    return out;
  }
  // Only an input of exactly "0" is replaced: "0" then "5" gives "5", while "0." then "5" gives
  // "0.5".
  std::string candidate =
      current == "0" ? std::string(key) : std::string(current) + std::string(key);
  if (isValidMoneyInput(candidate)) return candidate;
  return std::string(current);
}

}  // namespace core
