#include "test_support/fake_secure_store.h"

namespace cashier {

void FakeSecureStore::failOn(Op op, std::string key, SecureStoreError error, int times) {
  m_faults.push_back(Fault{op, std::move(key), std::move(error), times});
}

void FakeSecureStore::put(std::string key, std::string value) {
  values()[std::move(key)] = std::move(value);
}

int FakeSecureStore::calls(Op op) const {
  return m_calls[static_cast<int>(op)];
}

void FakeSecureStore::raiseIfScripted(Op op, const std::string& key) {
  ++m_calls[static_cast<int>(op)];
  for (auto& fault : m_faults) {
    if (fault.op != op || (op != Op::removeAll && fault.key != key) || fault.times == 0) continue;
    if (fault.times > 0) --fault.times;
    throw fault.error;
  }
}

QCoro::Task<std::optional<std::string>> FakeSecureStore::unavailableReason() {
  co_return std::optional<std::string>(m_unavailable);
}

QCoro::Task<std::optional<std::string>> FakeSecureStore::read(std::string key) {
  raiseIfScripted(Op::read, key);
  co_return co_await MemorySecureStore::read(std::move(key));
}

QCoro::Task<> FakeSecureStore::write(std::string key, std::string value) {
  raiseIfScripted(Op::write, key);
  co_await MemorySecureStore::write(std::move(key), std::move(value));
}

QCoro::Task<> FakeSecureStore::remove(std::string key) {
  raiseIfScripted(Op::remove, key);
  co_await MemorySecureStore::remove(std::move(key));
}

QCoro::Task<> FakeSecureStore::removeAll() {
  raiseIfScripted(Op::removeAll, {});
  co_await MemorySecureStore::removeAll();
}

}  // namespace cashier
