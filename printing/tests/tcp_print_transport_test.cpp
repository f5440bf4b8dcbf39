/*
 * Checks sending jobs over TCP to a loopback printer that can read at once, read slowly, stall,
 * reset or be switched off. The sockets are real but the time-outs run on a fake clock, so the
 * time-out tests first wait for the connection to reach the wanted state and then advance the time
 * by hand. Network failures must come back as transient transport exceptions, whereas an
 * impossible port is an invalid argument. Several tests also read the count of active timers,
 * since a send must leave none behind.
 */
#include "printing/transports/tcp_print_transport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "printing/tests/transport_results.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/loopback_printer.h"
#include "test_support/task_result.h"
#include "test_support/wait_until.h"

namespace printing {
namespace {

using namespace std::chrono_literals;
using test_support::LoopbackPrinter;

// Every byte value, repeated up to `size`, so that a lost or moved byte shows.
Bytes jobOf(std::size_t size) {
  Bytes bytes(size, '\0');
  // Without i / 251 the pattern would repeat every 256 bytes, and two swapped blocks of that size
  // would go unseen. With it byte 0 is 0 but byte 256 is (1792 + 1) & 0xff = 1.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xff);
  return bytes;
}

class TcpPrintTransportTest : public ::testing::Test {
 protected:
  TcpPrintTransport transportTo(quint16 port, std::chrono::milliseconds connectTimeout = 4000ms) {
    return TcpPrintTransport(TcpPrinterTransport{"127.0.0.1", port, connectTimeout}, timers);
  }

  // Waits for the end of the send, so it suits only sends that end without the fake clock being
  // moved. The time-out tests start the task themselves.
  std::shared_ptr<test_support::TaskResult<void>> sent(TcpPrintTransport& transport, Bytes job) {
    return finished(transport.send(std::move(job)));
  }

  std::string endpoint(quint16 port) const { return "127.0.0.1:" + std::to_string(port); }

  // Has to stand before timers, whose initialiser uses it: members are set up in the order of
  // their declaration.
  test_support::FakeClock clock;
  std::shared_ptr<cashier::FakeTimerFactory> timers =
      std::make_shared<cashier::FakeTimerFactory>(clock);
};

TEST_F(TcpPrintTransportTest, DeliversExactlyTheBytesOfEachJobOverAConnectionOfItsOwn) {
  LoopbackPrinter printer;
  TcpPrintTransport transport = transportTo(printer.port());
  // The last job ends in a zero byte, so its length of 5 is given; taken as a C string it would
  // lose that byte.
  const Bytes jobs[] = {jobOf(300), jobOf(3 * 1024 * 1024), Bytes("\x1b@\x1dV\x00", 5)};
  for (const Bytes& job : jobs) ASSERT_FALSE(sent(transport, job)->error);

  // A send can be done before the printer has noticed the end of the connection, so its records
  // are read only after the third one has left the open state.
  ASSERT_TRUE(test_support::waitUntil([&] {
    return printer.connectionCount() == 3 && printer.endOf(2) != LoopbackPrinter::End::open;
  }));
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // A reset instead would mean that the connection was broken off, with bytes possibly lost on
    // the way.
    EXPECT_EQ(printer.endOf(i), LoopbackPrinter::End::closed);
    EXPECT_EQ(printer.bytesOf(i), jobs[i]);
  }
  EXPECT_EQ(timers->activeCount(), 0U) << "no time-out outlives its send";
}

TEST_F(TcpPrintTransportTest, WaitsForASlowPrinterToTakeTheWholeJob) {
  // 256 KiB at 400 KiB a second take about 0.64 seconds of real time. The fake clock stands still
  // meanwhile, so no time-out can cut the job short.
  LoopbackPrinter printer({.mode = LoopbackPrinter::Mode::paced, .bytesPerSecond = 400 * 1024});
  TcpPrintTransport transport = transportTo(printer.port());
  const Bytes job = jobOf(256 * 1024);
  ASSERT_FALSE(sent(transport, job)->error);
  ASSERT_TRUE(test_support::waitUntil(
      [&] {
        return printer.connectionCount() == 1 && printer.endOf(0) != LoopbackPrinter::End::open;
      },
      10s));
  EXPECT_EQ(printer.bytesOf(0), job);
}

TEST_F(TcpPrintTransportTest, ARefusedOrBrokenConnectionFailsAsASocketErrorWorthRetrying) {
  const struct {
    const char* name;
    LoopbackPrinter::Options printer;
  } cases[] = {
      {"a printer that is off", {.mode = LoopbackPrinter::Mode::stopped}},
      {"a printer that resets mid-job",
       {.mode = LoopbackPrinter::Mode::resetting, .resetAfterBytes = 1000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackPrinter printer(c.printer);
    TcpPrintTransport transport = transportTo(printer.port());
    // 8 MiB is far more than the 1000 bytes after which the resetting printer breaks off, so the
    // failure falls inside the job.
    const auto failure = transportFailure(sent(transport, jobOf(8 * 1024 * 1024))->error);
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->transient());
    const std::string start = "TCP send to " + endpoint(printer.port()) + " failed: ";
    // Only the fixed start is compared, because the rest depends on the socket error.
    EXPECT_EQ(failure->message().substr(0, start.size()), start) << failure->message();
    EXPECT_GT(failure->message().size(), start.size()) << "with the socket's own description";
    EXPECT_EQ(std::string(failure->what()),
              "PrintTransportException(transient=true): " + failure->message());
    EXPECT_EQ(timers->activeCount(), 0U);
  }
}

TEST_F(TcpPrintTransportTest, AFlushThatStallsFailsAfterEightSecondsWithoutTryingToClose) {
  LoopbackPrinter printer({.mode = LoopbackPrinter::Mode::stalled});
  TcpPrintTransport transport = transportTo(printer.port());
  // Started without waiting, because the send ends only after the fake clock has moved. The job is
  // large so that part of it stays unflushed once the printer stops reading.
  auto sending = test_support::startTask(transport.send(jobOf(16 * 1024 * 1024)));
  // The printer holds what it will ever take once its window is full.
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return printer.connectionCount() == 1 && printer.unreadBytes(0) > 0; }));
  // Stopping one millisecond short and then adding it pins the limit exactly: no failure before
  // it, a failure on it.
  timers->advance(TcpPrintTransport::kIoTimeout - 1ms);
  // Runs what the advance has posted; otherwise a failure that came too early would slip past the
  // next check.
  test_support::runPostedEvents();
  EXPECT_FALSE(sending->done);
  timers->advance(1ms);
  ASSERT_TRUE(test_support::waitUntil([&] { return sending->done; }));

  const auto failure = transportFailure(sending->error);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->message(),
            "Printer " + endpoint(printer.port()) + " javob bermadi (band yoki osilib qolgan)");
  EXPECT_TRUE(failure->transient());
  EXPECT_EQ(timers->activeCount(), 0U) << "no close, with its own time-out, was tried";
  ASSERT_TRUE(
      test_support::waitUntil([&] { return printer.endOf(0) != LoopbackPrinter::End::open; }));
  EXPECT_EQ(printer.endOf(0), LoopbackPrinter::End::reset)
      << "the printer drops the rest instead of printing half a job";
}

