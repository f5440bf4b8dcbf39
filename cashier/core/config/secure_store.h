#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include <QCoro/QCoroTask>

namespace cashier {

/// An error raised by the operating system's secure store, with its code,
/// message and details as the platform gave them.
class SecureStoreError : public std::runtime_error {
 public:
  SecureStoreError(std::string code, std::optional<std::string> message = std::nullopt,
                   std::optional<std::string> details = std::nullopt);

  [[nodiscard]] const std::string& code() const { return m_code; }
  [[nodiscard]] const std::optional<std::string>& message() const { return m_message; }
  [[nodiscard]] const std::optional<std::string>& details() const { return m_details; }

 private:
  std::string m_code;
  std::optional<std::string> m_message;
  std::optional<std::string> m_details;
};

/// A secure key-value store of texts. Operations raise SecureStoreError when
/// the platform fails them.
class SecureStore {
 public:
  virtual ~SecureStore() = default;

  /// Why the store cannot serve this run at all (no keyring service), or
  /// none. Asked once, before the first operation.
  virtual QCoro::Task<std::optional<std::string>> unavailableReason();

  /// The value under `key`, none when absent.
  virtual QCoro::Task<std::optional<std::string>> read(std::string key) = 0;
  virtual QCoro::Task<> write(std::string key, std::string value) = 0;
  /// Deleting an absent key is not an error.
  virtual QCoro::Task<> remove(std::string key) = 0;
  /// Deletes every key of the store.
  virtual QCoro::Task<> removeAll() = 0;
};

}  // namespace cashier
