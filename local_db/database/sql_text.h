#pragma once

#include <cstddef>
#include <string_view>

namespace local_db {

/// The SQL text of a custom statement or select. It can only be made from a
/// text that is fixed when the program is compiled, so values from outside
/// reach SQLite as bound arguments and never as part of the statement.
class SqlText {
 public:
  template <size_t N>
  consteval SqlText(const char (&text)[N]) : m_text(text, N - 1) {}

  [[nodiscard]] constexpr std::string_view text() const { return m_text; }

 private:
  std::string_view m_text;
};

}  // namespace local_db
