/*
 * Finds an update in a channel's feed, keeps its package on disk and switches the till to it.
 * initialize() must come first, as every feed request is built from the URL it stores. Checking
 * and installing are separate calls that share only the staged package file, so the install reads
 * the feed again and checks the kept bytes against that fresh entry. A version is unpacked into a
 * temporary folder, renamed into place, named in the current file and then started; a failed start
 * puts the current file back. Failures are reported as UpdateError.
 */
#include "updater/update_framework.h"

#include <algorithm>
#include <string>
#include <utility>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>

#include "core/utils/json_parse.h"
#include "core/utils/logger.h"
#include "updater/version_compare.h"

namespace updater {
namespace {

using namespace std::chrono_literals;

const core::Logger& logger() {
  return core::Logger::get("updater.framework");
}

constexpr cashier::ApiTimeouts kFeedTimeouts{.connect = 8s, .receive = 8s};
// A package may take long on a slow line, but not stall.
constexpr cashier::ApiTimeouts kPackageTimeouts{.connect = 8s, .receive = 30min, .idle = 30s};

std::string text(const QString& value) {
  return value.toStdString();
}

// Versions and channels become parts of file names and URLs, so the pattern has no slash or
// backslash, and ".." is refused separately because single dots are allowed. "1.2.3-beta" passes;
// ".hidden" and "1..2" do not.
bool isPlainName(const QString& value) {
  static const QRegularExpression pattern(QStringLiteral("^[0-9A-Za-z][0-9A-Za-z._+-]*$"));
  return pattern.match(value).hasMatch() && !value.contains(QStringLiteral(".."));
}

// Checked before decoding, because QByteArray::fromHex skips characters that are not hex instead
// of failing.
bool isSha256Hex(const std::string& value) {
  return value.size() == 64 && std::all_of(value.begin(), value.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
         });
}

QCoro::Task<QByteArray> download(std::shared_ptr<cashier::ApiTransport> transport, QUrl url,
                                 cashier::ApiTimeouts timeouts,
                                 std::function<void(int64_t, int64_t)> onProgress = {},
                                 int64_t maxBytes = cashier::kMaxAnswerBytes) {
  // Checked here as well as in initialize(), because a package URL comes from the feed and may
  // name another host.
  if (!isTrustedUpdateSource(url)) {
    throw UpdateError("refusing an update source that is neither HTTPS nor loopback: " +
                      text(url.toString()));
  }
  cashier::TransportRequest request{"GET",    url.toString(QUrl::FullyEncoded).toStdString(),
                                    {},       std::nullopt,
                                    timeouts, std::move(onProgress),
                                    maxBytes};
  const cashier::TransportReply reply = co_await transport->send(std::move(request));
  // Only 200 counts as success. A reply without a status code is treated as 0 and fails too.
  if (reply.statusCode.value_or(0) != 200) {
    throw UpdateError("download of " + text(url.toString()) +
                      " failed: " + std::to_string(reply.statusCode.value_or(0)));
  }
  co_return QByteArray::fromStdString(reply.body);
}

// Strict on purpose: one bad entry rejects the whole feed instead of being skipped. Each field is
// tested for presence and type before its value is read, so a wrong type ends in an UpdateError
// and not in a JSON exception.
std::vector<UpdateInfo> parseFeed(const QByteArray& body, const QUrl& feedFile) {
  const auto fail = [](const std::string& why) {
    return UpdateError("the update feed is malformed: " + why);
  };
  const auto feed = core::parseJsonOrDiscarded(body.toStdString());
  if (!feed.is_object() || !feed.contains("releases") || !feed["releases"].is_array()) {
    throw fail("no \"releases\" list");
  }
  std::vector<UpdateInfo> releases;
  for (const auto& entry : feed["releases"]) {
    if (!entry.is_object()) throw fail("a release is not an object");
    const auto version = entry.find("version");
    const auto package = entry.find("package");
    const auto size = entry.find("size");
    const auto sha = entry.find("sha256");
    if (version == entry.end() || !version->is_string() ||
        !isPlainName(QString::fromStdString(version->get<std::string>()))) {
      throw fail("a release without a usable \"version\"");
    }
    if (package == entry.end() || !package->is_string() || package->get<std::string>().empty()) {
      throw fail("a release without \"package\"");
    }
    if (size == entry.end() || !size->is_number_integer() || size->get<int64_t>() < 0) {
      throw fail("a release without a \"size\"");
    }
    if (sha == entry.end() || !sha->is_string() || !isSha256Hex(sha->get<std::string>())) {
      throw fail("a release without a \"sha256\" digest");
    }
    UpdateInfo info;
    info.version = QString::fromStdString(version->get<std::string>());
    // A relative package name is resolved against the feed file, so it is looked for beside it. An
    // absolute URL replaces the base entirely.
    info.packageUrl = feedFile.resolved(QUrl(QString::fromStdString(package->get<std::string>())));
    info.size = size->get<int64_t>();
    // 64 hex digits become 32 raw bytes, the form in which verifyPackage() gets its computed hash.
    info.sha256 = QByteArray::fromHex(QByteArray::fromStdString(sha->get<std::string>()));
    releases.push_back(std::move(info));
  }
  return releases;
}

// The package as its feed entry promised it, or why not.
void verifyPackage(const QByteArray& bytes, const UpdateInfo& info) {
  // The size goes first as it is cheap and gives a clearer message for a cut-off download.
  if (bytes.size() != info.size) {
    throw UpdateError("the package of " + text(info.version) + " has " +
                      std::to_string(bytes.size()) + " bytes, the feed says " +
                      std::to_string(info.size));
  }
  if (QCryptographicHash::hash(bytes, QCryptographicHash::Sha256) != info.sha256) {
    throw UpdateError("the package of " + text(info.version) +
                      " does not match its SHA-256 in the feed");
  }
}

QString clean(const QString& path) {
  return QDir::cleanPath(QDir(path).absolutePath());
}

// exit() only asks the event loop to end, so this function returns to its caller. It is reached
// only after the new process has started; otherwise the till keeps running and the caller gets the
// exception.
void restartThroughSystem(const QString& program, const QString& folder) {
  if (!QProcess::startDetached(program, {}, folder)) {
    throw UpdateError("could not start " + text(program));
  }
  QCoreApplication::exit(0);
}

}  // namespace

