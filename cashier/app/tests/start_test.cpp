// The built till as real processes on the offscreen platform, each with a
// home and XDG folders of its own and the control port moved to a free one;
// and the start-up in this process. The suite runs in a network namespace
// of its own (run_isolated.sh), since a first start scans for its server.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTcpSocket>

#include <QApplication>
#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QEvent>
#include <QWidget>

#include "cashier/app/bootstrap.h"
#include "cashier/core/async/guarded_application.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/core/utils/single_instance_guard.h"
#include "core/utils/logger.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

quint16 freePort() {
  QTcpServer probe;
  EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
  return probe.serverPort();
}

// A loopback port that is bound but not listened on: taken, and refusing.
class BoundPort {
 public:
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
  BoundPort(const BoundPort&) = delete;
  BoundPort& operator=(const BoundPort&) = delete;
  [[nodiscard]] quint16 port() const { return m_port; }

 private:
  int m_fd;
  quint16 m_port = 0;
};

// One run of the till binary in `home`.
class Till {
 public:
  Till(const std::filesystem::path& home, quint16 port, bool exitAfterFirstPaint) {
    auto env = QProcessEnvironment::systemEnvironment();
    const QString h = QString::fromStdString(home.string());
    env.insert(QStringLiteral("HOME"), h);
    env.insert(QStringLiteral("XDG_DATA_HOME"), h + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), h + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), h + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), h + QStringLiteral("/run"));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QString::fromUtf8(SingleInstanceGuard::kPortVariable), QString::number(port));
    if (exitAfterFirstPaint) {
      env.insert(QString::fromUtf8(Bootstrap::kExitAfterFirstPaintVariable), QStringLiteral("1"));
    }
    std::filesystem::create_directories(home / "run");
    std::filesystem::permissions(home / "run", std::filesystem::perms::owner_all);
    m_process.setProcessEnvironment(env);
    m_process.start(QStringLiteral(CASHIER_BINARY), {});
  }
  ~Till() {
    if (m_process.state() != QProcess::NotRunning) {
      m_process.kill();
      m_process.waitForFinished();
    }
  }
  Till(const Till&) = delete;
  Till& operator=(const Till&) = delete;

  bool finishes(std::chrono::milliseconds within = 20s) {
    return m_process.waitForFinished(static_cast<int>(within.count()));
  }
  [[nodiscard]] bool running() const { return m_process.state() == QProcess::Running; }
  [[nodiscard]] int exitCode() const { return m_process.exitCode(); }
  std::string output() {
    m_output += m_process.readAllStandardOutput().toStdString();
    return m_output;
  }
  std::string errors() {
    m_errors += m_process.readAllStandardError().toStdString();
    return m_errors;
  }

 private:
  QProcess m_process;
  std::string m_output;
  std::string m_errors;
};

bool serves(quint16 port) {
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, port);
  return socket.waitForConnected(200);
}

TEST(Start, AFreshHomeReachesItsFirstScreenWithoutFineLinesOnStandardOutput) {
  test_support::TempDir home;
  Till till(home.path(), freePort(), true);
  ASSERT_TRUE(till.finishes()) << till.output();
  EXPECT_EQ(till.exitCode(), 0) << till.errors();
  const std::string out = till.output();
  EXPECT_NE(out.find("[INFO] "), std::string::npos) << out;
  EXPECT_EQ(out.find("[FINE]"), std::string::npos) << out;
}

TEST(Start, ASupportFolderThatCannotBeMadeLeavesTheTillWithoutLogFilesButStarting) {
  test_support::TempDir home;
  // A file where the application support folder should be: this holds for
  // root too, whom a read-only folder would not stop.
  std::filesystem::create_directories(home.path() / ".local/share");
  std::ofstream(home.path() / ".local/share/cashier") << "not a folder";
  Till till(home.path(), freePort(), true);
  ASSERT_TRUE(till.finishes()) << till.output();
  EXPECT_EQ(till.exitCode(), 0) << till.output() << till.errors();
  EXPECT_NE(till.output().find("cashier.db warm-up failed: "), std::string::npos) << till.output();
}

TEST(Start, ASecondTillEndsWithZeroWhileTheFirstRunsOn) {
  test_support::TempDir home;
  const quint16 port = freePort();
  Till first(home.path(), port, false);
  ASSERT_TRUE(test_support::waitUntil([&] { return serves(port); }, 20s)) << first.output();
  Till second(home.path(), port, false);
  ASSERT_TRUE(second.finishes());
  EXPECT_EQ(second.exitCode(), 0) << second.errors();
  EXPECT_FALSE(test_support::waitUntil([&] { return !first.running(); }, 500ms));
}

