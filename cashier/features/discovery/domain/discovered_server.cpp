#include "cashier/features/discovery/domain/discovered_server.h"

#include <QString>
#include <QUrl>

namespace cashier {

namespace {

QUrl strictUrl(std::string_view text) {
  return QUrl(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
              QUrl::StrictMode);
}

}  // namespace

bool isServerBaseUrl(std::string_view url) {
  const QUrl parsed = strictUrl(url);
  if (!parsed.isValid() || parsed.isRelative()) return false;
  const QString scheme = parsed.scheme();  // QUrl keeps schemes in lower case
  return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         !parsed.host().isEmpty();
}

std::string displayNameForUrl(std::string_view url) {
  const QUrl parsed = strictUrl(url);
  if (!parsed.isValid()) return std::string(url);
  return parsed.host().toStdString();
}

}  // namespace cashier
