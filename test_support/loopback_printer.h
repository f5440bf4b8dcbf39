#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <QObject>

class QTcpServer;
class QTimer;

namespace test_support {

/// A raw network printer on 127.0.0.1 (as one on port 9100 would be), port
/// 0: records the bytes of every connection, connections in the order they
/// came. Its mode says how it behaves:
///
///     LoopbackPrinter printer;                    // reads everything
///     LoopbackPrinter stalled({.mode = LoopbackPrinter::Mode::stalled});
///     ... send to 127.0.0.1, port printer.port() ...
///     ASSERT_TRUE(waitUntil([&] { return printer.endOf(0) == LoopbackPrinter::End::closed; }));
///     EXPECT_EQ(printer.bytesOf(0), job);
class LoopbackPrinter : public QObject {
 public:
  enum class Mode {
    reading,    // reads whatever arrives at once
    stopped,    // refuses connections: the port is taken, nobody listens
    stalled,    // accepts but never reads, with a small receive buffer, so a flush stalls
    resetting,  // reads `resetAfterBytes` of each connection, then resets it
    paced,      // reads `bytesPerSecond`, with a small receive buffer (a printer's speed)
  };

  struct Options {
    Mode mode = Mode::reading;
    std::size_t resetAfterBytes = 0;
    std::size_t bytesPerSecond = 0;
  };

  /// How a connection ended, as the printer saw it.
  enum class End { open, closed, reset };

  /// Reads everything.
  LoopbackPrinter();
  explicit LoopbackPrinter(Options options, QObject* parent = nullptr);
  ~LoopbackPrinter() override;
  LoopbackPrinter(const LoopbackPrinter&) = delete;
  LoopbackPrinter& operator=(const LoopbackPrinter&) = delete;

  [[nodiscard]] quint16 port() const { return m_port; }
  [[nodiscard]] std::size_t connectionCount() const { return m_connections.size(); }
  /// What the printer read of connection `index` so far.
  [[nodiscard]] std::string bytesOf(std::size_t index) const;
  /// What it read of all connections, one after the other.
  [[nodiscard]] std::string allBytes() const;
  [[nodiscard]] End endOf(std::size_t index) const;
  /// What the system holds of connection `index` that the printer has not
  /// read yet.
  [[nodiscard]] std::size_t unreadBytes(std::size_t index) const;

 private:
  struct Connection;
  class Listener;

  void accept(qintptr descriptor);
  void readFrom(Connection& connection, std::size_t budget);
  void watchEnd(Connection& connection);
  void tick();

  Options m_options;
  int m_descriptor = -1;  // the bound socket while stopped
  quint16 m_port = 0;
  std::unique_ptr<Listener> m_listener;
  std::vector<std::unique_ptr<Connection>> m_connections;
  QTimer* m_ticker = nullptr;
  std::chrono::steady_clock::time_point m_lastTick;
};

}  // namespace test_support
