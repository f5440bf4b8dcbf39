/*
 * Mounts a tiny tmpfs that only the calling thread and threads started later from it see, and
 * fills it with one filler file that can be removed again. Mount it before starting the threads
 * that are to use it.
 */
#include "test_support/small_file_system.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace test_support {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFiller = ".filler";

// Reads errno, so call it straight after the step that failed.
std::string failed(const char* step) {
  return std::string(step) + ": " + std::strerror(errno);
}

}  // namespace

std::unique_ptr<SmallFileSystem> SmallFileSystem::mount(const fs::path& folder,
                                                        std::string& whyNot) {
  if (geteuid() != 0) {
    whyNot = "a file system of its own needs root";
    return nullptr;
  }
  // The calling thread alone leaves the machine's mounts; none of its
  // mounts propagates back to them.
  if (::unshare(CLONE_NEWNS) != 0) {
    whyNot = failed("no mount namespace can be made here");
    return nullptr;
  }
  // Must follow `unshare`: before it, this would change the machine's own mounts.
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    whyNot = failed("the mounts could not be made private");
    return nullptr;
  }
  fs::create_directories(folder);
  if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k,mode=0700") != 0) {
    whyNot = failed("no tmpfs could be mounted");
    return nullptr;
  }
  return std::unique_ptr<SmallFileSystem>(new SmallFileSystem(folder));
}

// Detaching works even while files on it are still open.
SmallFileSystem::~SmallFileSystem() {
  ::umount2(m_folder.c_str(), MNT_DETACH);
}

void SmallFileSystem::fill() {
  const fs::path filler = m_folder / kFiller;
  const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) throw std::system_error(errno, std::generic_category(), "cannot make the filler");
  static const char block[4096] = {};
  for (;;) {
    // Whole blocks go first, for speed; a short write counts as progress, and the loop ends at the
    // first real error, normally a full disk.
    const ssize_t n = ::write(fd, block, sizeof block);
    if (n > 0) continue;
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  // What a page holds below its size.
  while (::write(fd, block, 1) == 1) {
  }
  ::close(fd);
}

void SmallFileSystem::empty() {
  // Removing a filler that is not there is no error, so this may come before any `fill`.
  fs::remove(m_folder / kFiller);
}

}  // namespace test_support
