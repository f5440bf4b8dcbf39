#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include "cashier/core/network/api_transport.h"
#include "updater/release_version.h"

namespace updater {

/// The address of the maker's update service, a setting of the build.
[[nodiscard]] QUrl updateEndpoint();

/// The feed that the update framework reads: the update service followed by
/// "/api/v1/public/updates/cashier/windows/".
[[nodiscard]] QUrl cashierFeedUrl(const QUrl& endpoint = updateEndpoint());

/// A release list that could not be read; the text says why.
class ReleaseApiError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The release list of the cashier application for Windows on the update
/// service. No header of the POS API goes with it.
class ReleaseApi {
 public:
  static constexpr const char* kApp = "cashier";
  static constexpr const char* kPlatform = "windows";
  static constexpr cashier::ApiTimeouts kTimeouts{.connect = std::chrono::seconds(8),
                                                  .receive = std::chrono::seconds(8)};

  ReleaseApi(QUrl endpoint, std::shared_ptr<cashier::ApiTransport> transport);

  /// The releases in the order of the answer. Anything but a 200 with a JSON
  /// array of well-formed entries fails the whole call (ReleaseApiError, or
  /// the transport's error).
  [[nodiscard]] QCoro::Task<std::vector<ReleaseVersion>> versions() const;
  /// The version of the newest release; none for an empty list.
  [[nodiscard]] QCoro::Task<std::optional<QString>> latestVersion() const;

  [[nodiscard]] QUrl versionsUrl() const;

 private:
  QUrl m_endpoint;
  std::shared_ptr<cashier::ApiTransport> m_transport;
};

}  // namespace updater
