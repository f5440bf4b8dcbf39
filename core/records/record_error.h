#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace core {

/// A JSON read that failed. `what()` is the bare message (callers and tests
/// rely on the exact enumeration messages); `path()` says where it failed,
/// as in "items[2].productName".
class RecordReadError : public std::exception {
 public:
  explicit RecordReadError(std::string message) : m_message(std::move(message)) {}

  [[nodiscard]] const char* what() const noexcept override { return m_message.c_str(); }
  [[nodiscard]] const std::string& message() const { return m_message; }
  [[nodiscard]] const std::string& path() const { return m_path; }
  /// "path: message", for logs.
  [[nodiscard]] std::string describe() const {
    return m_path.empty() ? m_message : m_path + ": " + m_message;
  }

  void prependPath(std::string_view key) {
    if (m_path.empty() || m_path.front() == '[') {
      m_path.insert(0, key);
    } else {
      m_path.insert(0, std::string(key) + ".");
    }
  }
  void prependIndex(size_t index) {
    const bool dot = !m_path.empty() && m_path.front() != '[';
    m_path.insert(0, "[" + std::to_string(index) + "]" + (dot ? "." : ""));
  }

 private:
  std::string m_message;
  std::string m_path;
};

}  // namespace core
