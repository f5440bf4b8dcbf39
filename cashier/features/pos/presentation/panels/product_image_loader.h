#pragma once

#include <chrono>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <QCache>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

namespace cashier {

/// Product pictures by web address: downloaded once per address, kept on disk
/// by the network cache and in memory decoded at the size of the cell that
/// shows them, decoded off the UI thread. A failed address is reported once
/// on "cashier.product_grid" and not asked again.
class ProductImageLoader : public QObject {
  Q_OBJECT

 public:
  struct Limits {
    /// A picture's download is cut beyond this.
    qint64 maxBytes = 3 * 1024 * 1024;
    /// Decoded pictures kept in memory, in kilobytes.
    int memoryKb = 48 * 1024;
    std::chrono::milliseconds timeout{15000};
  };

  explicit ProductImageLoader(QString diskCacheFolder, Limits limits, QObject* parent = nullptr);
  explicit ProductImageLoader(QString diskCacheFolder, QObject* parent = nullptr)
      : ProductImageLoader(std::move(diskCacheFolder), Limits{}, parent) {}
  ~ProductImageLoader() override;

  /// The application's loader, over its cache folder.
  static ProductImageLoader& shared();

  /// The picture of `address` decoded for a cell of `size`, when it is in memory.
  [[nodiscard]] const QImage* find(const QString& address, QSize size) const;
  /// Starts loading it for that size, unless it loads, is in memory or failed.
  void request(const QString& address, QSize size, const std::string& productId);
  [[nodiscard]] bool hasFailed(const QString& address) const { return m_failed.contains(address); }

  [[nodiscard]] const Limits& limits() const { return m_limits; }
  [[nodiscard]] int memoryCostKb() const { return static_cast<int>(m_memory.totalCost()); }
  [[nodiscard]] int requestsSent() const { return m_requestsSent; }

 signals:
  void pictureReady(const QString& address);
  void pictureFailed(const QString& address);

 private:
  struct Waiting {
    std::set<std::pair<int, int>> sizes;
    std::string productId;
  };

  void download(const QString& address);
  void finished(QNetworkReply* reply, const QString& address);
  void decode(const QString& address, const QByteArray& bytes, QSize size);
  // Decodes off the UI thread and hands the picture (or why there is none)
  // to `decoded`, unless the loader is gone by then.
  static QCoro::Task<> decodeOnPool(QPointer<ProductImageLoader> loader, QString address,
                                    QString key, QByteArray bytes, QSize size);
  void decoded(const QString& address, const QString& key, const QImage& image,
               const QString& error);
  void fail(const QString& address, const QString& error);
  [[nodiscard]] static QString keyOf(const QString& address, QSize size);

  QString m_folder;
  Limits m_limits;
  QNetworkAccessManager* m_network = nullptr;
  QCache<QString, QImage> m_memory;
  std::map<QString, Waiting> m_downloading;
  std::set<QString> m_decoding;
  std::set<QString> m_failed;
  int m_requestsSent = 0;
};

}  // namespace cashier
