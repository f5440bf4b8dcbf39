/*
 * Wraps database calls as jobs for the connection's worker and hands the caller a future for the
 * outcome. Watches sit in one list: adding one emits its rows at once, and a later notify pass
 * emits again for those whose table was written.
 */
#include "local_db/database/query_layer.h"

#include <algorithm>

#include "local_db/database/database_connection.h"

namespace local_db {

QueryLayer::QueryLayer(std::unique_ptr<DatabaseConnection> connection)
    : m_connection(std::move(connection)) {}

QueryLayer::~QueryLayer() {
  shutdown();
}

core::Executor& QueryLayer::executor() const {
  return m_connection->executor();
}

void QueryLayer::enqueue(std::function<void(Session&)> job,
                         std::function<void(std::exception_ptr)> failed) {
  m_connection->submit(std::move(job), std::move(failed));
}

std::thread::id QueryLayer::workerThreadId() const {
  return m_connection->workerThreadId();
}

void QueryLayer::shutdown() {
  if (!m_connection) return;
  // Closes and joins the worker, so no job can reach this object afterwards;
  // the connection itself stays for the accessors that read it.
  m_connection->stopWorker();
}

DbFuture<int64_t> QueryLayer::deleteWhere(const TableDef& table, std::vector<Filter> where) {
  // The job holds the table by reference, so the definition must outlive it; the filters move into
  // the job.
  return submit<int64_t>(
      [&table, where = std::move(where)](Session& s) { return s.deleteWhere(table, where); });
}

DbFuture<int64_t> QueryLayer::deleteAll(const TableDef& table) {
  return deleteWhere(table, {});
}

DbFuture<void> QueryLayer::batch(WriteBatch batch) {
  // A batch that already carries an error becomes a failed future here, without being submitted.
  if (batch.error()) return failed<void>(batch.error());
  return submit<void>([batch = std::move(batch)](Session& s) { s.batch(batch); });
}

DbFuture<void> QueryLayer::customStatement(SqlText sql, SqlArgs args) {
  return submit<void>([sql, args = std::move(args)](Session& s) { s.customStatement(sql, args); });
}

DbFuture<std::vector<ResultRow>> QueryLayer::customSelect(SqlText sql, SqlArgs args) {
  return submit<std::vector<ResultRow>>(
      [sql, args = std::move(args)](Session& s) { return s.customSelect(sql, args); });
}

DbFuture<void> QueryLayer::close() {
  auto state = std::make_shared<detail::FutureState<void>>(executor(), workerThreadId());
  // The callback shares ownership of the state, so the caller may drop the future before closing
  // finishes.
  m_connection->close([state] { state->complete(Result<void>()); });
  return DbFuture<void>(state);
}

void QueryLayer::addWatch(WatchEntry entry, Session& session) {
  // Registered before the first emission, so the watch stays listed even if emitting throws.
  m_watches.push_back(entry);
  entry.emitRows(session);
}

void QueryLayer::notifyWatchers(Session& session) {
  const auto written = session.takeWrittenTables();
  // Inactive watches are dropped before the empty check, so a pass without writes still prunes
  // them and none emits below.
  std::erase_if(m_watches, [](const WatchEntry& e) { return !e.state->active; });
  if (written.empty()) return;
  for (const auto& entry : m_watches) {
    if (written.count(entry.table) > 0) entry.emitRows(session);
  }
}

}  // namespace local_db
