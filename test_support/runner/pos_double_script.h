#pragma once

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include <QByteArray>

#include "test_support/pos_server_double.h"

namespace test_support {

/// Thrown when a script is not what `PosDoubleScript::parse` accepts; the
/// text says where.
class PosDoubleScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// What the runner serves, read from a JSON file:
///
///     {"port": 0, "ipv6": false, "answerPings": true, "refuseUpgrades": 0,
///      "routes": [{"method": "GET", "path": "/health",
///                  "answers": [{"status": 200, "json": {"deviceId": "srv-1"}}]},
///                 {"prefix": "/api/v1/pos/",
///                  "answers": [{"status": 503, "body": "down", "headers": {"Retry-After": "5"},
///                               "delayMs": 100, "fault": "none"}]}],
///      "pushes": [{"afterMs": 200, "json": {"type": "catalog.updated"}}]}
///
/// Every key is optional. A route without "method" takes any method. An
/// answer has "json" or "body" (text), and "fault" names a PosAnswer::Fault.
/// Each push goes to every WebSocket that long after its handshake, as
/// "json" or "text".
struct PosDoubleScript {
  struct Push {
    std::chrono::milliseconds after{0};
    QByteArray text;
  };

  quint16 port = 0;
  bool ipv6 = false;
  bool answerPings = true;
  int refuseUpgrades = 0;
  struct Route {
    QByteArray method;
    QString path;
    bool prefix = false;
    std::vector<PosAnswer> answers;
  };
  std::vector<Route> routes;
  std::vector<Push> pushes;

  /// Reads a script; throws PosDoubleScriptError.
  static PosDoubleScript parse(const std::string& text);
  /// Scripts the routes and WebSocket behaviour into `server` (not the port).
  void applyTo(PosServerDouble& server) const;
};

}  // namespace test_support
