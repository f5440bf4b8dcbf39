/*
 * Turns a picture's web address into an image ready to draw at a given cell size. `request` drops
 * work already done, running or failed, `download` fetches the bytes, `finished` starts one decode
 * per waiting size, and `decoded` or `fail` settles the result and emits a signal. The entry in
 * `m_downloading` ties these steps together: it carries the sizes asked for and the product id for
 * the log until no listed size is still decoding or one has failed. `m_decoding` and `m_memory`
 * are keyed by address and size, `m_failed` by address alone.
 */
#include "cashier/features/pos/presentation/panels/product_image_loader.h"

#include <cmath>
#include <memory>

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QStandardPaths>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/thread_pool_task.h"
#include "cashier/features/pos/presentation/panels/product_card_rules.h"
#include "core/utils/logger.h"

namespace cashier {

namespace {

constexpr qint64 kDiskCacheBytes = 64LL * 1024 * 1024;

struct Decoded {
  QImage image;
  QString error;
};

// Decoded straight at the size that covers the cell, so a large picture never
// stands in memory whole; one whose full size Qt would refuse is refused first.
Decoded decodeFor(const QByteArray& bytes, QSize cell) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAutoTransform(true);
  // The size is asked for before any pixels are decoded, so both refusals below come before a
  // large buffer is needed.
  const QSize full = reader.size();
  if (!full.isValid() || full.isEmpty()) {
    return {
        {},
        reader.errorString().isEmpty() ? QStringLiteral("not a picture") : reader.errorString()};
  }
  // The limit is in megabytes and 0 means none. At four bytes a pixel and a limit of 256,
  // 8192x8192 needs exactly 268435456 bytes and passes, while one column more is refused. Doubles
  // keep the product from overflowing an int.
  const double limit = QImageReader::allocationLimit() * 1024.0 * 1024.0;
  if (limit > 0 && 4.0 * full.width() * full.height() > limit) {
    return {{},
            QStringLiteral("picture of %1x%2 pixels is too large")
                .arg(full.width())
                .arg(full.height())};
  }
  if (cell.isValid() && !cell.isEmpty()) {
    // The larger ratio wins so that both sides reach the cell: 1600x1200 for a 200x300 cell gives
    // 0.125 and 0.25, so it is read at 400x300. A factor of 1 or more leaves the picture at its
    // own size.
    const double factor = std::max(static_cast<double>(cell.width()) / full.width(),
                                   static_cast<double>(cell.height()) / full.height());
    if (factor < 1) {
      reader.setScaledSize(QSize(std::max(1, static_cast<int>(std::ceil(full.width() * factor))),
                                 std::max(1, static_cast<int>(std::ceil(full.height() * factor)))));
    }
  }
  QImage image = reader.read();
  if (image.isNull()) return {{}, reader.errorString()};
  return {image.convertToFormat(QImage::Format_ARGB32_Premultiplied), {}};
}

}  // namespace

ProductImageLoader::ProductImageLoader(QString diskCacheFolder, Limits limits, QObject* parent)
    : QObject(parent), m_folder(std::move(diskCacheFolder)), m_limits(limits) {
  m_memory.setMaxCost(m_limits.memoryKb);
}

ProductImageLoader::~ProductImageLoader() = default;

ProductImageLoader& ProductImageLoader::shared() {
  // Created on the first call and never deleted, so it needs no place in the order of destruction
  // at exit.
  static auto* loader =
      new ProductImageLoader(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                             QStringLiteral("/product-images"));
  return *loader;
}

QString ProductImageLoader::keyOf(const QString& address, QSize size) {
  return address + QStringLiteral("@%1x%2").arg(size.width()).arg(size.height());
}

const QImage* ProductImageLoader::find(const QString& address, QSize size) const {
  return m_memory.object(keyOf(address, size));
}

void ProductImageLoader::request(const QString& address, QSize size, const std::string& productId) {
  if (m_failed.contains(address) || find(address, size) != nullptr) return;
  if (m_decoding.contains(keyOf(address, size))) return;
  // A second size for an address already in the map joins the running load instead of sending
  // another request, and the log keeps the first caller's product id.
  const auto [waiting, fresh] = m_downloading.try_emplace(address);
  waiting->second.sizes.insert({size.width(), size.height()});
  if (!fresh) return;
  waiting->second.productId = productId;
  download(address);
}

