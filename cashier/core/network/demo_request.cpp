/*
 * Turns the raw parts of a request into values the demo server can use: query text into a map,
 * bytes into a JSON object, and that object into order lines. An absent body ends as false in has
 * and as an empty list in linesOf, so the result of readBody can be handed to them unchecked. The
 * functions keep no state.
 */
#include "cashier/core/network/demo_request.h"

#include "core/utils/json_parse.h"

namespace cashier::demo_request {

using nlohmann::json;

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A "%" without two hex digits after it is kept as it stands: "%41+b%z" becomes "A b%z".
std::string percentDecoded(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int hi = hexDigit(text[i + 1]);
      const int lo = hexDigit(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    out += text[i] == '+' ? ' ' : text[i];
  }
  return out;
}

// Stable across runs and builds, unlike std::hash.
uint32_t hashOf(std::string_view text) {
  uint32_t h = 2166136261U;
  for (const char c : text) {
    // The cast gives bytes above 127 the same value whether char is signed or not, which keeps the
    // result alike on every platform.
    h ^= static_cast<unsigned char>(c);
    h *= 16777619U;
  }
  return h;
}

}  // namespace

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

std::map<std::string, std::string> queryOf(std::string_view query) {
  std::map<std::string, std::string> out;
  size_t start = 0;
  while (start < query.size()) {
    const size_t end = std::min(query.find('&', start), query.size());
    const std::string_view pair = query.substr(start, end - start);
    const size_t eq = pair.find('=');
    if (!pair.empty()) {
      // Split before decoding, so an encoded "&" or "=" stays part of its text. Without "=" the
      // whole pair is the key: "a=1&&b" gives a as "1" and b as empty.
      out[percentDecoded(pair.substr(0, eq))] =
          eq == std::string_view::npos ? std::string() : percentDecoded(pair.substr(eq + 1));
    }
    start = end + 1;
  }
  return out;
}

std::optional<json> readBody(const std::optional<std::string>& bytes) {
  if (!bytes || bytes->empty()) return std::nullopt;
  json parsed = core::parseJsonOrDiscarded(*bytes);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  return parsed;
}

std::string orderNumberOf(std::string_view id) {
  std::string digits = std::to_string(hashOf(id) % 1000);
  // The remainder has at most three digits, so the subtraction cannot go below zero; 7 becomes
  // "007".
  return std::string(3 - digits.size(), '0') + digits;
}

bool has(const std::optional<json>& body, std::string_view key) {
  return body && body->contains(key);
}

core::List<core::OrderItem> linesOf(const std::optional<json>& body) {
  if (!body) return {};
  const json* items = core::lenient::present(*body, "items");
  if (items == nullptr || !items->is_array()) return {};
  std::vector<core::OrderItem> lines;
  for (const json& line : *items) {
    core::lenient::expectObject(line, core::OrderItem::kTypeName);
    lines.push_back(core::OrderItem::fromJson(line));
  }
  return lines;
}

double sumOf(const core::List<core::OrderItem>& lines) {
  double sum = 0.0;
  for (const auto& line : lines) sum += line.totalPrice;
  return sum;
}

}  // namespace cashier::demo_request
