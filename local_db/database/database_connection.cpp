#include "local_db/database/database_connection.h"

#include <atomic>
#include <stdexcept>

#include "core/utils/logger.h"
#include "local_db/database/database_errors.h"
#include "local_db/database/db_future.h"

namespace local_db {
namespace {

const core::Logger& logger() {
  return core::Logger::get("local_db");
}

// From the queueing of a job until it ran and handed its result on.
std::atomic<int> unfinishedJobs{0};

}  // namespace

DatabaseConnection::DatabaseConnection(Options options) : m_options(std::move(options)) {
  if (m_options.executor == nullptr) throw std::invalid_argument("a database needs an executor");
  m_worker = std::thread([this] { workerLoop(); });
}

DatabaseConnection::~DatabaseConnection() {
  stopWorker();
}

void DatabaseConnection::stopWorker() {
  if (!m_worker.joinable()) return;
  close();
  {
    std::lock_guard lock(m_mutex);
    m_stop = true;
  }
  m_wake.notify_all();
  m_worker.join();
}

void DatabaseConnection::setOpeningSequence(OpeningSequence sequence) {
  std::lock_guard lock(m_mutex);
  m_openingSequence = std::move(sequence);
}

DatabaseConnection::State DatabaseConnection::state() const {
  std::lock_guard lock(m_mutex);
  return m_state;
}

void DatabaseConnection::submit(Job job, FailedJob failed) {
  {
    std::lock_guard lock(m_mutex);
    if (!m_closeQueued) {
      m_queue.push_back(Task{std::move(job), std::move(failed), {}, false});
      ++unfinishedJobs;
      m_wake.notify_one();
      return;
    }
  }
  failed(std::make_exception_ptr(DatabaseClosedException()));
}

void DatabaseConnection::close(std::function<void()> done) {
  std::lock_guard lock(m_mutex);
  m_closeQueued = true;
  m_queue.push_back(Task{{}, {}, std::move(done), true});
  m_wake.notify_one();
}

void DatabaseConnection::workerLoop() {
  for (;;) {
    Task task;
    {
      std::unique_lock lock(m_mutex);
      m_wake.wait(lock, [&] { return m_stop || !m_queue.empty(); });
      if (m_queue.empty()) return;
      task = std::move(m_queue.front());
      m_queue.pop_front();
    }
    runTask(task);
    if (!task.isClose) --unfinishedJobs;
  }
}

int DatabaseConnection::_unfinishedJobs() {
  return unfinishedJobs.load();
}

void DatabaseConnection::open() {
  OpeningSequence sequence;
  {
    std::lock_guard lock(m_mutex);
    m_state = State::opening;
    sequence = m_openingSequence;
  }
  try {
    m_connection = std::make_unique<SqliteConnection>(m_options.file, m_options.statementHook);
    m_session = std::make_unique<Session>(*m_connection);
    if (sequence) sequence(*m_session);
    // Writes of the opening itself are nobody's news.
    (void)m_session->takeWrittenTables();
    std::lock_guard lock(m_mutex);
    m_state = State::open;
  } catch (...) {
    m_openError = std::current_exception();
    m_session.reset();
    m_connection.reset();
    logger().severe("opening the database failed", exceptionMessage(m_openError));
    std::lock_guard lock(m_mutex);
    m_state = State::failed;
  }
}

void DatabaseConnection::runTask(Task& task) {
  if (task.isClose) {
    if (m_state != State::closed) {
      m_session.reset();
      m_connection.reset();
      std::lock_guard lock(m_mutex);
      m_state = State::closed;
    }
    if (task.closeDone) detail::runGuarded(task.closeDone);
    return;
  }
  if (m_state == State::constructed) open();
  if (m_state == State::failed) {
    detail::runGuarded([&] { task.failed(m_openError); });
    return;
  }
  detail::runGuarded([&] { task.job(*m_session); });
}

}  // namespace local_db
