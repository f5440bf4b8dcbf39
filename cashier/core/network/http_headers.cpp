/*
 * Stores header fields as a plain list of pairs and finds them by a linear search that ignores
 * ASCII case.
 */
#include "cashier/core/network/http_headers.h"

#include <algorithm>

#include "core/utils/text.h"

namespace cashier {

HttpHeaders::HttpHeaders(std::initializer_list<Entry> entries) {
  for (const auto& [name, value] : entries) set(name, value);
}

void HttpHeaders::set(std::string name, std::string value) {
  // Dropping the old fields first puts the new one at the end, not in the old place. It also has
  // to happen before name is moved from.
  remove(name);
  m_entries.emplace_back(std::move(name), std::move(value));
}

void HttpHeaders::remove(std::string_view name) {
  std::erase_if(m_entries,
                [&](const Entry& e) { return core::equalsIgnoringAsciiCase(e.first, name); });
}

void HttpHeaders::append(std::string name, std::string value) {
  m_entries.emplace_back(std::move(name), std::move(value));
}

std::optional<std::string> HttpHeaders::value(std::string_view name) const {
  const auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
    return core::equalsIgnoringAsciiCase(e.first, name);
  });
  if (it == m_entries.end()) return std::nullopt;
  return it->second;
}

}  // namespace cashier
