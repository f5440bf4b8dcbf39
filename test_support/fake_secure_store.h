#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/async/task_outcome.h"
#include "cashier/core/config/memory_secure_store.h"

namespace cashier {

/// The in-memory store with scripted platform errors: an operation on a key
/// raises the chosen error, a number of times or always.
///
///     store->failOn(FakeSecureStore::Op::read, "connection_config",
///                   SecureStoreError("Exception", "BadPaddingException"), 1);
class FakeSecureStore final : public MemorySecureStore {
 public:
  enum class Op { read, write, remove, removeAll };

  /// `key` is ignored for removeAll; `times` < 0 fails every call.
  void failOn(Op op, std::string key, SecureStoreError error, int times = -1);
  /// The store has no keyring service in this run.
  void setUnavailable(std::string reason) { m_unavailable = std::move(reason); }
  void put(std::string key, std::string value);
  /// From now on an operation on `key` waits, as a slow keyring does, until
  /// `resumeStalled`; `key` is ignored for removeAll.
  void stall(Op op, std::string key);
  /// Lets every waiting operation go on, and stalls no more.
  void resumeStalled();
  [[nodiscard]] size_t stalledCount() const { return m_waiting.size(); }

  [[nodiscard]] int calls(Op op) const;

  QCoro::Task<std::optional<std::string>> unavailableReason() override;
  QCoro::Task<std::optional<std::string>> read(std::string key) override;
  QCoro::Task<> write(std::string key, std::string value) override;
  QCoro::Task<> remove(std::string key) override;
  QCoro::Task<> removeAll() override;

 private:
  struct Fault {
    Op op;
    std::string key;
    SecureStoreError error;
    int times;
  };
  void raiseIfScripted(Op op, const std::string& key);
  QCoro::Task<> waitIfStalled(Op op, const std::string& key);

  std::vector<Fault> m_faults;
  std::vector<std::pair<Op, std::string>> m_stalls;
  std::vector<std::shared_ptr<TaskOutcome<void>>> m_waiting;
  std::optional<std::string> m_unavailable;
  int m_calls[4] = {};
};

}  // namespace cashier
