#pragma once

// The server's side of each order of the main-road bench, on the POS-server
// double: the answers carry what the till sent.

#include <cstdint>

#include <nlohmann/json.hpp>

#include "core/models/shift.h"
#include "test_support/pos_server_double.h"

namespace bench {

class OrdersDouble {
 public:
  explicit OrdersDouble(test_support::PosServerDouble& server);

  static core::Shift shift();

  void nextOrder() { m_payments = nlohmann::json::array(); }

 private:
  test_support::PosAnswer answer();

  test_support::PosServerDouble& m_server;
  nlohmann::json m_order = nlohmann::json::object();
  nlohmann::json m_payments = nlohmann::json::array();
  int64_t m_version = 1;
  int m_created = 0;
};

}  // namespace bench
