/*
 * Reads whole files and replaces a file so that an interrupted save does not leave it half
 * written. save() runs the steps in a fixed order: write and flush a temporary file, rename it
 * over the real one, then flush the folder. The helpers report a failed step by throwing
 * std::system_error; save() catches whatever is thrown and turns it into a warning and false,
 * while readWhole() lets it reach the caller.
 */
#include "cashier/core/utils/crash_safe_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include "cashier/core/async/exception_boundary.h"
#include "core/utils/logger.h"

namespace cashier::crash_safe_file {

namespace fs = std::filesystem;

namespace {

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
    // The descriptor is given up before closing, so when throwErrno unwinds, the destructor does
    // not close the same number again, which another thread may have been given by then.
    const int fd = std::exchange(m_fd, -1);
    if (::close(fd) != 0) throwErrno(what);
  }

 private:
  int m_fd;
};

void writeAndFlush(const fs::path& file, const std::vector<std::string_view>& pieces) {
  FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (fd.get() < 0) throwErrno("cannot create " + file.string());
  std::vector<iovec> left;
  left.reserve(pieces.size());
  for (const std::string_view piece : pieces) {
    // Empty pieces are dropped because a writev of nothing but empty pieces returns 0, which is
    // treated as an error below.
    if (!piece.empty()) left.push_back({const_cast<char*>(piece.data()), piece.size()});
  }
  size_t first = 0;
  while (first < left.size()) {
    // One writev takes at most IOV_MAX pieces; the rest go in later rounds.
    const int count = static_cast<int>(std::min<size_t>(left.size() - first, IOV_MAX));
    ssize_t n = ::writev(fd.get(), left.data() + first, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      throwErrno("cannot write " + file.string());
    }
    if (n == 0)
      throw std::system_error(EIO, std::generic_category(), "cannot write " + file.string());
    // A short write ends inside some piece: go on from there.
    for (; first < left.size() && static_cast<size_t>(n) >= left[first].iov_len; ++first) {
      n -= static_cast<ssize_t>(left[first].iov_len);
    }
    // With pieces of 5 and 10 bytes and 8 written, the loop above passes the first piece and
    // leaves n at 3, so the second now starts 3 bytes in with 7 left.
    if (n > 0) {
      left[first].iov_base = static_cast<char*>(left[first].iov_base) + n;
      left[first].iov_len -= static_cast<size_t>(n);
    }
  }
  // Must come before the rename, or after a power cut the final name could stand for contents that
  // never reached the disk.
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

}  // namespace

std::string readWhole(const fs::path& file) {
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

bool save(const std::optional<fs::path>& folder, const std::string& fileName,
          const std::function<std::vector<std::string_view>()>& text) {
  if (!folder) {
    logger().warning("unable to determine where to write preferences");
    return false;
  }
  try {
    fs::create_directories(*folder);
    const fs::path file = *folder / fileName;
    const fs::path temporary = file.string() + ".tmp";
    // The pieces are built before the temporary file is opened, so if `text` throws, no file has
    // been touched. They are only views: whatever they point into must outlive this call.
    writeAndFlush(temporary, text());
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
      throwErrno("cannot rename " + temporary.string());
    }
    // If this fails the answer is false, although the new file already stands under its name.
    flushFolder(*folder);
    return true;
  } catch (...) {
    logger().warning("error saving preferences to disk: " +
                     describeError(std::current_exception()));
    return false;
  }
}

}  // namespace cashier::crash_safe_file
