#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QCoro/QCoroTask>
#include <QtGlobal>

class QTcpServer;
class QTcpSocket;

namespace cashier {

class TimerFactory;

/// What `acquireOrSignal` found: this process is the first instance, or
/// another one runs and was told to show itself, or another one holds the
/// port and could not be told (the reason says why).
struct InstanceClaim {
  enum class Kind { primary, signalled, couldNotSignal };
  Kind kind = Kind::primary;
  std::string reason;

  [[nodiscard]] bool isPrimary() const { return kind == Kind::primary; }
};

/// One till per machine: the first process holds a TCP port on 127.0.0.1
/// for its whole life; a later one finds the port taken, sends "show\n" over
/// it and ends. Keep the guard until the process ends: the port is freed
/// with it.
///
/// Control connections are served on the UI loop, any number at a time.
/// Each gets one line of UTF-8, at most 256 bytes, within 2 s; a line that
/// trims to "show" runs the show action, anything else is ignored, and the
/// connection is closed either way.
class SingleInstanceGuard {
 public:
  static constexpr quint16 kControlPort = 28083;
  /// Moves the control port, so that tests never meet a running till.
  static constexpr const char* kPortVariable = "CASHIER_CONTROL_PORT";
  static constexpr qsizetype kMaxLineBytes = 256;

  /// 28083, or the port given in CASHIER_CONTROL_PORT.
  [[nodiscard]] static quint16 controlPort();

  using ShowAction = std::function<QCoro::Task<>()>;

  /// Port 0 takes a free port (for tests); `timers` run the 2 s limits.
  SingleInstanceGuard(quint16 port, std::shared_ptr<TimerFactory> timers);
  ~SingleInstanceGuard();
  SingleInstanceGuard(const SingleInstanceGuard&) = delete;
  SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

  /// Claims the port and serves "show" with `show`, or signals the instance
  /// that holds it.
  QCoro::Task<InstanceClaim> acquireOrSignal(ShowAction show);

  /// The port listened on once claimed; 0 before.
  [[nodiscard]] quint16 listeningPort() const;

 private:
  QCoro::Task<InstanceClaim> _signalExisting();
  static QCoro::Task<> _handleConnection(QTcpSocket* connection, ShowAction show,
                                         std::shared_ptr<TimerFactory> timers);

  quint16 m_port;
  std::shared_ptr<TimerFactory> m_timers;
  std::unique_ptr<QTcpServer> m_server;
};

}  // namespace cashier
