// The single-instance guard as two real processes, and its control connections
// from raw TCP clients on 127.0.0.1, on virtual time.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>
#include <QHostAddress>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTcpSocket>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/utils/single_instance_guard.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/fine_logs.h"
#include "test_support/quiet_loop.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

constexpr std::string_view kLogger = "single_instance_guard";

// Listening on port 0 makes the system pick a free port. The probe is destroyed on return, which
// releases the port again so that a till started afterwards can bind it.
quint16 freePort() {
  QTcpServer probe;
  EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
  return probe.serverPort();
}

// A till process that only takes the guard, on a port of the test's own.
class Till {
 public:
  // The child gets the whole system environment plus the port variable, since setting only the
  // variable would take away the paths it may need to load its libraries. start() returns before
  // the process is up, so tests wait for output or for the end instead of reading at once.
  explicit Till(quint16 port) {
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromUtf8(SingleInstanceGuard::kPortVariable), QString::number(port));
    m_process.setProcessEnvironment(env);
    m_process.start(QStringLiteral(SINGLE_INSTANCE_CHILD), {});
  }
  // A primary runs until it is killed, so a till still alive at the end of its scope is stopped
  // here. Waiting for the end keeps it from outliving its test or round.
  ~Till() {
    if (m_process.state() != QProcess::NotRunning) {
      m_process.kill();
      m_process.waitForFinished();
    }
  }

  // Reading drains the process's buffer, so each piece is appended and the caller gets everything
  // printed since the start. This lets waitUntil poll it repeatedly and compare the whole text.
  const std::string& output() {
    m_output += m_process.readAllStandardOutput().toStdString();
    return m_output;
  }
  // NotRunning is also the state of a process that failed to start, so the tests check the output
  // and exit code as well.
  bool finished() const { return m_process.state() == QProcess::NotRunning; }
  int exitCode() const { return m_process.exitCode(); }

 private:
  QProcess m_process;
  std::string m_output;
};

TEST(SingleInstanceGuard, ASecondTillSignalsTheFirstWhichShowsItselfOnce) {
  const quint16 port = freePort();
  Till first(port);
  // The second till starts only after the first has reported its role, which settles who is
  // primary before the signal is sent.
  ASSERT_TRUE(test_support::waitUntil([&] { return first.output() == "primary\n"; }))
      << first.output();
  Till second(port);
  ASSERT_TRUE(test_support::waitUntil([&] { return second.finished(); }));
  EXPECT_EQ(second.output(), "signalled\n");
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_TRUE(test_support::waitUntil([&] { return first.output() == "primary\nshown\n"; }))
      << first.output();
  EXPECT_FALSE(first.finished());
}

TEST(SingleInstanceGuard, TwoTillsStartedTogetherGiveExactlyOnePrimary) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const quint16 port = freePort();
    Till a(port);
    Till b(port);
    ASSERT_TRUE(test_support::waitUntil([&] { return a.finished() || b.finished(); }));
    // The primary keeps running, so whichever till has ended is the secondary. Had both ended, b
    // would be taken for the primary and its missing "shown" would fail the round.
    Till& primary = a.finished() ? b : a;
    Till& secondary = a.finished() ? a : b;
    EXPECT_EQ(secondary.output(), "signalled\n");
    EXPECT_EQ(secondary.exitCode(), 0);
    EXPECT_TRUE(test_support::waitUntil([&] { return primary.output() == "primary\nshown\n"; }))
        << primary.output();
  }
}

// A TCP socket bound to the port without listening: the port is taken, yet
// nothing answers on it.
class BoundPort {
 public:
  // The zeroed address leaves the port at 0, so bind() lets the system choose one and
  // getsockname() reads back which it was. The conditions short-circuit: bind() is not tried
  // without a socket.
  BoundPort() : m_fd(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      throw std::runtime_error("cannot bind a loopback port");
    }
    m_port = ntohs(address.sin_port);
  }
  ~BoundPort() { ::close(m_fd); }
  [[nodiscard]] quint16 port() const { return m_port; }

 private:
  int m_fd;
  quint16 m_port = 0;
};

TEST(SingleInstanceGuard, APortThatIsTakenButNotServedCannotBeSignalledAndSaysWhy) {
  BoundPort taken;
  test_support::FakeClock clock;
  // The test never advances this clock, so the failure has to come from the refused connection and
  // not from a deadline running out.
  SingleInstanceGuard guard(taken.port(), std::make_shared<FakeTimerFactory>(clock));
  core::ScopedLogCapture logs;
  int shows = 0;
  const InstanceClaim claim = QCoro::waitFor(guard.acquireOrSignal([&]() -> QCoro::Task<> {
    ++shows;
    co_return;
  }));
  EXPECT_EQ(claim.kind, InstanceClaim::Kind::couldNotSignal);
  EXPECT_NE(claim.reason.find("refused"), std::string::npos) << claim.reason;
  EXPECT_EQ(logs.count(core::LogLevel::warning, kLogger,
                       "secondary instance — could not signal primary: " + claim.reason),
            1u);
  // A claim that failed leaves the guard without a listening port, and the show callback is not
  // run in this process.
  EXPECT_EQ(guard.listeningPort(), 0);
  EXPECT_EQ(shows, 0);
}

