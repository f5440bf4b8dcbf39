#pragma once

// The orders repository against the POS-server double, over a real database
// file and the real API client, on virtual time.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <QCoro/QCoroTask>
#include <nlohmann/json.hpp>

#include "cashier/core/db/database_provider.h"
#include "cashier/core/network/api_client.h"
#include "cashier/features/pos/data/orders_repository.h"
#include "core/models/order.h"
#include "core/utils/logger.h"
#include "local_db/dao/orders_dao.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/fine_logs.h"
#include "test_support/pos_server_double.h"
#include "test_support/task_result.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"

namespace cashier {

using Json = nlohmann::ordered_json;
using test_support::PosAnswer;
using test_support::PosRequest;

inline QString api(std::string_view path) {
  return QStringLiteral("/api/v1/pos") + QString::fromUtf8(path.data(), qsizetype(path.size()));
}

inline core::Order sampleOrder(const std::string& id,
                               core::OrderStatus status = core::OrderStatus::confirmed,
                               core::DateTime createdAt = core::DateTime::utc(2025, 3, 5, 8, 0,
                                                                              0)) {
  core::Order o;
  o.id = id;
  o.deviceId = "till-1";
  o.status = status;
  o.createdAt = createdAt;
  o.updatedAt = createdAt;
  o.total = 45000;
  return o;
}

inline core::OrderItem sampleLine(const std::string& id, int64_t quantity = 2) {
  core::OrderItem item;
  item.id = id;
  item.productId = "p-" + id;
  item.productName = "Osh";
  item.unitPrice = 30000;
  item.quantity = quantity;
  item.totalPrice = 30000.0 * static_cast<double>(quantity);
  return item;
}

// "ok", or the text of the failure the call answered.
template <typename T>
QCoro::Task<std::string> outcome(QCoro::Task<Result<T>> call) {
  const Result<T> result = co_await std::move(call);
  co_return result ? std::string("ok") : result.failure().toString();
}

class OrdersTest : public test_support::FineLogs {
 protected:
  void SetUp() override {
    FineLogs::SetUp();
    clock.set(core::DateTime::utc(2025, 3, 5, 9, 0, 0).toLocal());
    ASSERT_TRUE(server.start());
    ConnectionConfig config{
        server.baseUrl().toString().toStdString(), "srv-1", "b-1", "till-1", std::nullopt, false};
    client = std::make_shared<ApiClient>(config, timers);
    db = openCashierDatabase(dir.path() / "db", timers);
    repo = std::make_shared<OrdersRepository>(client, db, [this](OutboxEntry entry) {
      outbox.push_back(std::move(entry));
      return done();
    });
  }
  // Runs a call to its end while time stands still.
  template <typename T>
  T finish(QCoro::Task<T> call) {
    auto result = test_support::startTask(std::move(call));
    EXPECT_TRUE(test_support::waitUntil([&] { return result->done; }, std::chrono::seconds(10)));
    if (result->error) std::rethrow_exception(result->error);
    if (!result->value) throw std::runtime_error("the call never ended");
    if constexpr (!std::is_void_v<T>) return std::move(*result->value);
  }

  local_db::OrdersDao& orders() { return db->ordersDao(); }
  std::optional<core::Order> stored(const std::string& id) { return orders().findById(id).get(); }
  // The ids of the rows marked deleted, in order, joined by commas.
  std::string deletedIds() {
    const auto rows = db->customSelect(
                            "SELECT ifnull(group_concat(id), '') AS ids FROM "
                            "(SELECT id FROM orders WHERE deleted = 1 ORDER BY id);")
                          .get();
    return rows.at(0).read<std::string>("ids");
  }

  test_support::TempDir dir;
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  test_support::PosServerDouble server{timers.get()};
  std::shared_ptr<ApiClient> client;
  std::shared_ptr<local_db::AppDatabase> db;
  std::shared_ptr<OrdersRepository> repo;
  std::vector<OutboxEntry> outbox;

 private:
  static QCoro::Task<> done() { co_return; }
};

}  // namespace cashier
