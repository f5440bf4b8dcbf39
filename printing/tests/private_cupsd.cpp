/*
 * Runs a CUPS daemon that belongs to one test, with its configuration, spool and logs in the
 * test's folder. The constructor lays out the folder, writes the two configuration files, starts
 * cupsd and waits until its socket accepts a connection; queues can be added after that. The
 * destructor stops the process and waits for it to end. Failures of the set-up are thrown as
 * exceptions.
 */
#include "printing/tests/private_cupsd.h"

#include <chrono>
#include <fstream>
#include <stdexcept>

#include <QProcess>
#include <QString>
#include <QStringList>

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "test_support/wait_until.h"

namespace printing {
namespace {

namespace fs = std::filesystem;

// One check after writing is enough for a failed open as well, since the stream stays in its
// failed state.
void write(const fs::path& file, const std::string& text) {
  std::ofstream out(file);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

// A connection that is accepted shows that cupsd is listening, which the mere presence of the
// socket file would not. No request is sent.
bool answers(const fs::path& socketPath) {
  const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The address starts out zeroed and the copy leaves the last byte alone, so the path ends in a
  // null.
  socketPath.string().copy(address.sun_path, sizeof(address.sun_path) - 1);
  const bool connected =
      ::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  ::close(client);
  return connected;
}

QString text(const fs::path& path) {
  return QString::fromStdString(path.string());
}

}  // namespace

PrivateCupsd::PrivateCupsd(const fs::path& folder)
    : m_folder(folder), m_socket(folder / "cups.sock") {
  // The configuration below points into these folders, so they have to exist before cupsd starts.
  for (const char* sub : {"bin/backend", "bin/daemon", "spool", "cache", "state", "log"}) {
    fs::create_directories(folder / sub);
  }
  // ServerBin points into the test's folder, so the system's cups-exec has to be linked in there.
  // Creating the link throws if it exists already, as does the copy of the backend, so each
  // instance needs a fresh folder.
  fs::create_symlink("/usr/lib/cups/daemon/cups-exec", folder / "bin/daemon/cups-exec");
  // Owned by root and closed to others, cupsd runs it as root.
  const fs::path backend = folder / "bin/backend/rawcopy";
  fs::copy_file(CUPS_TEST_BACKEND, backend);
  fs::permissions(backend, fs::perms::owner_all);

  const std::string root = folder.string();
  // The one Listen line names the socket, so no TCP port is opened that could clash with the
  // system's own cupsd. No login is asked for, so lpadmin can add queues without a password.
  write(folder / "cupsd.conf", "Listen " + m_socket.string() +
                                   "\n"
                                   "LogLevel warn\n"
                                   "Browsing Off\n"
                                   "WebInterface No\n"
                                   "DefaultAuthType None\n"
                                   "<Location />\n"
                                   "  Order allow,deny\n"
                                   "  Allow all\n"
                                   "</Location>\n");
  // The paths cupsd writes to all lie in the folder; the shared data files are still the system's.
  write(folder / "cups-files.conf",
        "ServerRoot " + root + "\nServerBin " + root +
            "/bin\n"
            "DataDir /usr/share/cups\n"
            "RequestRoot " +
            root + "/spool\nCacheDir " + root + "/cache\nStateDir " + root + "/state\nTempDir " +
            root + "/spool\nErrorLog " + root + "/log/error_log\nAccessLog " + root +
            "/log/access_log\nPageLog " + root + "/log/page_log\nPrintcap " + root +
            "/printcap\nSystemGroup root\n");

  m_process = std::make_unique<QProcess>();
  m_process->setProcessChannelMode(QProcess::ForwardedChannels);
  // -f keeps cupsd in the foreground. Otherwise it would detach, and the process held here would
  // end while the daemon ran on under another pid.
  m_process->start(QStringLiteral("cupsd"),
                   {QStringLiteral("-f"), QStringLiteral("-c"), text(folder / "cupsd.conf"),
                    QStringLiteral("-s"), text(folder / "cups-files.conf")});
  if (!m_process->waitForStarted(10000)) throw std::runtime_error("cupsd did not start");
  // The wait also ends when cupsd exits, so a bad configuration does not cost the full 20 seconds;
  // the state is then checked again to tell an exit from an answer. If this throws, the destructor
  // below does not run, but m_process is still destroyed, and QProcess kills a running process
  // then.
  if (!test_support::waitUntil(
          [&] { return m_process->state() == QProcess::NotRunning || answers(m_socket); },
          std::chrono::seconds(20)) ||
      m_process->state() == QProcess::NotRunning) {
    throw std::runtime_error("cupsd did not answer on " + m_socket.string());
  }
}

PrivateCupsd::~PrivateCupsd() {
  const qint64 pid = m_process->processId();
  // The pid is 0 once the process has ended, and a signal to 0 would go to the test's whole
  // process group. SIGTERM lets cupsd shut down in order; it is killed only after ten seconds
  // without an end.
  if (pid > 0) ::kill(static_cast<pid_t>(pid), SIGTERM);
  if (!m_process->waitForFinished(10000)) m_process->kill();
  m_process->waitForFinished(10000);
}

// The port travels in the device URI, where the rawcopy backend finds it. -E has to follow -p:
// there it enables the queue and lets it accept jobs, while in front it would ask for encryption.
void PrivateCupsd::addRawQueue(const std::string& queue, uint16_t port) {
  QProcess lpadmin;
  lpadmin.setProcessChannelMode(QProcess::ForwardedChannels);
  lpadmin.start(QStringLiteral("lpadmin"),
                {QStringLiteral("-h"), text(m_socket), QStringLiteral("-p"),
                 QString::fromStdString(queue), QStringLiteral("-E"), QStringLiteral("-v"),
                 QStringLiteral("rawcopy://127.0.0.1:%1").arg(port)});
  // The wait also fails when lpadmin could not be started. The exit code means something only
  // after a normal exit, so that is checked first.
  if (!lpadmin.waitForFinished(20000) || lpadmin.exitStatus() != QProcess::NormalExit ||
      lpadmin.exitCode() != 0) {
    throw std::runtime_error("lpadmin could not add the queue " + queue);
  }
}

}  // namespace printing
