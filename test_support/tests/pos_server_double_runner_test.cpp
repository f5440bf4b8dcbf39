/*
 * Runs the double as a program of its own and judges it purely from outside. The fixture writes a
 * JSON script into a temporary folder, starts the program on it and reads the chosen port from the
 * first line of output. The tests then talk HTTP and WebSocket to that port, or look at how the
 * process ended. The exit code tells the endings apart: 0 for a requested stop, 2 for a refused
 * script and 3 for the time limit.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QWebSocket>

#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"

namespace {

constexpr auto kScript = R"({
  "routes": [
    {"method": "GET", "path": "/health",
     "answers": [{"status": 200, "json": {"deviceId": "srv-1", "version": "2.4.0"},
                  "headers": {"X-Served-By": "double"}}]},
    {"prefix": "/api/v1/pos/", "answers": [{"status": 503, "body": "down"}]}
  ],
  "pushes": [
    {"afterMs": 20, "json": {"type": "catalog.updated"}},
    {"afterMs": 40, "text": "second"}
  ]
})";

class PosServerDoubleRunnerTest : public ::testing::Test {
 protected:
  QString writeScript(const std::string& text) {
    const auto path = dir.file("script.json");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the program starts.
    std::ofstream(path) << text;
    return QString::fromStdString(path.string());
  }

  void startRunner(const QString& script, const QStringList& extra = {}) {
    runner.start(QStringLiteral(POS_SERVER_DOUBLE_PROGRAM), QStringList{script} + extra);
    // A failed assertion leaves only this helper, not the test that called it.
    ASSERT_TRUE(runner.waitForStarted(5000));
  }

  // The port from the first line of the runner's output.
  quint16 readPort() {
    // Output can arrive in pieces, so this loops until a whole line is there. It gives 0 when
    // nothing more comes within ten seconds or the process has ended, which the caller must check.
    while (!runner.canReadLine())
      if (!runner.waitForReadyRead(10000)) return 0;
    return static_cast<quint16>(runner.readLine().trimmed().toUInt());
  }

  test_support::TempDir dir;
  // Declared after `dir` and so destroyed first: a process still running is killed before its
  // script's folder is removed.
  QProcess runner;
};

TEST_F(PosServerDoubleRunnerTest, ServesItsScriptAndStopsWhenTold) {
  struct Case {
    const char* name;
    QStringList arguments;
    std::function<void(QProcess&)> stop;
    int exitCode;
  };
  // The last case does nothing to stop the program, so all the requests and pushes below have to
  // fit into its two seconds.
  const Case cases[] = {
      {"on SIGTERM", {}, [](QProcess& p) { p.terminate(); }, 0},
      {"when its input closes", {}, [](QProcess& p) { p.closeWriteChannel(); }, 0},
      {"at its own time limit",
       {QStringLiteral("--max-seconds"), QStringLiteral("2")},
       [](QProcess&) {},
       3},
  };
  const QString script = writeScript(kScript);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    startRunner(script, c.arguments);
    const quint16 port = readPort();
    ASSERT_NE(port, 0);

    QNetworkAccessManager nam;
    QNetworkReply* health =
        nam.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/health").arg(port))));
    ASSERT_TRUE(test_support::waitUntil([&] { return health->isFinished(); }));
    EXPECT_EQ(health->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    EXPECT_EQ(health->rawHeader("X-Served-By"), "double");
    // The JSON comes back compact, without the spaces it has in the script.
    EXPECT_EQ(health->readAll(), R"({"deviceId":"srv-1","version":"2.4.0"})");
    delete health;
    QNetworkReply* down = nam.get(
        QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1/pos/orders").arg(port))));
    ASSERT_TRUE(test_support::waitUntil([&] { return down->isFinished(); }));
    EXPECT_EQ(down->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 503);
    // The order's path is not in the script by name; the prefix route answered it.
    delete down;

    QWebSocket socket;
    QStringList pushed;
    QObject::connect(&socket, &QWebSocket::textMessageReceived, &socket,
                     [&](const QString& text) { pushed << text; });
    socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws?deviceId=d&role=cashier").arg(port)));
    // The pushes are due 20 and 40 ms in, so the order of arrival is checked along with the texts.
    ASSERT_TRUE(test_support::waitUntil([&] { return pushed.size() == 2; }));
    EXPECT_EQ(pushed, (QStringList{QStringLiteral(R"({"type":"catalog.updated"})"),
                                   QStringLiteral("second")}));

    c.stop(runner);
    // The one QProcess serves every case, and it cannot be started again until the previous run
    // has finished.
    ASSERT_TRUE(runner.waitForFinished(10000));
    EXPECT_EQ(runner.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(runner.exitCode(), c.exitCode);
  }
}

TEST_F(PosServerDoubleRunnerTest, RefusesAScriptItCannotRead) {
  struct Case {
    const char* script;
    const char* complaint;
  };
  // Each complaint names the entry at fault by its position, counted from 0.
  const Case cases[] = {
      {"[1, 2]", "script: not a JSON object"},
      {R"({"routes": [{"method": "GET"}]})", "route 0: give \"path\" or \"prefix\""},
      {R"({"routes": [{"path": "/x", "answers": [{"fault": "explode"}]}]})",
       "route 0 answer 0: no fault is named \"explode\""},
      {R"({"pushes": [{"afterMs": -5, "text": "x"}]})", "push 0: \"afterMs\" is out of range"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    startRunner(writeScript(c.script));
    ASSERT_TRUE(runner.waitForFinished(10000));
    EXPECT_EQ(runner.exitCode(), 2);
    EXPECT_TRUE(runner.readAllStandardError().contains(c.complaint));
    // Standard output is where the port would be, so an empty one shows that the program gave up
    // before announcing any.
    EXPECT_TRUE(runner.readAllStandardOutput().isEmpty());
  }
}

}  // namespace
