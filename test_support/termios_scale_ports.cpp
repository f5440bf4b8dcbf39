/*
 * Gives the scale driver serial ports that are opened by path through termios, and gives tests a
 * pseudo-terminal to play the scale. A port is opened first, then configured, then polled with
 * bytesWaiting() and readNow(). The ports of one layer record their errors in a single shared
 * LastError, so lastErrorMessage() tells of whichever port recorded last. On the test's side,
 * PseudoTerminal writes to the master and waits on the slave's queue, so that a following read
 * finds the bytes there.
 */
#include "test_support/termios_scale_ports.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <thread>
#include <utility>

namespace test_support {

// Held through shared_ptr by the layer and by its ports, so a port can outlive the layer that made
// it.
struct TermiosScalePortLayer::LastError {
  int code = 0;  // errno of the last failed call, 0 after a success
};

namespace {

using cashier::ScalePortError;

speed_t speedOf(int baudRate) {
  switch (baudRate) {
    case 1200:
      return B1200;
    case 2400:
      return B2400;
    case 4800:
      return B4800;
    case 9600:
      return B9600;
    case 19200:
      return B19200;
    case 38400:
      return B38400;
    case 57600:
      return B57600;
    case 115200:
      return B115200;
    default:
      throw ScalePortError("unsupported baud rate", EINVAL);
  }
}

tcflag_t sizeOf(int dataBits) {
  switch (dataBits) {
    case 5:
      return CS5;
    case 6:
      return CS6;
    case 7:
      return CS7;
    case 8:
      return CS8;
    default:
      throw ScalePortError("unsupported data bits", EINVAL);
  }
}

class TermiosPort final : public cashier::ScalePort {
 public:
  TermiosPort(std::string path, std::shared_ptr<TermiosScalePortLayer::LastError> last)
      : m_path(std::move(path)), m_last(std::move(last)) {}
  ~TermiosPort() override { close(); }
  TermiosPort(const TermiosPort&) = delete;
  TermiosPort& operator=(const TermiosPort&) = delete;

  bool openForReading() override {
    // O_NONBLOCK lets the open return without waiting for a carrier and makes reads return at
    // once; O_NOCTTY keeps the terminal from becoming the process's controlling one.
    m_fd = ::open(m_path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    m_last->code = m_fd < 0 ? errno : 0;
    return m_fd >= 0;
  }

  [[nodiscard]] bool isOpen() const override { return m_fd >= 0; }

  // Needs an open port. The current settings are read first and then altered, and nothing reaches
  // the terminal until tcsetattr(), so an unsupported rate or size throws with the port unchanged.
  void configure(int baudRate, int dataBits) override {
    termios options{};
    if (::tcgetattr(m_fd, &options) != 0) fail("tcgetattr");
    ::cfmakeraw(&options);
    const speed_t speed = speedOf(baudRate);
    ::cfsetispeed(&options, speed);
    ::cfsetospeed(&options, speed);
    // The size bits are cleared before the new size goes in, as they form one field: CS7 merged
    // into the CS8 that cfmakeraw() sets would still read as CS8. The result has no parity and one
    // stop bit, and CLOCAL ignores the modem lines.
    options.c_cflag =
        (options.c_cflag & ~(CSIZE | PARENB | CSTOPB)) | sizeOf(dataBits) | CREAD | CLOCAL;
    if (::tcsetattr(m_fd, TCSANOW, &options) != 0) fail("tcsetattr");
    m_last->code = 0;
  }

  int bytesWaiting() override {
    int waiting = 0;
    if (::ioctl(m_fd, FIONREAD, &waiting) != 0) {
      m_last->code = errno;
      return -1;
    }
    return waiting;
  }

  std::string readNow(int count) override {
    std::string bytes(static_cast<size_t>(std::max(count, 0)), '\0');
    // An empty queue gives EAGAIN on this non-blocking descriptor and ends as an empty string, not
    // as an error. A read may also bring fewer bytes than asked for, so the string is cut to what
    // came.
    const ssize_t got = ::read(m_fd, bytes.data(), bytes.size());
    if (got < 0 && errno != EAGAIN) fail("read");
    bytes.resize(got < 0 ? 0 : static_cast<size_t>(got));
    return bytes;
  }

  void close() override {
    if (m_fd >= 0) ::close(m_fd);
    // Resetting the descriptor makes a second close(), such as the destructor's, do nothing.
    m_fd = -1;
  }

 private:
  [[noreturn]] void fail(const char* call) {
    m_last->code = errno;
    throw ScalePortError(std::string(call) + ": " + std::strerror(errno), errno);
  }

  std::string m_path;
  std::shared_ptr<TermiosScalePortLayer::LastError> m_last;
  int m_fd = -1;
};

}  // namespace

TermiosScalePortLayer::TermiosScalePortLayer(std::vector<std::string> paths)
    : m_paths(std::move(paths)), m_last(std::make_shared<LastError>()) {}

std::unique_ptr<cashier::ScalePort> TermiosScalePortLayer::portByName(const std::string& name) {
  // The name is not checked against the listed paths; a wrong one shows up when openForReading()
  // returns false.
  return std::make_unique<TermiosPort>(name, m_last);
}

std::optional<std::string> TermiosScalePortLayer::lastErrorMessage() const {
  if (m_last->code == 0) return std::nullopt;
  return std::string(std::strerror(m_last->code));
}

PseudoTerminal::PseudoTerminal() {
  char name[128] = {};
  if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
    throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
  }
  // Raw from the start: no echo back to the master, no line buffering.
  termios raw{};
  ::tcgetattr(m_slave, &raw);
  ::cfmakeraw(&raw);
  ::tcsetattr(m_slave, TCSANOW, &raw);
  ::fcntl(m_master, F_SETFD, FD_CLOEXEC);
  ::fcntl(m_slave, F_SETFD, FD_CLOEXEC);
  // Both descriptors stay open: the slave's own is what queuedAt() asks, whether or not a driver
  // has the path open.
  m_slavePath = name;
}

PseudoTerminal::~PseudoTerminal() {
  closeMaster();
  if (m_slave >= 0) ::close(m_slave);
}

namespace {

// The slave's input queue; none once the master is gone.
std::optional<int> queuedAt(int slave) {
  int queued = 0;
  if (::ioctl(slave, FIONREAD, &queued) != 0) return std::nullopt;
  return queued;
}

// The terminal moves what the master wrote to the slave's queue on a kernel
// worker, so a test waits for it rather than for a fixed time.
bool waitFor(const std::function<bool()>& done) {
  // The condition is tested before the time, so one that already holds succeeds without a sleep.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace

bool PseudoTerminal::write(std::string_view bytes) {
  const int before = queuedAt(m_slave).value_or(0);
  // With 3 bytes still unread and 5 written, the wait is for 8. Nothing may read from the slave
  // meanwhile, since that lowers the count being waited for.
  const auto expected = before + static_cast<int>(bytes.size());
  while (!bytes.empty()) {
    if (m_master < 0) return false;
    const ssize_t put = ::write(m_master, bytes.data(), bytes.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take only part of the bytes; the loop goes on with the rest.
    bytes.remove_prefix(static_cast<size_t>(put));
  }
  return waitFor([&] { return queuedAt(m_slave).value_or(0) >= expected; });
}

void PseudoTerminal::closeMaster() {
  // The destructor calls this too, so a master that is already closed must be accepted. The slave
  // has to be open still, as the hang-up is seen through it.
  if (m_master < 0) return;
  ::close(m_master);
  m_master = -1;
  (void)waitFor([&] { return !queuedAt(m_slave).has_value(); });
}

}  // namespace test_support
