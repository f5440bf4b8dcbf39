#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "cashier/core/config/secure_store.h"

namespace cashier {

/// The operating system's keyring through QtKeychain: the Credential Manager
/// on Windows, the Secret Service (gnome-keyring and the like) on Linux.
/// QtKeychain's plain-text fallback stays off: a secret never lands in a file.
class KeychainSecureStore final : public SecureStore {
 public:
  /// `keys` are all the keys the till keeps: QtKeychain cannot list a
  /// service's entries, so `removeAll` deletes these.
  KeychainSecureStore(QString service, std::vector<std::string> keys);

  /// On Linux: none when the session bus has a Secret Service (running or
  /// activatable).
  QCoro::Task<std::optional<std::string>> unavailableReason() override;
  QCoro::Task<std::optional<std::string>> read(std::string key) override;
  QCoro::Task<> write(std::string key, std::string value) override;
  QCoro::Task<> remove(std::string key) override;
  QCoro::Task<> removeAll() override;

 private:
  QString m_service;
  std::vector<std::string> m_keys;
};

}  // namespace cashier
