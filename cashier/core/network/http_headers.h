#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cashier {

/// Header fields in order, with names looked up without regard to case.
class HttpHeaders {
 public:
  using Entry = std::pair<std::string, std::string>;

  HttpHeaders() = default;
  HttpHeaders(std::initializer_list<Entry> entries);

  /// Replaces every field of that name (in any case) with this one.
  void set(std::string name, std::string value);
  void remove(std::string_view name);
  /// Adds a field, keeping those of the same name (as an answer may carry them).
  void append(std::string name, std::string value);

  /// The first value of that name.
  [[nodiscard]] std::optional<std::string> value(std::string_view name) const;
  [[nodiscard]] bool contains(std::string_view name) const { return value(name).has_value(); }
  [[nodiscard]] const std::vector<Entry>& entries() const { return m_entries; }
  [[nodiscard]] bool empty() const { return m_entries.empty(); }

 private:
  std::vector<Entry> m_entries;
};

}  // namespace cashier
