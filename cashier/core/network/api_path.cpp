#include "cashier/core/network/api_path.h"

#include <stdexcept>

#include <QByteArray>
#include <QUrl>

namespace cashier {

std::string apiPathSegment(std::string_view value) {
  // The URL parser decodes %2E back into a dot, so a dot segment cannot be
  // sent as one.
  if (value.empty() || value == "." || value == "..") {
    throw std::invalid_argument("\"" + std::string(value) + "\" cannot be a segment of a path");
  }
  const QByteArray encoded = QUrl::toPercentEncoding(
      QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
  return encoded.toStdString();
}

}  // namespace cashier
