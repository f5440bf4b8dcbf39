#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "local_db/database/db_future.h"
#include "local_db/database/sql_session.h"
#include "local_db/database/watch_handle.h"

namespace local_db {

class DatabaseConnection;

/// The asynchronous typed query layer over one DatabaseConnection. Every call
/// may come from any thread; it is queued to the worker in arrival order and
/// its result comes back through a DbFuture on the connection's executor. No
/// SQL ever runs on the calling thread.
///
/// Writes are validated on the calling thread, so a refused companion fails its
/// future without reaching the worker. After each job the watchers of the
/// tables it wrote are re-queried on the worker (see Session for the rules),
/// and their emissions follow the job's own result on the executor.
class QueryLayer {
 public:
  explicit QueryLayer(std::unique_ptr<DatabaseConnection> connection);
  /// Finishes the queued calls and closes the file.
  virtual ~QueryLayer();
  QueryLayer(const QueryLayer&) = delete;
  QueryLayer& operator=(const QueryLayer&) = delete;

  template <class Table>
  DbFuture<std::vector<typename Table::Row>> select(const SelectQuery<Table>& query) {
    return submit<std::vector<typename Table::Row>>(
        [query](Session& s) { return s.select(query); });
  }

  /// The one matching row or none; two or more rows fail with TooManyRowsException.
  template <class Table>
  DbFuture<std::optional<typename Table::Row>> single(const SelectQuery<Table>& query) {
    return submit<std::optional<typename Table::Row>>(
        [query](Session& s) { return s.single(query); });
  }

  /// Emits the query's rows once now and again after every write to its table
  /// through this layer, until the handle is released. A failing query (a row
  /// that cannot be read) is emitted as an error; the watch stays open.
  template <class Table>
  WatchHandle watch(const SelectQuery<Table>& query,
                    std::function<void(Result<std::vector<typename Table::Row>>)> listener) {
    return watch(
        query, [](std::vector<typename Table::Row>&& rows) { return std::move(rows); },
        std::move(listener));
  }

  /// As `watch`, with `map(std::vector<Row>&&)` run on the worker for every
  /// emission, so that decoding rows into records stays off the listener's
  /// thread; what `map` throws is emitted as an error.
  template <class Table, class Map, class Listener>
  WatchHandle watch(const SelectQuery<Table>& query, Map map, Listener listener);

  /// Emits what `fetch(Session&)` gives, run on the worker, once now and again
  /// after every write to `table` through this layer, until the handle is
  /// released; what `fetch` throws is emitted as an error. For reads a typed
  /// select cannot express, such as one that passes over a row it cannot read.
  template <class Fetch, class Listener>
  WatchHandle watchTable(const TableDef& table, Fetch fetch, Listener listener);

  /// Validated, then "INSERT OR REPLACE"; gives the written row's row id.
  template <TableCompanion C>
  DbFuture<int64_t> insert(const C& companion) {
    try {
      validateIntegrity(companion, true);
    } catch (...) {
      return failed<int64_t>(std::current_exception());
    }
    return submit<int64_t>(
        [write = companionWrite(companion)](Session& s) { return s.insertWrite(write); });
  }

  /// Sets the present members on the matching rows; gives the number changed.
  template <TableCompanion C>
  DbFuture<int64_t> update(const C& companion, std::vector<Filter> where = {}) {
    try {
      validateIntegrity(companion, false);
    } catch (...) {
      return failed<int64_t>(std::current_exception());
    }
    return submit<int64_t>([write = companionWrite(companion), where = std::move(where)](
                               Session& s) { return s.updateWrite(write, where); });
  }

  DbFuture<int64_t> deleteWhere(const TableDef& table, std::vector<Filter> where);
  DbFuture<int64_t> deleteAll(const TableDef& table);
  DbFuture<void> batch(WriteBatch batch);

  /// Runs `body(Session&)` on the worker inside one transaction and gives what
  /// it returns; a throw rolls everything back and fails the future with it.
  /// Watchers of the tables it wrote are told after the commit.
  template <class F>
  auto transaction(F body) -> DbFuture<std::invoke_result_t<F&, Session&>> {
    using T = std::invoke_result_t<F&, Session&>;
    return submit<T>([body = std::move(body)](Session& s) mutable { return s.transaction(body); });
  }

  /// Runs `body(Session&)` on the worker as one job, without a transaction.
  template <class F>
  auto run(F body) -> DbFuture<std::invoke_result_t<F&, Session&>> {
    using T = std::invoke_result_t<F&, Session&>;
    return submit<T>([body = std::move(body)](Session& s) mutable { return body(s); });
  }

