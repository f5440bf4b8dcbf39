#pragma once

#include <map>
#include <optional>
#include <string>

#include "cashier/core/config/secure_store.h"

namespace cashier {

/// A secure store that lives in memory for the run: where the operating
/// system has no keyring service, and in tests.
class MemorySecureStore : public SecureStore {
 public:
  QCoro::Task<std::optional<std::string>> read(std::string key) override;
  QCoro::Task<> write(std::string key, std::string value) override;
  QCoro::Task<> remove(std::string key) override;
  QCoro::Task<> removeAll() override;

  [[nodiscard]] const std::map<std::string, std::string>& contents() const { return m_values; }

 protected:
  std::map<std::string, std::string>& values() { return m_values; }

 private:
  std::map<std::string, std::string> m_values;
};

}  // namespace cashier