// A listener whose backlog is full: the system leaves further connects
// unanswered, as a printer that is gone from the network does.
class UnansweredPort {
 public:
  UnansweredPort() {
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port lets the system choose a free one. getsockname writes it back into address,
    // which the fillers then connect to.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(m_listener, 0) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      throw std::runtime_error("no listener");
    }
    m_port = ntohs(address.sin_port);
    // Backlog 0 still queues one; two more fill what the system keeps.
    for (int& filler : m_fillers) {
      // Non-blocking, because a connect left unanswered by the full backlog would hold up the
      // constructor. The result is ignored since such a connect is still in progress.
      filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      (void)::connect(filler, reinterpret_cast<sockaddr*>(&address), length);
    }
  }
  ~UnansweredPort() {
    for (int filler : m_fillers) ::close(filler);
    ::close(m_listener);
  }
  // The object owns three descriptors, and a copy would close them a second time.
  UnansweredPort(const UnansweredPort&) = delete;
  UnansweredPort& operator=(const UnansweredPort&) = delete;

  [[nodiscard]] quint16 port() const { return m_port; }

 private:
  int m_listener = -1;
  int m_fillers[2] = {-1, -1};
  quint16 m_port = 0;
};

TEST_F(TcpPrintTransportTest, AConnectThatGetsNoAnswerFailsAfterTheConfiguredTimeOut) {
  UnansweredPort port;
  // Differs from the helper's default of 4000 ms, so a transport that ignored the setting would
  // still be waiting when the failure is due.
  TcpPrintTransport transport = transportTo(port.port(), 1500ms);
  auto sending = test_support::startTask(transport.send(jobOf(100)));
  // The time-out has to be armed before the clock moves, or the advance would not count towards
  // it.
  ASSERT_TRUE(test_support::waitUntil([&] { return timers->activeCount() == 1; }));
  timers->advance(1499ms);
  test_support::runPostedEvents();
  ASSERT_FALSE(sending->done);
  timers->advance(1ms);
  ASSERT_TRUE(test_support::waitUntil([&] { return sending->done; }));
  const auto failure = transportFailure(sending->error);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->message(),
            "TCP send to " + endpoint(port.port()) + " failed: Connection timed out");
  EXPECT_TRUE(failure->transient());
}

TEST_F(TcpPrintTransportTest, APortNoSocketCanHaveIsAnErrorOfItsOwnNotRetried) {
  // The first two values lie just outside 0 to 65535. The port is passed as 64 bits, so nothing
  // wraps on the way: cut to 16 bits, 70000 would become the valid port 4464.
  for (const int64_t port : {int64_t{-1}, int64_t{65536}, int64_t{70000}}) {
    SCOPED_TRACE(port);
    TcpPrintTransport transport(TcpPrinterTransport{"127.0.0.1", port, 4000ms}, timers);
    const auto sending = sent(transport, jobOf(10));
    // Not being a transport exception, it carries no retry flag; sending again could not help.
    EXPECT_FALSE(transportFailure(sending->error));
    EXPECT_THROW(std::rethrow_exception(sending->error), std::invalid_argument);
  }
}

}  // namespace
}  // namespace printing
