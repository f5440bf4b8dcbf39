// pos-server-double SCRIPT [--port N] [--max-seconds N]
//
// Serves a script (see pos_double_script.h) on 127.0.0.1 for tests that run
// the till as a second process. Prints the port as the first line of its
// output, and stops on SIGTERM or SIGINT, when its standard input closes, or
// after --max-seconds (600 by default), so that a lost runner never lingers.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

#include "test_support/pos_server_double.h"
#include "test_support/runner/pos_double_script.h"

namespace {

// Read end first, write end second. Global because a signal handler is given nothing but the
// signal's number.
int g_signalPipe[2] = {-1, -1};

// A handler may call only async-signal-safe functions, which `write` is and Qt's are not; the byte
// wakes the notifier in the event loop, which then quits. The result can be dropped: if the pipe
// is full, a wake-up is already waiting.
void onSignal(int) {
  const char byte = 1;
  (void)!::write(g_signalPipe[1], &byte, 1);
}

// Status 2 stands for bad arguments or a bad script, 1 for a failed start, 3 for the time limit.
int usage() {
  std::fputs("usage: pos-server-double SCRIPT [--port N] [--max-seconds N]\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = QCoreApplication::arguments().mid(1);
  // -1 means not given, so that `--port 0` still overrides the script's port.
  int port = -1;
  int maxSeconds = 600;
  QString scriptPath;
  for (qsizetype i = 0; i < args.size(); ++i) {
    bool ok = true;
    // A flag that comes last, without its value, fails this test and the next and ends in the
    // usage text.
    if (args[i] == QStringLiteral("--port") && i + 1 < args.size()) {
      port = args[++i].toInt(&ok);
      ok = ok && port >= 0 && port <= 65535;
    } else if (args[i] == QStringLiteral("--max-seconds") && i + 1 < args.size()) {
      maxSeconds = args[++i].toInt(&ok);
      ok = ok && maxSeconds > 0;
    } else if (scriptPath.isEmpty() && !args[i].startsWith(QLatin1Char('-'))) {
      scriptPath = args[i];
    } else {
      ok = false;
    }
    if (!ok) return usage();
  }
  if (scriptPath.isEmpty()) return usage();

  test_support::PosDoubleScript script;
  try {
    std::ifstream file(scriptPath.toStdString());
    if (!file) throw test_support::PosDoubleScriptError("cannot read " + scriptPath.toStdString());
    std::stringstream text;
    text << file.rdbuf();
    script = test_support::PosDoubleScript::parse(text.str());
  } catch (const test_support::PosDoubleScriptError& e) {
    std::fprintf(stderr, "pos-server-double: %s\n", e.what());
    return 2;
  }

  test_support::PosServerDouble server;
  script.applyTo(server);
  if (!server.start(port >= 0 ? static_cast<quint16>(port) : script.port, script.ipv6)) {
    std::fputs("pos-server-double: cannot listen\n", stderr);
    return 1;
  }

  // The pipe must exist before the handlers are set, as they write to it. Non-blocking, so that a
  // full pipe cannot hold up a handler.
  if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return 1;
  QSocketNotifier stopSignal(g_signalPipe[0], QSocketNotifier::Read);
  QObject::connect(&stopSignal, &QSocketNotifier::activated, &app,
                   [] { QCoreApplication::quit(); });
  std::signal(SIGTERM, onSignal);
  std::signal(SIGINT, onSignal);

  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, &app, [&input] {
    char buffer[256];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    // Input is read and thrown away; 0 is its end. The runner must therefore keep this input open:
    // with /dev/null the server stops at once.
    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {
      // A closed input stays readable, so the notifier would keep firing until the loop ends.
      input.setEnabled(false);
      QCoreApplication::quit();
    }
  });

  int status = 0;
  QTimer::singleShot(std::chrono::seconds(maxSeconds), &app, [&status] {
    std::fputs("pos-server-double: stopping after --max-seconds\n", stderr);
    status = 3;
    QCoreApplication::quit();
  });

  // Printed once the server listens and the signal handlers are set, so a runner may connect or
  // send SIGTERM as soon as it has read the line.
  std::printf("%u\n", static_cast<unsigned>(server.port()));
  // Output into a pipe is buffered in full; without the flush the runner would wait for the port
  // until exit.
  std::fflush(stdout);
  const int loop = app.exec();
  server.stop();
  return loop != 0 ? loop : status;
}