bool isTrustedUpdateSource(const QUrl& url) {
  if (!url.isValid() || url.host().isEmpty()) return false;
  if (url.scheme() == u"https") return true;
  if (url.scheme() != u"http") return false;
  const QHostAddress address(url.host());
  return !address.isNull() && address.isLoopback();
}

// Derives the layout from the program's own path. For /till/app-1.2.3/till the running folder is
// /till/app-1.2.3, the install root is /till and the program name is till.
UpdateFramework::Options UpdateFramework::installedOptions(const QString& runningVersion) {
  const QFileInfo program(QCoreApplication::applicationFilePath());
  const QString folder = clean(program.absolutePath());
  return Options{QFileInfo(folder).absolutePath(), folder, runningVersion, program.fileName(),
                 restartThroughSystem};
}

UpdateFramework::UpdateFramework(Options options, std::shared_ptr<cashier::ApiTransport> transport)
    : m_options(std::move(options)), m_transport(std::move(transport)) {}

void UpdateFramework::initialize(const QUrl& feedUrl) {
  if (!isTrustedUpdateSource(feedUrl)) {
    throw UpdateError("refusing an update feed that is neither HTTPS nor loopback: " +
                      text(feedUrl.toString()));
  }
  QUrl folder = feedUrl;
  // Without the final slash, resolving a file name would replace the last path segment:
  // /updates/win would lead to /updates/releases.x.json instead of /updates/win/releases.x.json.
  if (!folder.path().endsWith(u'/')) folder.setPath(folder.path() + u'/');
  m_feedUrl = folder;
}

QUrl UpdateFramework::feedUrl() const {
  if (!m_feedUrl) throw UpdateError("the update framework was not initialised");
  return *m_feedUrl;
}

QString UpdateFramework::stagedPackagePath(const QString& version) const {
  return m_options.installRoot + QStringLiteral("/packages/") + version + QStringLiteral(".pkg");
}

QString UpdateFramework::versionFolder(const QString& version) const {
  return m_options.installRoot + QStringLiteral("/app-") + version;
}