TEST(Start, ATakenPortThatCannotBeToldEndsWithOneAndSaysWhy) {
  test_support::TempDir home;
  const BoundPort taken;
  Till till(home.path(), taken.port(), false);
  ASSERT_TRUE(till.finishes());
  EXPECT_EQ(till.exitCode(), 1);
  EXPECT_NE(till.errors().find("refused"), std::string::npos) << till.errors();
}

// A widget whose event handler fails, as a screen's code may.
class FailingWidget : public QWidget {
 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) throw std::runtime_error("the list model is gone");
    return QWidget::event(event);
  }
};

// The objects that a flush of deferred deletions deletes, while it lives.
class DeferredDeletes : public QObject {
 public:
  DeferredDeletes() { QCoreApplication::instance()->installEventFilter(this); }
  [[nodiscard]] const std::vector<std::string>& classNames() const { return m_classNames; }

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() == QEvent::DeferredDelete) {
      m_classNames.emplace_back(receiver->metaObject()->className());
    }
    return false;
  }

 private:
  std::vector<std::string> m_classNames;
};

TEST(Bootstrap, StartsPastAFailingShutdownGuardRaisesItsWindowAndLogsToolkitErrors) {
  test_support::TempDir home;
  const QByteArray h = QByteArray::fromStdString(home.path().string());
  qputenv("HOME", h);
  qputenv("XDG_DATA_HOME", h + "/.local/share");
  qputenv("XDG_CONFIG_HOME", h + "/.config");
  qunsetenv("DBUS_SESSION_BUS_ADDRESS");
  qputenv(SingleInstanceGuard::kPortVariable, QByteArray::number(freePort()));
  installCrashSafePrefsStore();

  core::ScopedLogCapture logs;
  int exitCode = -1;
  Bootstrap::Options options;
  options.installShutdownGuard = []() -> QCoro::Task<> {
    throw std::runtime_error("the window manager refused");
    co_return;
  };
  options.exit = [&](int code) { exitCode = code; };
  {
    Bootstrap bootstrap(options);
    QCoro::waitFor(bootstrap.run());
    EXPECT_EQ(logs.count(core::LogLevel::warning, "cashier.boot",
                         "shutdown order guard o'rnatilmadi: the window manager refused"),
              1u);
    ASSERT_NE(bootstrap.app(), nullptr);
    EXPECT_TRUE(test_support::waitUntil(
        [&] {
          const QWidget* screen = bootstrap.app()->bootGate()->screen();
          return screen != nullptr && screen->objectName() == QStringLiteral("setup-screen");
        },
        10s));
    EXPECT_EQ(exitCode, -1);

    // What a second start asks: shown, and in full screen again when it was.
    for (const bool fullScreen : {false, true}) {
      SCOPED_TRACE(fullScreen ? "full screen" : "windowed");
      QWidget& window = *bootstrap.window();
      fullScreen ? window.showFullScreen() : window.showNormal();
      window.hide();
      QCoro::waitFor(bootstrap.raiseWindow());
      EXPECT_TRUE(window.isVisible());
      EXPECT_EQ(window.isFullScreen(), fullScreen);
    }

    FailingWidget failing;
    QEvent user(QEvent::User);
    QApplication::sendEvent(&failing, &user);
    qCritical("a style sheet could not be parsed");
    EXPECT_EQ(logs.count(core::LogLevel::severe, "cashier.boot",
                         "UI toolkit error: the list model is gone | screen="),
              1u);
    EXPECT_EQ(logs.count(core::LogLevel::severe, "cashier.boot",
                         "UI toolkit error: a style sheet could not be parsed | screen="),
              1u);
    EXPECT_EQ(logs.count(core::LogLevel::severe, "cashier.boot", "uncaught zone error"), 0u);
  }

  // The tear-down comes after the loop, which would never run a deletion
  // left for later: a network manager would keep its thread on into exit.
  DeferredDeletes left;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(left.classNames(), std::vector<std::string>{});
}

}  // namespace
}  // namespace cashier

// The till's own application object, whose event delivery is the boundary
// that start-up routes to the log.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  cashier::GuardedApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
