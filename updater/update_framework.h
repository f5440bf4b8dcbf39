#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include "cashier/core/network/api_transport.h"
#include "updater/update_package.h"

namespace updater {

/// A release of a channel that the update layer can install, as its feed
/// describes it.
struct UpdateInfo {
  QString version;
  QUrl packageUrl;
  qint64 size = 0;
  QByteArray sha256;  // the raw digest
};

/// The till's own desktop update layer. Its feed is the folder of
/// `cashierFeedUrl`; each channel is the file "releases.<channel>.json" in it:
///
///     {"releases": [{"version": "1.104.0", "package": "cashier-1.104.0.pkg",
///                    "size": 48211, "sha256": "<64 hex digits>"}]}
///
/// where "package" is an address relative to the feed. Installed copies live
/// side by side in one folder: "app-<version>/" each, the file "current"
/// naming the one to start, and "packages/" holding downloaded packages.
///
/// It installs only what it can check: the feed and the packages come over
/// HTTPS (plain HTTP only from a loopback address), a package must have the
/// size and SHA-256 of its feed entry and only paths inside its folder. A
/// refused update replaces nothing.
class UpdateFramework : public std::enable_shared_from_this<UpdateFramework> {
 public:
  /// Starts `program` in `folder` and ends this process; throws when it
  /// cannot start it.
  using RestartHook = std::function<void(const QString& program, const QString& folder)>;

  struct Options {
    QString installRoot;     // the folder of the version folders
    QString runningFolder;   // the version folder this process runs from
    QString runningVersion;  // the version text of this process
    QString programName;     // the program's file name in a version folder
    RestartHook restart;
  };

  static constexpr const char* kDefaultChannel = "win";
  static constexpr const char* kCurrentFile = "current";

  /// The options of the running program: its folder, the folder above it,
  /// its file name, and a restart through the operating system.
  [[nodiscard]] static Options installedOptions(const QString& runningVersion);

  UpdateFramework(Options options, std::shared_ptr<cashier::ApiTransport> transport);

  /// Takes the feed address; throws UpdateError for one it would not trust.
  /// Until it succeeded every other operation fails.
  void initialize(const QUrl& feedUrl);
  [[nodiscard]] bool isInitialized() const { return m_feedUrl.has_value(); }

  /// The newest release of `channel` when it is newer than the running
  /// version (with `allowDowngrade`: when it is another version); else none.
  [[nodiscard]] QCoro::Task<std::optional<UpdateInfo>> latestUpdateInfo(QString channel,
                                                                        bool allowDowngrade);
  /// Downloads that release into the packages folder, reporting whole
  /// percents, and keeps it only when it passes its checks. Nothing to
  /// download: ends at once.
  [[nodiscard]] QCoro::Task<> checkAndDownload(QString channel, bool allowDowngrade,
                                               std::function<void(int percent)> onProgress);
  /// Unpacks that release (downloading it when it is not there yet) into a
  /// new version folder, makes it the current one and restarts into it.
  [[nodiscard]] QCoro::Task<> updateAndRestart(bool allowDowngrade, QString channel);

  [[nodiscard]] QString stagedPackagePath(const QString& version) const;
  [[nodiscard]] QString versionFolder(const QString& version) const;

 private:
  QCoro::Task<QByteArray> fetchPackage(UpdateInfo info, std::function<void(int)> onProgress);
  [[nodiscard]] std::optional<QByteArray> readStaged(const UpdateInfo& info) const;
  void unpackInto(const std::vector<PackageEntry>& entries, const QString& folder) const;
  void installFolder(const QString& unpacked, const QString& target) const;
  void switchCurrent(const QString& folderName) const;
  [[nodiscard]] QUrl feedUrl() const;

  Options m_options;
  std::shared_ptr<cashier::ApiTransport> m_transport;
  std::optional<QUrl> m_feedUrl;
};

/// Whether the update layer takes code from `url`: HTTPS, or plain HTTP from
/// a loopback address.
[[nodiscard]] bool isTrustedUpdateSource(const QUrl& url);

}  // namespace updater