class ControlConnections : public test_support::FineLogs {
 protected:
  // The guard is built with port 0 and so listens on a port the system picks; clients ask
  // listeningPort() for the real number. The callback counts a show before it may throw, so a
  // failed show is counted too.
  void SetUp() override {
    FineLogs::SetUp();
    const auto claim = QCoro::waitFor(m_guard.acquireOrSignal([this]() -> QCoro::Task<> {
      ++m_shows;
      if (m_failNextShow) {
        m_failNextShow = false;
        throw std::runtime_error("the window cannot be raised");
      }
      co_return;
    }));
    ASSERT_TRUE(claim.isPrimary());
    EXPECT_EQ(log.count(core::LogLevel::info, kLogger,
                        "primary instance — listening on control port " +
                            std::to_string(m_guard.listeningPort())),
              1u);
  }

  // write() only queues the bytes; they go out while a later wait runs the event loop. Empty bytes
  // give a connection that stays silent. The caller owns the socket, and destroying it ends the
  // connection.
  std::unique_ptr<QTcpSocket> connect(const QByteArray& bytes) {
    auto client = std::make_unique<QTcpSocket>();
    client->connectToHost(QHostAddress::LocalHost, m_guard.listeningPort());
    EXPECT_TRUE(client->waitForConnected(5000));
    if (!bytes.isEmpty()) client->write(bytes);
    return client;
  }
  static bool closed(const QTcpSocket& client) {
    return client.state() == QAbstractSocket::UnconnectedState;
  }
  // Without a text this counts every connection error. The table test expects 1 both with and
  // without the reason for the same log line.
  static size_t errors(const core::ScopedLogCapture& logs, std::string_view text = {}) {
    return logs.count(core::LogLevel::fine, kLogger,
                      "control connection error: " + std::string(text));
  }

  // Declaration order matters: the timer factory is built on the clock and the guard on the
  // factory, and destruction runs the other way round.
  test_support::FakeClock m_clock;
  std::shared_ptr<FakeTimerFactory> m_timers = std::make_shared<FakeTimerFactory>(m_clock);
  SingleInstanceGuard m_guard{0, m_timers};
  int m_shows = 0;
  bool m_failNextShow = false;
};

TEST_F(ControlConnections, OnlyAFirstLineThatTrimsToShowRaisesTheWindow) {
  struct Case {
    const char* name;
    QByteArray bytes;
    int shows;
    std::string error;  // the reason logged; empty when none is
  };
  const std::vector<Case> cases{
      {"the command", "show\n", 1, ""},
      {"blanks around it and a carriage return", " show\r\n", 1, ""},
      {"capitals", "SHOW\n", 0, ""},
      {"garbage", QByteArray("\x01\x02zz\n"), 0, ""},
      {"bytes after another first line", "hello\nshow\n", 0, ""},
      {"invalid UTF-8", QByteArray("sh\xffow\n"), 0, "the line is not UTF-8"},
      {"1 MB without a line feed", QByteArray(1 << 20, 'a'), 0, "first line longer than 256 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one guard, so the counter and the log capture start afresh for each.
    m_shows = 0;
    core::ScopedLogCapture logs;
    auto client = connect(c.bytes);
    // Each is answered by closing, at once and without any time passing.
    ASSERT_TRUE(test_support::waitUntil([&] { return closed(*client); }));
    EXPECT_EQ(m_shows, c.shows);
    EXPECT_EQ(errors(logs), c.error.empty() ? 0u : 1u);
    if (!c.error.empty()) {
      EXPECT_EQ(errors(logs, c.error), 1u);
    }
  }
}

TEST_F(ControlConnections, ASilentConnectionIsClosedAfterTwoSecondsWithoutHoldingUpOthers) {
  auto silent = connect({});
  // One active timer shows that the silent connection's deadline is running. Advancing the clock
  // before that would not count towards its two seconds.
  ASSERT_TRUE(test_support::waitUntil([&] { return m_timers->activeCount() == 1; }));
  auto other = connect("show\n");
  ASSERT_TRUE(test_support::waitUntil([&] { return closed(*other); }));
  EXPECT_EQ(m_shows, 1);

  // 1999 ms is one short of the limit. Waiting for quiet gives a close that came too early time to
  // arrive, so that the check below means something; the next 1 ms completes the 2000.
  m_timers->advance(1999ms);
  ASSERT_TRUE(test_support::waitUntilQuiet());
  EXPECT_FALSE(closed(*silent));
  m_timers->advance(1ms);
  ASSERT_TRUE(test_support::waitUntil([&] { return closed(*silent); }));
  EXPECT_EQ(errors(log, "no line within 2 s"), 1u);
  EXPECT_EQ(m_shows, 1);
}

TEST_F(ControlConnections, APeerThatLeavesMidLineAndAFailingShowLeaveTheGuardServing) {
  auto leaving = connect("sho");
  ASSERT_TRUE(leaving->waitForBytesWritten(5000));
  leaving->disconnectFromHost();
  ASSERT_TRUE(test_support::waitUntil([&] { return errors(log) == 1; }));
  EXPECT_EQ(errors(log, "connection closed before a line"), 1u);

  // The flag makes the next show throw once. The client is still closed, and the exception's text
  // becomes the logged reason.
  m_failNextShow = true;
  auto failing = connect("show\n");
  ASSERT_TRUE(test_support::waitUntil([&] { return closed(*failing); }));
  EXPECT_EQ(errors(log, "the window cannot be raised"), 1u);

  auto next = connect("show\n");
  ASSERT_TRUE(test_support::waitUntil([&] { return closed(*next); }));
  // Two shows: the one that threw, counted before its exception, and the one that followed it.
  EXPECT_EQ(m_shows, 2);
}

}  // namespace
}  // namespace cashier
