#pragma once

// The double's fixture: a started double and a client for it. Its HTTP and
// its WebSocket tests are two files, since as one it took over 500 MB to
// compile.

#include <chrono>

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>

#include "test_support/pos_server_double.h"
#include "test_support/tests/raw_client.h"
#include "test_support/wait_until.h"

namespace test_support::tests {

struct Reply {
  int status = 0;
  QNetworkReply::NetworkError error = QNetworkReply::NoError;
  QList<QNetworkReply::RawHeaderPair> headers;
  QByteArray body;
  bool finished = false;

  [[nodiscard]] QByteArray header(QByteArrayView name) const {
    for (const auto& [key, value] : headers)
      if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    return {};
  }
};

inline Reply collect(QNetworkReply* reply,
                     std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
  Reply result;
  result.finished = test_support::waitUntil([&] { return reply->isFinished(); }, timeout);
  result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  result.error = reply->error();
  result.headers = reply->rawHeaderPairs();
  result.body = reply->readAll();
  reply->deleteLater();
  return result;
}

class PosServerDoubleTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.start()); }

  QNetworkRequest request(const QString& path) const {
    return QNetworkRequest(server.baseUrl().resolved(QUrl(path)));
  }

  Reply send(const QByteArray& verb, const QString& path, const QByteArray& body = {}) {
    return collect(nam.sendCustomRequest(request(path), verb, body));
  }

  // The double's answer to raw request bytes: its head and as many bytes as
  // its Content-Length gives.
  QByteArray exchangeRaw(const QByteArray& bytes) {
    RawClient client(server.port());
    EXPECT_TRUE(client.send(bytes));
    EXPECT_TRUE(client.waitFor("\r\n\r\n"));
    const QByteArray& got = client.received();
    const qsizetype headEnd = got.indexOf("\r\n\r\n") + 4;
    const qsizetype at = got.indexOf("Content-Length: ");
    const qsizetype length =
        at < 0 || at > headEnd ? 0 : got.mid(at + 16, got.indexOf('\r', at) - at - 16).toLongLong();
    EXPECT_TRUE(client.waitForBytes(headEnd + length));
    return client.received();
  }

  PosServerDouble server;
  QNetworkAccessManager nam;
};

}  // namespace test_support::tests
