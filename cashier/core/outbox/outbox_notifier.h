#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <QCoro/QCoroTask>

#include "cashier/core/async/serial_task_queue.h"
#include "cashier/core/outbox/outbox_entry.h"
#include "cashier/core/outbox/outbox_store.h"
#include "cashier/core/providers/async_value.h"
#include "cashier/core/providers/notifier_provider.h"
#include "cashier/core/providers/provider.h"

namespace cashier {

/// The queue of changes waiting for the server, loaded from its preference on
/// first use and replayed in order through the API client, each to the server
/// it was made for and in the name of the employee who made it.
///
/// Every operation waits for the first load. Changes of the queue run one at
/// a time, each saving and publishing before the next one reads the queue.
/// A save that fails leaves the queue as it is in memory: the preferences'
/// next save writes it, and they retry while saves fail. Replays are not
/// serialised: two passes may send an entry twice, with the same idempotency
/// key, which the server applies once.
///
/// Entries stored before entries named their server belong to the server
/// saved when the queue is loaded, else to the first one replayed to.
class OutboxNotifier : public Notifier<AsyncValue<std::vector<OutboxEntry>>> {
 public:
  /// Appends the entry, saves and publishes the queue. Fails when the file
  /// does not hold the entry, which stays queued all the same. An entry must
  /// name its server (std::invalid_argument).
  QCoro::Task<> enqueue(OutboxEntry entry);
  /// Replays one entry; true when the server took it (and it left the
  /// queue). An entry of another server than the connected one is not sent:
  /// false. Throws std::logic_error for an id that is not queued.
  QCoro::Task<bool> retry(std::string id);
  /// Replays the connected server's entries in order; a failed entry keeps
  /// its place and the pass goes on. The others stay queued, unsent.
  QCoro::Task<> retryAll();
  QCoro::Task<> remove(std::string id);
  QCoro::Task<> clear();

 protected:
  State build() override;

 private:
  using Queue = std::vector<OutboxEntry>;
  // Changes the queue in place; false when it left it as it was.
  using Edit = std::function<bool(Queue&)>;
  enum class Saved { unchanged, yes, no };

  QCoro::Task<Saved> change(Edit edit);
  // Gives the entries that name no server to this one.
  QCoro::Task<> adopt(std::string serverDeviceId);
  QCoro::Task<std::optional<OutboxEntry>> queued(std::string id);
  // None when the entry is no longer queued.
  QCoro::Task<std::optional<bool>> replay(std::string id);
  QCoro::Task<> markFailed(OutboxEntry entry, std::string message);

  OutboxStore m_store;
  Queue m_queue;
  SerialTaskQueue m_changes{guard()};
};

extern const NotifierProvider<OutboxNotifier> outboxProvider;

namespace detail {
std::monostate replayWhenConnected(Ref& ref);
}  // namespace detail

/// What the orders and markings repositories of `ref`'s build hand their
/// offline changes to: the outbox while its provider lives, a failure after.
OutboxEnqueue outboxEnqueue(Ref& ref);

/// A replay pass each time the link to the server becomes connected, and
/// once at start when it is connected already. The app shell keeps it alive.
extern const Provider<std::monostate> outboxAutoRetryProvider;

}  // namespace cashier
