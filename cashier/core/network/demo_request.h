#pragma once

// How the demo server reads a request (its path, its query, its body) and
// writes a list back. For the demo adapter's .cpp files only (it needs the
// full JSON header).

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/enums/wire_enum.h"
#include "core/models/order_item.h"
#include "core/records/lenient_json.h"

namespace cashier::demo_request {

// The path's non-empty parts between "/"; a missing one is the empty text.
class Segments {
 public:
  explicit Segments(std::string_view path) {
    size_t start = 0;
    while (start <= path.size()) {
      const size_t end = std::min(path.find('/', start), path.size());
      if (end > start) m_parts.emplace_back(path.substr(start, end - start));
      start = end + 1;
    }
  }
  [[nodiscard]] std::string at(size_t k) const {
    return k < m_parts.size() ? std::string(m_parts[k]) : std::string();
  }
  [[nodiscard]] std::string beforeLast() const {
    return m_parts.size() >= 2 ? std::string(m_parts[m_parts.size() - 2]) : std::string();
  }
  [[nodiscard]] size_t size() const { return m_parts.size(); }

 private:
  std::vector<std::string_view> m_parts;
};

bool contains(std::string_view text, std::string_view part);

// The query's pairs; a key given twice keeps its last value.
std::map<std::string, std::string> queryOf(std::string_view query);

// Only a JSON object is a body; no bytes, other values and text that is not
// UTF-8 JSON give none.
std::optional<nlohmann::json> readBody(const std::optional<std::string>& bytes);

// Three digits, the same for an id in every run.
std::string orderNumberOf(std::string_view id);

template <core::WireEnum E>
std::optional<E> wireAt(const std::optional<nlohmann::json>& body, std::string_view key) {
  if (!body) return std::nullopt;
  const nlohmann::json* v = core::lenient::present(*body, key);
  if (v == nullptr || !v->is_string()) return std::nullopt;
  return core::enumFromWire<E>(v->get<std::string>());
}

bool has(const std::optional<nlohmann::json>& body, std::string_view key);
core::List<core::OrderItem> linesOf(const std::optional<nlohmann::json>& body);
double sumOf(const core::List<core::OrderItem>& lines);

inline nlohmann::ordered_json listOf(const auto& records) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const auto& r : records) out.push_back(r.toJson());
  return out;
}

}  // namespace cashier::demo_request