void ProductImageLoader::download(const QString& address) {
  if (m_network == nullptr) {
    m_network = new QNetworkAccessManager(this);
    auto* disk = new QNetworkDiskCache(m_network);
    disk->setCacheDirectory(m_folder);
    disk->setMaximumCacheSize(kDiskCacheBytes);
    m_network->setCache(disk);
  }
  QNetworkRequest request{QUrl(address)};
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
  request.setTransferTimeout(static_cast<int>(m_limits.timeout.count()));
  QNetworkReply* reply = m_network->get(request);
  // Counts replies asked of the network manager, including those its disk cache answers.
  ++m_requestsSent;
  connect(reply, &QNetworkReply::downloadProgress, this,
          [this, reply](qint64 received, qint64 total) {
            if (received > m_limits.maxBytes || total > m_limits.maxBytes) {
              // Marked before the abort, because aborting emits `finished`, which reads the mark.
              // An unknown total arrives as -1 and passes, so then the received count alone
              // decides.
              reply->setProperty("overLimit", true);
              reply->abort();
            }
          });
  connect(reply, &QNetworkReply::finished, this,
          [this, reply, address] { finished(reply, address); });
}

void ProductImageLoader::finished(QNetworkReply* reply, const QString& address) {
  reply->deleteLater();
  // Checked ahead of the general error, since an aborted reply carries an error too and its text
  // would not name the size limit.
  if (reply->property("overLimit").toBool()) {
    fail(address, QStringLiteral("picture over %1 bytes").arg(m_limits.maxBytes));
    return;
  }
  if (reply->error() != QNetworkReply::NoError) {
    fail(address, reply->errorString());
    return;
  }
  const QByteArray bytes = reply->readAll();
  const auto waiting = m_downloading.find(address);
  if (waiting == m_downloading.end()) return;
  // Copied, because `decoded` and `fail` erase the entry, and a loop over the original set would
  // then run on freed memory.
  const std::set<std::pair<int, int>> sizes = waiting->second.sizes;
  for (const auto& [width, height] : sizes) decode(address, bytes, QSize(width, height));
}

void ProductImageLoader::decode(const QString& address, const QByteArray& bytes, QSize size) {
  const QString key = keyOf(address, size);
  // Entered before the task starts, so that `request` and the pending check in `decoded` already
  // count this size.
  m_decoding.insert(key);
  spawn(decodeOnPool(QPointer<ProductImageLoader>(this), address, key, bytes, size));
}

QCoro::Task<> ProductImageLoader::decodeOnPool(QPointer<ProductImageLoader> loader, QString address,
                                               QString key, QByteArray bytes, QSize size) {
  // The bytes and size are captured by value, so the work on the pool touches neither the loader
  // nor the reply.
  auto decoding = onThreadPool<Decoded>([bytes, size] { return decodeFor(bytes, size); });
  const Decoded result = co_await std::move(decoding);
  if (loader) loader->decoded(address, key, result.image, result.error);
}

void ProductImageLoader::decoded(const QString& address, const QString& key, const QImage& image,
                                 const QString& error) {
  // Taken out first, or the pending check below would count this very size and keep the entry for
  // good.
  m_decoding.erase(key);
  if (image.isNull()) {
    fail(address, error);
    return;
  }
  // The cache owns the copy and may evict others to fit it, so a pointer from `find` should not be
  // kept. The cost is in kilobytes, at least 1: a 400x300 picture of 480000 bytes costs 468.
  m_memory.insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes() / 1024));
  const auto waiting = m_downloading.find(address);
  if (waiting != m_downloading.end()) {
    bool pending = false;
    for (const auto& [w, h] : waiting->second.sizes) {
      pending = pending || m_decoding.contains(keyOf(address, QSize(w, h)));
    }
    if (!pending) m_downloading.erase(waiting);
  }
  emit pictureReady(address);
}

void ProductImageLoader::fail(const QString& address, const QString& error) {
  const auto waiting = m_downloading.find(address);
  // Copied before the entry is erased; the id is empty when no entry is left.
  const std::string productId =
      waiting == m_downloading.end() ? std::string() : waiting->second.productId;
  if (waiting != m_downloading.end()) m_downloading.erase(waiting);
  // When two sizes of one picture both fail to decode, the second call ends here, so the warning
  // and the signal come once per address.
  if (!m_failed.insert(address).second) return;
  // The network's own error text names the address too, user and all.
  QString said = error;
  const QString logged = imageAddressToLog(address);
  if (logged != address) {
    said.replace(address, logged);
    said.replace(QUrl(address).toString(), logged);
  }
  core::Logger::get("cashier.product_grid")
      .warning("image load failed url=\"" + logged.toStdString() + "\" product=" + productId +
               ": " + said.toStdString());
  emit pictureFailed(address);
}

}  // namespace cashier

#include "moc_product_image_loader.cpp"
