#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "core/utils/executor.h"
#include "local_db/database/sql_session.h"
#include "local_db/database/sqlite_connection.h"

namespace local_db {

/// The one connection to the database file, served by one background worker
/// thread that runs every job strictly in arrival order. The file is opened by
/// the first job, which first runs the opening sequence; until that is done no
/// other job starts. A failed opening is final: every job then fails with that
/// first error and nothing is tried again (only a new connection retries).
///
/// Calls may come from any thread. Results travel back through the executor,
/// which must outlive the connection.
class DatabaseConnection {
 public:
  struct Options {
    std::filesystem::path file;
    core::Executor* executor = nullptr;
    /// See SqliteConnection::StatementHook.
    SqliteConnection::StatementHook statementHook;
  };

  enum class State { constructed, opening, open, failed, closed };

  using OpeningSequence = std::function<void(Session&)>;
  using Job = std::function<void(Session&)>;
  using FailedJob = std::function<void(std::exception_ptr)>;

  explicit DatabaseConnection(Options options);
  /// Runs the jobs already queued, closes the file and stops the worker.
  ~DatabaseConnection();
  DatabaseConnection(const DatabaseConnection&) = delete;
  DatabaseConnection& operator=(const DatabaseConnection&) = delete;

  /// What runs on the file before the first job; set it before submitting.
  void setOpeningSequence(OpeningSequence sequence);

  /// Queues `job`; the worker runs it with its session once the file is open,
  /// or calls `failed` with the error when opening failed or the connection
  /// was closed before the job was queued.
  void submit(Job job, FailedJob failed);

  /// Queues the closing: jobs already queued still run, later ones fail with
  /// DatabaseClosedException. `done` runs on the worker once the file is closed.
  void close(std::function<void()> done = {});

  /// Closes, lets the worker finish every queued job and joins it.
  void stopWorker();

  [[nodiscard]] core::Executor& executor() const { return *m_options.executor; }
  [[nodiscard]] std::thread::id workerThreadId() const { return m_worker.get_id(); }
  [[nodiscard]] State state() const;
  [[nodiscard]] const std::filesystem::path& file() const { return m_options.file; }

  /// Jobs queued or running on the workers of every connection: the tests
  /// wait on it until the database has come to rest.
  [[nodiscard]] static int _unfinishedJobs();

 private:
  struct Task {
    Job job;
    FailedJob failed;
    std::function<void()> closeDone;
    bool isClose = false;
  };

  void workerLoop();
  void open();
  void runTask(Task& task);

  Options m_options;
  OpeningSequence m_openingSequence;

  mutable std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<Task> m_queue;
  bool m_closeQueued = false;
  bool m_stop = false;
  State m_state = State::constructed;

  // Worker side only.
  std::unique_ptr<SqliteConnection> m_connection;
  std::unique_ptr<Session> m_session;
  std::exception_ptr m_openError;

  std::thread m_worker;
};

}  // namespace local_db
