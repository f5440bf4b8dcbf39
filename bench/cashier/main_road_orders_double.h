#pragma once

// The server's side of each order of the main-road bench, on the POS-server
// double: the answers carry what the till sent.

#include <memory>

#include <QByteArray>

#include "core/models/shift.h"

namespace test_support {
class PosServerDouble;
struct PosAnswer;
}  // namespace test_support

namespace bench {

class OrdersDouble {
 public:
  explicit OrdersDouble(test_support::PosServerDouble& server);
  ~OrdersDouble();

  static core::Shift shift();

  void nextOrder();

 private:
  // The JSON stays in the .cpp, which alone compiles the library.
  struct State;

  test_support::PosAnswer answer();

  test_support::PosServerDouble& m_server;
  std::unique_ptr<State> m_state;
};

/// The bare replay's reading of one answer: parsed as JSON, kept from the
/// optimiser.
void parseReply(const QByteArray& bytes);

}  // namespace bench
