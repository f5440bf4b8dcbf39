#include "bench/cashier/main_road_orders_double.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include <QString>
#include <nlohmann/json.hpp>

#include "bench/cashier/bench_json.h"
#include "test_support/json_instances.h"
#include "test_support/pos_server_double.h"

namespace bench {
namespace {

using Json = nlohmann::json;
using test_support::PosAnswer;
using test_support::PosRequest;

const QString kApi = QStringLiteral("/api/v1/pos");

}  // namespace

struct OrdersDouble::State {
  Json order = Json::object();
  Json payments = Json::array();
  int64_t version = 1;
  int created = 0;
};

OrdersDouble::OrdersDouble(test_support::PosServerDouble& server)
    : m_server(server), m_state(std::make_unique<State>()) {
  server.route("POST", kApi + u"/orders").handle([this](const PosRequest& request) {
    Json order = request.json();
    order["id"] = "o" + std::to_string(++m_state->created);
    order["deviceId"] = "till-1";
    order["status"] = "draft";
    order["items"] = Json::array();
    order["total"] = 0;
    order["createdAt"] = "2025-03-05T09:00:00.000Z";
    order["updatedAt"] = "2025-03-05T09:00:00.000Z";
    m_state->order = order;
    m_state->version = 1;
    return answer();
  });
  server
      .routeWhen(
          [](const PosRequest& r) { return r.method == "PATCH" && r.path.endsWith(u"/items"); })
      .handle([this](const PosRequest& request) {
        const Json body = request.json();
        m_state->order["items"] = body.value("items", Json::array());
        double total = 0;
        for (const auto& line : m_state->order["items"]) total += line.value("totalPrice", 0.0);
        m_state->order["total"] = total;
        m_state->order["subtotal"] = total;
        ++m_state->version;
        return answer();
      });
  server
      .routeWhen(
          [](const PosRequest& r) { return r.method == "PATCH" && r.path.endsWith(u"/status"); })
      .handle([this](const PosRequest& request) {
        m_state->order["status"] = request.json().value("status", "draft");
        ++m_state->version;
        return answer();
      });
  server
      .routeWhen(
          [](const PosRequest& r) { return r.method == "POST" && r.path.endsWith(u"/fire"); })
      .handle([this](const PosRequest&) { return answer(); });
  server
      .routeWhen(
          [](const PosRequest& r) { return r.method == "POST" && r.path.endsWith(u"/lock"); })
      .handle([this](const PosRequest&) { return lockTaken(m_state->order.value("id", "")); });
  server.routeWhen([](const PosRequest& r) { return r.method == "DELETE"; })
      .answer(PosAnswer::bytes(204, {}));
  server.routePrefix("GET", kApi + u"/payments/order/").handle([this](const PosRequest&) {
    return PosAnswer::json(200, m_state->payments);
  });
  server.route("POST", kApi + u"/payments").handle([this](const PosRequest& request) {
    Json payment = request.json();
    payment["id"] = "pay-" + std::to_string(m_state->created);
    payment["deviceId"] = "srv";
    m_state->payments = Json::array({payment});
    return PosAnswer::json(201, payment);
  });
  server.route("GET", kApi + u"/settings/tax-integration")
      .answer(PosAnswer::json(200, {{"taxIntegrationEnabled", false}}));
  server.route("GET", kApi + u"/sessions/active")
      .answer(PosAnswer::json(200, Json::array({shift().toJson()})));
  server.routePrefix("GET", kApi + u"/orders").handle([this](const PosRequest&) {
    return PosAnswer::json(200, {{"items", Json::array()}});
  });
}

OrdersDouble::~OrdersDouble() = default;

void OrdersDouble::nextOrder() {
  m_state->payments = Json::array();
}

core::Shift OrdersDouble::shift() {
  core::Shift s;
  s.id = "s1";
  s.deviceId = "srv";
  s.userId = "w1";
  s.status = core::ShiftStatus::open;
  s.startTime = core::DateTime::utc(2025, 3, 5, 7, 0, 0);
  return s;
}

PosAnswer OrdersDouble::answer() {
  return PosAnswer::json(200, {{"order", m_state->order}, {"version", m_state->version}});
}

void parseReply(const QByteArray& bytes) {
  auto answer = nlohmann::json::parse(bytes.toStdString(), nullptr, false);
  benchmark::DoNotOptimize(answer);
}

}  // namespace bench
