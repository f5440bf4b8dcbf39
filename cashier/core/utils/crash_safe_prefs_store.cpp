#include "cashier/core/utils/crash_safe_prefs_store.h"

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <unistd.h>
#include <QPromise>
#include <QThreadPool>

#include <nlohmann/json.hpp>
#include "cashier/core/async/pool_job.h"

#include "cashier/core/async/exception_boundary.h"
#include "core/utils/json_text.h"
#include "core/utils/logger.h"
#include "core/utils/text.h"

namespace cashier {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

constexpr size_t kErrorTextBytes = 300;

const core::Logger& logger() {
  return core::Logger::get("crash_safe_prefs_store");
}

[[noreturn]] void throwErrno(const std::string& what) {
  throw std::system_error(errno, std::generic_category(), what);
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : m_fd(fd) {}
  ~FileDescriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  [[nodiscard]] int get() const { return m_fd; }
  // A close can report a write that failed late (NFS, a full disk).
  void close(const std::string& what) {
    const int fd = std::exchange(m_fd, -1);
    if (::close(fd) != 0) throwErrno(what);
  }

 private:
  int m_fd;
};

std::string readWholeFile(const fs::path& file) {
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) throwErrno("cannot open " + file.string());
  std::string text;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      throwErrno("cannot read " + file.string());
    }
    text.append(buffer, static_cast<size_t>(n));
  }
  return text;
}

void writeAndFlush(const fs::path& file, const std::string& text) {
  FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (fd.get() < 0) throwErrno("cannot create " + file.string());
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd.get(), text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throwErrno("cannot write " + file.string());
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd.get()) != 0) throwErrno("cannot flush " + file.string());
  fd.close("cannot close " + file.string());
}

// Without this the rename itself may be lost in a power cut, and the old file
// come back after the new one was reported saved.
void flushFolder(const fs::path& folder) {
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) throwErrno("cannot open " + folder.string());
  if (::fsync(fd.get()) != 0) throwErrno("cannot flush " + folder.string());
}

bool saveToDisk(const std::optional<fs::path>& folder, const std::string& fileName,
                const ordered_json& map) {
  if (!folder) {
    logger().warning("unable to determine where to write preferences");
    return false;
  }
  try {
    fs::create_directories(*folder);
    const fs::path file = *folder / fileName;
    const fs::path temporary = file.string() + ".tmp";
    writeAndFlush(temporary, core::dumpJson(map));
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
      throwErrno("cannot rename " + temporary.string());
    }
    flushFolder(*folder);
    return true;
  } catch (...) {
    logger().warning("error saving preferences to disk: " +
                     describeError(std::current_exception()));
    return false;
  }
}

}  // namespace

// One thread, so the file steps of two saves never interleave and saves finish
// in the order they were called.
struct CrashSafePrefsStore::Writer {
  QThreadPool pool;
  Writer() { pool.setMaxThreadCount(1); }
};

CrashSafePrefsStore::CrashSafePrefsStore(FolderLookup supportFolder, std::string baseName)
    : m_supportFolder(std::move(supportFolder)),
      m_fileName(std::move(baseName) + ".json"),
      m_writer(std::make_unique<Writer>()) {}

CrashSafePrefsStore::~CrashSafePrefsStore() {
  waitForSaves();
}

void CrashSafePrefsStore::waitForSaves() {
  m_writer->pool.waitForDone();
}

ordered_json CrashSafePrefsStore::getAll(std::string_view prefix) {
  ordered_json result = ordered_json::object();
  for (const auto& [name, value] : readPreferences().items()) {
    if (std::string_view(name).starts_with(prefix)) result[name] = value;
  }
  return result;
}

QFuture<bool> CrashSafePrefsStore::setValue(const std::string& key, const ordered_json& value) {
  readPreferences()[key] = value;
  return writePreferences();
}

QFuture<bool> CrashSafePrefsStore::remove(const std::string& key) {
  readPreferences().erase(key);
  return writePreferences();
}

ordered_json& CrashSafePrefsStore::readPreferences() {
  if (!m_cache) m_cache = std::make_unique<ordered_json>(readFromFile());
  return *m_cache;
}

ordered_json CrashSafePrefsStore::readFromFile() {
  const auto folder = applicationSupportPath();
  if (!folder) return ordered_json::object();
  const fs::path file = *folder / m_fileName;
  if (!fs::exists(file)) return ordered_json::object();
  const std::string text = readWholeFile(file);
  // An empty file is what a crash right after creating it leaves; there is
  // nothing in it worth keeping aside.
  if (text.empty()) return ordered_json::object();
  try {
    ordered_json decoded = ordered_json::parse(text);
    if (decoded.is_object()) return decoded;
    logger().severe(std::string("prefs file holds ") + decoded.type_name() +
                    ", not an object — quarantining and starting clean");
  } catch (const ordered_json::exception& e) {
    // The parser quotes the token it stopped in, which for a file cut off in
    // a long text is most of the file.
    std::string error(core::utf8Prefix(e.what(), kErrorTextBytes));
    if (error.size() < std::string_view(e.what()).size()) error += "…";
    logger().severe(
        "prefs file is corrupt (likely an interrupted write before crash-safe writes shipped) — "
        "quarantining and starting clean: " +
        error);
  }
  quarantine(file);
  return ordered_json::object();
}

// An earlier quarantined file may hold the only copy of unsent work, so a later
// one never takes its name.
void CrashSafePrefsStore::quarantine(const fs::path& file) {
  const std::string base = file.string() + ".corrupt";
  fs::path target = base;
  std::error_code ec;
  for (int n = 1; !ec && fs::exists(target, ec); ++n) target = base + "." + std::to_string(n);
  if (!ec) fs::rename(file, target, ec);
  if (ec) logger().warning("could not quarantine the corrupt prefs file: " + ec.message());
}

QFuture<bool> CrashSafePrefsStore::writePreferences() {
  auto promise = std::make_shared<QPromise<bool>>();
  promise->start();
  QFuture<bool> future = promise->future();
  auto snapshot = std::make_shared<const ordered_json>(*m_cache);
  startOnPool(m_writer->pool,
              [promise, folder = applicationSupportPath(), fileName = m_fileName, snapshot] {
                promise->addResult(saveToDisk(folder, fileName, *snapshot));
                promise->finish();
              });
  return future;
}

std::optional<fs::path> CrashSafePrefsStore::applicationSupportPath() const {
  if (!m_supportFolder) return std::nullopt;
  auto folder = m_supportFolder();
  if (folder && folder->empty()) return std::nullopt;
  return folder;
}

}  // namespace cashier
