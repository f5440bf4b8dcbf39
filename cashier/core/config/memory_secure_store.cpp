/*
 * Keeps the values in a map, so nothing outlasts the object; the methods never wait, and are
 * coroutines only to fit the interface.
 */
#include "cashier/core/config/memory_secure_store.h"

namespace cashier {

QCoro::Task<std::optional<std::string>> MemorySecureStore::read(std::string key) {
  const auto it = m_values.find(key);
  if (it == m_values.end()) co_return std::nullopt;
  co_return std::optional<std::string>(it->second);  // a copy, not a move
}

QCoro::Task<> MemorySecureStore::write(std::string key, std::string value) {
  m_values[std::move(key)] = std::move(value);
  co_return;
}

QCoro::Task<> MemorySecureStore::remove(std::string key) {
  // A key that is absent is passed over without an error.
  m_values.erase(key);
  co_return;
}

QCoro::Task<> MemorySecureStore::removeAll() {
  m_values.clear();
  co_return;
}

}  // namespace cashier
