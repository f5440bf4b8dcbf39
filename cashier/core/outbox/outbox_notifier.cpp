/*
 * Keeps changes meant for the server in a stored queue and sends them through the API client,
 * removing those the server accepts. Reads and edits of the queue take turns in one serial task
 * queue, whose first task is the load from disk. An edit changes the vector in memory, starts the
 * save, publishes the new state and then waits for the disk. A replay copies an entry in one turn,
 * sends it outside the queue, and takes another turn to remove the entry or record its failure.
 * The guards taken before a wait tell whether the notifier is still there after it.
 */
#include "cashier/core/outbox/outbox_notifier.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

#include <QCoro/QCoroFuture>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/network/api_client.h"
#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/core/utils/saves_failing_notifier.h"
#include "cashier/core/ws/ws_providers.h"
#include "core/utils/logger.h"

// Coroutines here never await a call whose arguments are temporaries: g++ 12
// may destroy such a temporary twice. The call is made first, then awaited.

namespace cashier {

namespace {
const core::Logger& logger() {
  return core::Logger::get("cashier.outbox");
}

// The outbox is read, not watched: its queue changes with every entry. A
// repository call that ends after the outbox went (the container closing)
// reports that instead of touching it.
QCoro::Task<> enqueueWhileOpen(OutboxNotifier* outbox, std::weak_ptr<const void> open,
                               OutboxEntry entry) {
  // The lock comes before the first use of the raw pointer. It stays in the coroutine's frame, so
  // the strong reference lasts until the enqueue has ended.
  const auto hold = open.lock();
  if (!hold) throw std::runtime_error("the outbox is closed");
  auto enqueuing = outbox->enqueue(std::move(entry));
  co_await enqueuing;
}

}  // namespace

OutboxNotifier::State OutboxNotifier::build() {
  m_store = OutboxStore(ref().read(preferencesProvider));
  // What fails to reach the disk is saved again by the one who follows saves.
  followSaves(ref());
  // The load is the first task of the change queue, so every operation
  // waits for it.
  spawn(m_changes.run([this, alive = guard()]() -> QCoro::Task<> {
    // A copy of its own, so that the load does not reach through `this` while it waits. The copy
    // shares the preferences and the written texts with m_store.
    const OutboxStore store = m_store;
    std::vector<OutboxEntry> loaded;
    try {
      auto loading = store.load();
      loaded = co_await loading;
    } catch (...) {
      // The error is published and the task ends normally; m_queue is left as it was.
      if (alive) setState(State::error(std::current_exception()));
      co_return;
    }
    if (!alive) co_return;
    m_queue = std::move(loaded);
    setState(State::data(m_queue));
    // Entries stored before entries named their server are the saved one's.
    if (const auto api = ref().read(apiClientProvider)) spawn(adopt(api->config().serverDeviceId));
  }));
  return State::loading();
}

// Runs one edit in its turn, on the queue as the turn before left it. The answer is `unchanged`
// when the edit did nothing or the notifier is gone, else whether the file took the queue. The
// edit itself must not wait for anything: it works directly on m_queue.
QCoro::Task<OutboxNotifier::Saved> OutboxNotifier::change(Edit edit) {
  return m_changes.run([this, alive = guard(), edit = std::move(edit)]() -> QCoro::Task<Saved> {
    if (!alive) co_return Saved::unchanged;
    // Nothing else reads the queue until this change has published it.
    if (!edit(m_queue)) co_return Saved::unchanged;
    // The save encodes the queue before it returns its future, so nothing refers to m_queue during
    // the wait below.
    auto saving = m_store.save(m_queue);
    // Published while the file is written, saved or not: the queue in memory
    // is what the replays send.
    setState(State::data(m_queue));
    const bool saved = co_await saving;
    if (!alive) co_return Saved::unchanged;
    co_return saved ? Saved::yes : Saved::no;
  });
}

// Tags only entries without a server. For srv-1, a queue naming (none, srv-2, none) becomes
// (srv-1, srv-2, srv-1). When nothing was tagged the edit answers false, and nothing is saved or
// published.
QCoro::Task<> OutboxNotifier::adopt(std::string serverDeviceId) {
  Edit tag = [serverDeviceId = std::move(serverDeviceId)](Queue& queue) {
    bool tagged = false;
    for (auto& entry : queue) {
      if (entry.serverDeviceId) continue;
      entry.serverDeviceId = serverDeviceId;
      tagged = true;
    }
    return tagged;
  };
  auto changing = change(std::move(tag));
  co_await changing;
}

// Looks the entry up in a turn of its own, after the load and the changes asked for earlier. It
// answers a copy, because the queue may change while the caller is sending.
QCoro::Task<std::optional<OutboxEntry>> OutboxNotifier::queued(std::string id) {
  return m_changes.run(
      [this, alive = guard(), id = std::move(id)]() -> QCoro::Task<std::optional<OutboxEntry>> {
        if (!alive) co_return std::nullopt;
        for (const auto& entry : m_queue) {
          if (entry.id == id) co_return entry;
        }
        co_return std::nullopt;
      });
}

QCoro::Task<> OutboxNotifier::enqueue(OutboxEntry entry) {
  if (!entry.serverDeviceId) {
    throw std::invalid_argument("an outbox entry must name its server: " + entry.summary);
  }
  // Built before the entry is moved into the edit below.
  const std::string line =
      "enqueued " + entry.summary + " (" + entry.method + " " + entry.path + ")";
  Edit append = [entry = std::move(entry)](Queue& queue) {
    queue.push_back(entry);
    return true;
  };
  auto changing = change(std::move(append));
  const Saved saved = co_await changing;
  // The entry is in m_queue already. A caller that answers this failure with another enqueue would
  // queue it twice, as the append does not look for an equal id.
  if (saved == Saved::no) {
    throw std::runtime_error("the outbox could not be written to disk (" + line +
                             "); it is kept in memory and written again");
  }
  if (saved == Saved::yes) logger().info(line);
}

QCoro::Task<> OutboxNotifier::remove(std::string id) {
  // An unknown id erases nothing, so the edit answers false and the file is not written.
  Edit drop = [id = std::move(id)](Queue& queue) {
    return std::erase_if(queue, [&](const OutboxEntry& e) { return e.id == id; }) > 0;
  };
  auto changing = change(std::move(drop));
  co_await changing;
}

QCoro::Task<> OutboxNotifier::clear() {
  // Answers true even for a queue that is already empty, so the stored preference is removed in
  // that case too.
  Edit empty = [](Queue& queue) {
    queue.clear();
    return true;
  };
  auto changing = change(std::move(empty));
  co_await changing;
}

QCoro::Task<> OutboxNotifier::markFailed(OutboxEntry entry, std::string message) {
  // Counts from the copy that was sent: an entry read with retryCount 2 is stored with 3.
  const OutboxEntry failed = entry.copyWith(std::move(message), entry.retryCount + 1);
  // Replaces the entry where it stands, which keeps the replay order. One removed during the
  // sending is not brought back, though the queue is still saved and published.
  Edit replace = [failed](Queue& queue) {
    for (auto& e : queue) {
      if (e.id == failed.id) e = failed;
    }
    return true;
  };
  auto changing = change(std::move(replace));
  co_await changing;
}

QCoro::Task<bool> OutboxNotifier::retry(std::string id) {
  if (const auto api = ref().read(apiClientProvider)) {
    // Adopted first, because replay compares servers and would pass over an entry that names none.
    auto adopting = adopt(api->config().serverDeviceId);
    co_await adopting;
  }
  auto replaying = replay(id);
  const auto replayed = co_await replaying;
  if (!replayed) throw std::logic_error("Outbox entry not found: " + id);
  co_return *replayed;
}

// Sends one entry outside the change queue, so that edits can go on during the request. Answers
// true when the server accepted it, false when it stays queued or the notifier went away, and
// nothing when the id is not queued.
QCoro::Task<std::optional<bool>> OutboxNotifier::replay(std::string id) {
  const auto alive = guard();
  auto finding = queued(id);
  const auto entry = co_await finding;
  if (!alive) co_return false;
  if (!entry) co_return std::nullopt;

  const auto api = ref().read(apiClientProvider);
  if (!api) {
    auto marking = markFailed(*entry, "API client not ready");
    co_await marking;
    co_return false;
  }
  // Not a failure of the entry: its retryCount and lastError stay as they are.
  if (entry->serverDeviceId != api->config().serverDeviceId) co_return false;
  MutateOptions options;
  options.idempotencyKey = entry->idempotencyKey;
  for (const auto& [name, value] : entry->headers.value_or(core::TextMap{})) {
    options.extraHeaders.set(name, value);
  }
  // Sent in the name of whoever made the change, not of whoever is signed in.
  if (entry->employeeId) options.extraHeaders.set("X-Employee-Id", *entry->employeeId);
  const RequestBody body =
      entry->bodyJson ? RequestBody::jsonText(*entry->bodyJson) : RequestBody();

  // The reason is collected here and recorded after the try block, since a coroutine cannot await
  // inside a catch handler.
  std::string failure;
  try {
    auto sending = api->mutate(entry->method, entry->path, body, options);
    const ApiResponse answer = co_await sending;
    if (!alive) co_return false;
    // Only the 2xx range takes the entry out of the queue; a 304 or a 409 is recorded as a
    // failure.
    if (answer.statusCode() >= 200 && answer.statusCode() <= 299) {
      auto removing = remove(id);
      co_await removing;
      logger().info("outbox replay OK: " + entry->summary);
      co_return true;
    }
    failure = ApiClient::failureFromResponse(answer)->message();
  } catch (const TransportError& e) {
    failure = ApiClient::failureFromException(e).message();
  } catch (...) {
    failure = describeError(std::current_exception());
  }
  if (!alive) co_return false;
  auto marking = markFailed(*entry, std::move(failure));
  co_await marking;
  co_return false;
}

QCoro::Task<> OutboxNotifier::retryAll() {
  const auto alive = guard();
  const auto api = ref().read(apiClientProvider);
  if (api) {
    auto adopting = adopt(api->config().serverDeviceId);
    co_await adopting;
    if (!alive) co_return;
  }
  // Without a client every entry is tried, to be marked as not sent.
  const std::optional<std::string> server =
      api ? std::optional<std::string>(api->config().serverDeviceId) : std::nullopt;
  // Takes the ids in one turn and replays them afterwards, so entries enqueued during the pass
  // wait for another one. With srv-1 connected and entries for srv-1, srv-2 and srv-1, two ids are
  // listed and one entry is counted as elsewhere.
  auto listing = m_changes.run([this, alive, server]() -> QCoro::Task<std::vector<std::string>> {
    std::vector<std::string> ids;
    if (!alive) co_return ids;
    size_t elsewhere = 0;
    for (const auto& entry : m_queue) {
      if (!server || entry.serverDeviceId == server) {
        ids.push_back(entry.id);
      } else {
        ++elsewhere;
      }
    }
    if (elsewhere > 0) {
      logger().warning(std::to_string(elsewhere) +
                       " outbox entries belong to another server and are kept aside, unsent");
    }
    co_return ids;
  });
  const auto ids = co_await listing;
  if (!alive || ids.empty()) co_return;
  logger().info("retrying " + std::to_string(ids.size()) + " outbox entries");
  for (const auto& id : ids) {
    auto replaying = replay(id);  // an entry that left the queue meanwhile is skipped
    co_await replaying;
    if (!alive) co_return;
  }
}

// The returned function may outlive the notifier, so it carries a weak pointer beside the raw one,
// and enqueueWhileOpen checks it at each call.
OutboxEnqueue outboxEnqueue(Ref& ref) {
  OutboxNotifier& outbox = ref.read(outboxProvider.notifier());
  std::weak_ptr<const void> open = outbox.holdWhileRunning();
  return [outbox = &outbox, open](OutboxEntry entry) {
    return enqueueWhileOpen(outbox, open, std::move(entry));
  };
}

namespace detail {

std::monostate replayWhenConnected(Ref& ref) {
  ProviderContainer* container = &ref.container();
  // Shared with the listener, which needs it after this function has returned. Empty until a first
  // status is seen.
  auto last = std::make_shared<std::optional<WsConnectionStatus>>();
  ref.listen(
      wsConnectionStateProvider,
      [container, last](const AsyncValue<WsConnectionState>& next) {
        // States without a settled value leave `last` alone, so a reload between two connected
        // states does not start a pass.
        if (next.isLoading() || !next.hasValue()) return;
        const WsConnectionStatus status = next.value()->status;
        // An empty `last` also differs from connected, so a first status of connected is due. Of
        // connected, connected, another status, connected, the first and the fourth start a pass.
        const bool due =
            *last != WsConnectionStatus::connected && status == WsConnectionStatus::connected;
        *last = status;
        if (due) spawn(container->read(outboxProvider.notifier()).retryAll());
      },
      true);
  return {};
}

}  // namespace detail

const NotifierProvider<OutboxNotifier> outboxProvider("outboxProvider");

const Provider<std::monostate> outboxAutoRetryProvider("outboxAutoRetryProvider",
                                                       detail::replayWhenConnected);

}  // namespace cashier