  DbFuture<void> customStatement(SqlText sql, SqlArgs args = {});
  DbFuture<std::vector<ResultRow>> customSelect(SqlText sql, SqlArgs args = {});

  /// Closes the database after the calls already queued; later calls fail with
  /// DatabaseClosedException. A closed database is never opened again.
  DbFuture<void> close();

  [[nodiscard]] core::Executor& executor() const;
  [[nodiscard]] DatabaseConnection& connection() const { return *m_connection; }

 protected:
  /// Stops the worker after the queued jobs; derived classes call it first in
  /// their destructor, since the opening sequence may still use them.
  void shutdown();

  template <class T, class F>
  DbFuture<T> submit(F fn);
  template <class T>
  DbFuture<T> failed(std::exception_ptr error);

 private:
  struct WatchEntry {
    const TableDef* table;
    std::shared_ptr<WatchState> state;
    std::function<void(Session&)> emitRows;  // not "emit": a Qt macro where Qt is included
  };

  // The connection's calls, out of line, so that the templates here and every
  // file that includes them need no definition of the connection.
  void enqueue(std::function<void(Session&)> job, std::function<void(std::exception_ptr)> failed);
  [[nodiscard]] std::thread::id workerThreadId() const;

  template <class T, class F>
  static Result<T> capture(F& fn, Session& session);
  template <class T>
  static void postEmission(core::Executor& executor, const std::shared_ptr<WatchState>& state,
                           Result<T> result);

  // Worker side.
  void addWatch(WatchEntry entry, Session& session);
  void notifyWatchers(Session& session);

  std::unique_ptr<DatabaseConnection> m_connection;
  std::vector<WatchEntry> m_watches;  // touched on the worker only
};

template <class T, class F>
Result<T> QueryLayer::capture(F& fn, Session& session) {
  try {
    if constexpr (std::is_void_v<T>) {
      fn(session);
      return Result<void>();
    } else {
      return Result<T>(fn(session));
    }
  } catch (...) {
    return Result<T>(std::current_exception());
  }
}

template <class T, class F>
DbFuture<T> QueryLayer::submit(F fn) {
  auto state = std::make_shared<detail::FutureState<T>>(executor(), workerThreadId());
  enqueue(
      [this, state, fn = std::move(fn)](Session& session) mutable {
        state->complete(capture<T>(fn, session));
        notifyWatchers(session);
      },
      [state](std::exception_ptr error) { state->complete(Result<T>(std::move(error))); });
  return DbFuture<T>(state);
}

template <class T>
DbFuture<T> QueryLayer::failed(std::exception_ptr error) {
  auto state = std::make_shared<detail::FutureState<T>>(executor(), workerThreadId());
  state->complete(Result<T>(std::move(error)));
  return DbFuture<T>(state);
}

template <class T>
void QueryLayer::postEmission(core::Executor& executor, const std::shared_ptr<WatchState>& state,
                              Result<T> result) {
  if (!state->active) return;
  executor.post([state, result = std::make_shared<Result<T>>(std::move(result))] {
    std::lock_guard lock(state->mutex);
    if (!state->active) return;
    // Held while it runs: the listener may release its own watch.
    const auto listener = std::static_pointer_cast<std::function<void(Result<T>)>>(state->listener);
    detail::runGuarded([&] { (*listener)(std::move(*result)); });
  });
}

template <class Table, class Map, class Listener>
WatchHandle QueryLayer::watch(const SelectQuery<Table>& query, Map map, Listener listener) {
  return watchTable(
      query.table(),
      [query, map = std::move(map)](Session& s) mutable { return map(s.select(query)); },
      std::move(listener));
}

template <class Fetch, class Listener>
WatchHandle QueryLayer::watchTable(const TableDef& table, Fetch fetch, Listener listener) {
  using T = std::invoke_result_t<Fetch&, Session&>;
  auto state = std::make_shared<WatchState>();
  state->listener = std::make_shared<std::function<void(Result<T>)>>(std::move(listener));
  core::Executor* target = &executor();
  auto emitRows = [fetch = std::move(fetch), state, target](Session& session) mutable {
    postEmission<T>(*target, state, capture<T>(fetch, session));
  };
  enqueue(
      [this, table = &table, state, emitRows](Session& session) {
        addWatch(WatchEntry{table, state, emitRows}, session);
      },
      [target, state](std::exception_ptr error) {
        postEmission<T>(*target, state, Result<T>(std::move(error)));
      });
  return WatchHandle(state);
}

}  // namespace local_db
