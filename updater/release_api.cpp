/*
 * Fetches the list of published releases over the transport and turns the JSON into ReleaseVersion
 * values. The endpoint grows into the feed address and then into the address of the list, which
 * versions() requests and checks before it converts each entry. One bad entry throws and so
 * discards the whole list. latestVersion() makes a fresh request through versions() and leaves the
 * choice to the version comparison.
 */
#include "updater/release_api.h"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/utils/json_parse.h"
#include "updater/version_compare.h"

namespace updater {
namespace {

// Lets an endpoint be given with or without a final slash; the path appended to it brings its own.
QString withoutTrailingSlashes(const QUrl& url) {
  QString text = url.toString();
  while (text.endsWith(u'/')) text.chop(1);
  return text;
}

// `index` counts from 0 and appears in the error text. Notes and date may be absent or null, which
// leaves them unset, but a value of the wrong kind throws.
ReleaseVersion releaseFrom(const nlohmann::json& entry, std::size_t index) {
  const auto fail = [index](const char* why) {
    return ReleaseApiError("release " + std::to_string(index) + " " + why);
  };
  if (!entry.is_object()) throw fail("is not an object");
  ReleaseVersion release;
  const auto version = entry.find("version");
  if (version == entry.end() || !version->is_string()) throw fail("has no \"version\" text");
  release.version = QString::fromStdString(version->get<std::string>());
  if (const auto notes = entry.find("notesMd"); notes != entry.end() && !notes->is_null()) {
    if (!notes->is_string()) throw fail("has \"notesMd\" that is not text");
    release.notesMd = QString::fromStdString(notes->get<std::string>());
  }
  if (const auto at = entry.find("publishedAt"); at != entry.end() && !at->is_null()) {
    // A value that is not text becomes an invalid date-time, so one check below covers both it and
    // text that can't be parsed.
    const QDateTime parsed =
        at->is_string() ? QDateTime::fromString(QString::fromStdString(at->get<std::string>()),
                                                Qt::ISODateWithMs)
                        : QDateTime();
    if (!parsed.isValid()) throw fail("has \"publishedAt\" that is not a date-time");
    release.publishedAt = parsed;
  }
  return release;
}

}  // namespace

QUrl updateEndpoint() {
  return QUrl(QStringLiteral(CASHIER_UPDATE_ENDPOINT));
}

QUrl cashierFeedUrl(const QUrl& endpoint) {
  return QUrl(withoutTrailingSlashes(endpoint) + QStringLiteral("/api/v1/public/updates/") +
              QLatin1String(ReleaseApi::kApp) + u'/' + QLatin1String(ReleaseApi::kPlatform) + u'/');
}

ReleaseApi::ReleaseApi(QUrl endpoint, std::shared_ptr<cashier::ApiTransport> transport)
    : m_endpoint(std::move(endpoint)), m_transport(std::move(transport)) {}

QUrl ReleaseApi::versionsUrl() const {
  return QUrl(cashierFeedUrl(m_endpoint).toString() + QStringLiteral("versions"));
}

QCoro::Task<std::vector<ReleaseVersion>> ReleaseApi::versions() const {
  // The coroutine's own reference keeps the transport alive while it is suspended, even if this
  // object goes away meanwhile.
  const auto transport = m_transport;
  cashier::TransportRequest request{
      "GET", versionsUrl().toString(QUrl::FullyEncoded).toStdString(), {}, std::nullopt, kTimeouts};
  const cashier::TransportReply reply = co_await transport->send(std::move(request));
  // A reply without a status code counts as 0 and fails the check below.
  const int status = reply.statusCode.value_or(0);
  if (status != 200 || reply.body.empty()) {
    throw ReleaseApiError("versions request failed: " + std::to_string(status));
  }
  // Text that is not JSON gives a value that is no array, so it ends in the same error as a wrong
  // top-level type.
  const auto body = core::parseJsonOrDiscarded(reply.body);
  if (!body.is_array()) throw ReleaseApiError("versions answer is not a list");
  std::vector<ReleaseVersion> releases;
  releases.reserve(body.size());
  for (std::size_t i = 0; i < body.size(); ++i) releases.push_back(releaseFrom(body[i], i));
  co_return releases;
}

QCoro::Task<std::optional<QString>> ReleaseApi::latestVersion() const {
  const std::vector<ReleaseVersion> releases = co_await versions();
  // The qualified name picks the free function; the bare name would find this member first.
  co_return updater::latestVersion(releases);
}

}  // namespace updater