QCoro::Task<std::optional<UpdateInfo>> UpdateFramework::latestUpdateInfo(QString channel,
                                                                         bool allowDowngrade) {
  // Holds the object alive across the awaits, even if the caller lets go of it. The object must
  // therefore be owned by a shared_ptr.
  const auto self = shared_from_this();
  if (!isPlainName(channel)) throw UpdateError("no such update channel: " + text(channel));
  const QUrl feedFile =
      feedUrl().resolved(QUrl(QStringLiteral("releases.") + channel + QStringLiteral(".json")));
  const QByteArray body = co_await download(m_transport, feedFile, kFeedTimeouts);
  const std::vector<UpdateInfo> releases = parseFeed(body, feedFile);
  std::vector<QString> versions;
  for (const auto& release : releases) versions.push_back(release.version);
  const auto latest = indexOfLatest(versions);
  if (!latest) co_return std::nullopt;
  const UpdateInfo& info = releases[*latest];
  // With downgrades allowed, any version text other than the running one is offered, older ones
  // included. Otherwise it must be strictly newer.
  const bool offered = allowDowngrade ? info.version != m_options.runningVersion.trimmed()
                                      : isNewerVersion(info.version, m_options.runningVersion);
  if (!offered) co_return std::nullopt;
  co_return UpdateInfo(info);
}

QCoro::Task<QByteArray> UpdateFramework::fetchPackage(UpdateInfo info,
                                                      std::function<void(int)> onProgress) {
  const auto self = shared_from_this();
  int reported = -1;
  // Lets progress only rise, so repeated or falling percentages are swallowed. Copies of this
  // lambda share one counter through the reference, which points into the coroutine's frame.
  const auto report = [&reported, onProgress](int percent) {
    if (percent <= reported) return;
    reported = percent;
    if (onProgress) onProgress(percent);
  };
  report(0);
  const qint64 expected = info.size;
  // 100 only once the package passed its checks.
  std::function<void(int64_t, int64_t)> onBytes = [report, expected](int64_t received, int64_t) {
    // Scaled to 99: 500 of 1000 bytes give 49, and all 1000 give 99. The cap covers a body longer
    // than promised, and the test avoids dividing by a size of zero.
    if (expected > 0) report(static_cast<int>(std::min<int64_t>(received * 99 / expected, 99)));
  };
  // A body longer than the feed says fails its check anyway.
  auto downloading =
      download(m_transport, info.packageUrl, kPackageTimeouts, std::move(onBytes), expected);
  QByteArray bytes = co_await std::move(downloading);
  verifyPackage(bytes, info);
  QDir().mkpath(QFileInfo(stagedPackagePath(info.version)).absolutePath());
  // QSaveFile writes to a temporary file and replaces the real one on commit, so an interrupted
  // write leaves no half package under the staged name. If the folder could not be made, open()
  // fails and reports it.
  QSaveFile staged(stagedPackagePath(info.version));
  if (!staged.open(QIODevice::WriteOnly) || staged.write(bytes) != bytes.size() ||
      !staged.commit()) {
    throw UpdateError("could not keep the package of " + text(info.version) + ": " +
                      text(staged.errorString()));
  }
  report(100);
  co_return bytes;
}

