#pragma once

#include <memory>

#include "cashier/core/network/api_transport.h"
#include "cashier/core/time/timer_factory.h"

class QNetworkAccessManager;

namespace cashier {

/// The transport over HTTP, on its own QNetworkAccessManager. The three
/// time-outs run on the given timers: Qt's client has one transfer time-out
/// only, so the phases are told apart by the reply's signals.
class NetworkTransport final : public ApiTransport {
 public:
  explicit NetworkTransport(std::shared_ptr<TimerFactory> timers);
  ~NetworkTransport() override;
  NetworkTransport(const NetworkTransport&) = delete;
  NetworkTransport& operator=(const NetworkTransport&) = delete;

  QCoro::Task<TransportReply> send(TransportRequest request) override;

  /// Requests of every transport still waiting for their answer, and those
  /// of them that are out and wait for nothing but the answer: the tests wait
  /// on these until the network has come to rest.
  [[nodiscard]] static int _openExchanges();
  [[nodiscard]] static int _exchangesAwaitingAnswer();
  /// Requests whose socket has begun its TCP connect and not yet sent: a
  /// test of the connect limit waits on it, since that limit starts again there.
  [[nodiscard]] static int _exchangesConnecting();

 private:
  struct LaterDelete {
    void operator()(QNetworkAccessManager* manager) const;
  };
  class Exchange;

  std::shared_ptr<TimerFactory> m_timers;
  std::unique_ptr<QNetworkAccessManager, LaterDelete> m_manager;
};

}  // namespace cashier
