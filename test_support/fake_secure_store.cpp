/*
 * Puts waits and errors in front of the in-memory store. Read, write, remove and removeAll first
 * wait if stalled, then are counted and may raise a scripted error, and only then reach the base
 * class. So a stalled call is not yet counted, and a fault added during the wait still hits it.
 */
#include "test_support/fake_secure_store.h"

#include <utility>

namespace cashier {

void FakeSecureStore::failOn(Op op, std::string key, SecureStoreError error, int times) {
  m_faults.push_back(Fault{op, std::move(key), std::move(error), times});
}

void FakeSecureStore::put(std::string key, std::string value) {
  values()[std::move(key)] = std::move(value);
}

void FakeSecureStore::stall(Op op, std::string key) {
  m_stalls.emplace_back(op, std::move(key));
}

void FakeSecureStore::resumeStalled() {
  // Both lists are emptied before the first waiter finishes, so operations begun by the resumed
  // code do not stall again.
  m_stalls.clear();
  for (const auto& waiting : std::exchange(m_waiting, {})) waiting->finish();
}

QCoro::Task<> FakeSecureStore::waitIfStalled(Op op, const std::string& key) {
  for (const auto& [stalledOp, stalledKey] : m_stalls) {
    if (stalledOp != op || (op != Op::removeAll && stalledKey != key)) continue;
    auto outcome = std::make_shared<TaskOutcome<void>>();
    m_waiting.push_back(outcome);
    co_await awaitOutcome(outcome);
    // Returns without going back to the loop, since resumeStalled has cleared the list it walks.
    co_return;
  }
}

int FakeSecureStore::calls(Op op) const {
  return m_calls[static_cast<int>(op)];
}

void FakeSecureStore::raiseIfScripted(Op op, const std::string& key) {
  ++m_calls[static_cast<int>(op)];
  for (auto& fault : m_faults) {
    // A fault with times 2 throws on two calls, stands at 0 and is skipped from the third on; a
    // negative one never runs out.
    if (fault.op != op || (op != Op::removeAll && fault.key != key) || fault.times == 0) continue;
    if (fault.times > 0) --fault.times;
    throw fault.error;
  }
}

QCoro::Task<std::optional<std::string>> FakeSecureStore::unavailableReason() {
  co_return std::optional<std::string>(m_unavailable);
}

QCoro::Task<std::optional<std::string>> FakeSecureStore::read(std::string key) {
  co_await waitIfStalled(Op::read, key);
  raiseIfScripted(Op::read, key);
  co_return co_await MemorySecureStore::read(std::move(key));
}

QCoro::Task<> FakeSecureStore::write(std::string key, std::string value) {
  co_await waitIfStalled(Op::write, key);
  raiseIfScripted(Op::write, key);
  co_await MemorySecureStore::write(std::move(key), std::move(value));
}

QCoro::Task<> FakeSecureStore::remove(std::string key) {
  co_await waitIfStalled(Op::remove, key);
  raiseIfScripted(Op::remove, key);
  co_await MemorySecureStore::remove(std::move(key));
}

QCoro::Task<> FakeSecureStore::removeAll() {
  co_await waitIfStalled(Op::removeAll, std::string());
  raiseIfScripted(Op::removeAll, {});
  co_await MemorySecureStore::removeAll();
}

}  // namespace cashier