// A missing file and one that no longer matches the feed give the same answer, so callers simply
// download again. The bad file stays on disk until a new download replaces it.
std::optional<QByteArray> UpdateFramework::readStaged(const UpdateInfo& info) const {
  QFile staged(stagedPackagePath(info.version));
  if (!staged.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray bytes = staged.readAll();
  try {
    verifyPackage(bytes, info);
  } catch (const UpdateError& e) {
    logger().fine(std::string("dropping the kept package: ") + e.what());
    return std::nullopt;
  }
  return bytes;
}

QCoro::Task<> UpdateFramework::checkAndDownload(QString channel, bool allowDowngrade,
                                                std::function<void(int)> onProgress) {
  const auto self = shared_from_this();
  const std::optional<UpdateInfo> info = co_await latestUpdateInfo(channel, allowDowngrade);
  if (!info) co_return;
  if (readStaged(*info)) {
    if (onProgress) onProgress(100);
    co_return;
  }
  // The returned bytes are not needed here; what counts is the staged file that updateAndRestart()
  // picks up.
  co_await fetchPackage(*info, std::move(onProgress));
}

QCoro::Task<> UpdateFramework::updateAndRestart(bool allowDowngrade, QString channel) {
  const auto self = shared_from_this();
  // The running folder must sit directly below the install root, or switching the current file
  // there would not concern this copy. Checked before any download.
  if (clean(QFileInfo(m_options.runningFolder).absolutePath()) != clean(m_options.installRoot)) {
    throw UpdateError("this copy of the till was not installed by the update layer");
  }
  const std::optional<UpdateInfo> info = co_await latestUpdateInfo(channel, allowDowngrade);
  if (!info) throw UpdateError("channel " + text(channel) + " offers nothing to install");
  std::optional<QByteArray> bytes = readStaged(*info);
  if (!bytes) bytes = co_await fetchPackage(*info, {});
  verifyPackage(*bytes, *info);
  const std::vector<PackageEntry> entries = readUpdatePackage(*bytes);
  // Checked before anything is written, since a version without the program could be installed but
  // not started.
  const bool hasProgram = std::any_of(entries.begin(), entries.end(), [this](const auto& e) {
    return e.path == m_options.programName;
  });
  if (!hasProgram) {
    throw UpdateError("the package of " + text(info->version) + " lacks " +
                      text(m_options.programName));
  }
  const QString target = versionFolder(info->version);
  // installFolder() moves an existing target aside, which must not happen to the folder this
  // process runs from.
  if (clean(target) == clean(m_options.runningFolder)) {
    throw UpdateError("version " + text(info->version) + " is the one running");
  }
  // Made inside the install root so that the later step is a rename within one folder tree. Until
  // then, an exception removes the partly unpacked files with this object.
  QTemporaryDir unpacked(m_options.installRoot + QStringLiteral("/.unpack-XXXXXX"));
  if (!unpacked.isValid()) throw UpdateError("could not make a folder to unpack the update into");
  unpackInto(entries, unpacked.path());
  installFolder(unpacked.path(), target);
  // The folder now lives under its final name, so the temporary object must give up its claim to
  // it.
  unpacked.setAutoRemove(false);

  const QString currentPath = m_options.installRoot + u'/' + QLatin1String(kCurrentFile);
  QFile currentFile(currentPath);
  // Read before the switch, as it is the only record of what to go back to. No readable file means
  // there was none to restore.
  const std::optional<QByteArray> previous =
      currentFile.open(QIODevice::ReadOnly) ? std::optional(currentFile.readAll()) : std::nullopt;
  currentFile.close();
  switchCurrent(QFileInfo(target).fileName());
  logger().info("starting version " + text(info->version));
  try {
    m_options.restart(target + u'/' + m_options.programName, target);
  } catch (...) {
    // Undoes the switch so that the current file does not name a version that failed to start. The
    // new version's folder stays, and a later attempt moves it aside.
    if (previous) {
      switchCurrent(QString::fromUtf8(*previous).trimmed());
    } else {
      QFile::remove(currentPath);
    }
    throw;
  }
}

void UpdateFramework::unpackInto(const std::vector<PackageEntry>& entries,
                                 const QString& folder) const {
  const QString root = clean(folder) + u'/';
  for (const auto& entry : entries) {
    // The cleaned path is compared with a root ending in a slash, so for root /t/new/ a path like
    // /t/new2/file does not count as inside. The check comes before the folder and file are
    // created.
    const QString path = clean(folder + u'/' + entry.path);
    if (!isSafePackagePath(entry.path) || !path.startsWith(root)) {
      throw UpdateError("the update package holds a path outside its folder: " + text(entry.path));
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(entry.data) != entry.data.size()) {
      throw UpdateError("could not unpack " + text(entry.path) + ": " + text(file.errorString()));
    }
    // Adds the execute bits to the permissions the file already has.
    if (entry.executable) {
      file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                          QFileDevice::ExeOther);
    }
  }
}

void UpdateFramework::installFolder(const QString& unpacked, const QString& target) const {
  // A folder of that version left by an earlier attempt goes only once the
  // new one is complete.
  QString aside;
  if (QFileInfo::exists(target)) {
    aside = unpacked + QStringLiteral(".old");
    if (!QDir().rename(target, aside)) {
      throw UpdateError("could not move the earlier folder of " + text(target) + " aside");
    }
  }
  if (!QDir().rename(unpacked, target)) {
    // Puts the earlier folder back, so a failed rename does not leave the version missing.
    if (!aside.isEmpty()) QDir().rename(aside, target);
    throw UpdateError("could not put the update into " + text(target));
  }
  if (!aside.isEmpty()) QDir(aside).removeRecursively();
}

// Replaces the file as a whole on commit, so a reader finds either the old name or the new one.
// The line feed added here is why the restore in updateAndRestart() trims what it read.
void UpdateFramework::switchCurrent(const QString& folderName) const {
  QSaveFile current(m_options.installRoot + u'/' + QLatin1String(kCurrentFile));
  const QByteArray content = folderName.toUtf8() + '\n';
  if (!current.open(QIODevice::WriteOnly) || current.write(content) != content.size() ||
      !current.commit()) {
    throw UpdateError("could not switch to " + text(folderName) + ": " +
                      text(current.errorString()));
  }
}

}  // namespace updater
