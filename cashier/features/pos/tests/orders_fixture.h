#pragma once

// The orders repository against the POS-server double, over a real database
// file and the real API client, on virtual time.

#include "cashier/features/pos/tests/pos_server_fixture.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/features/pos/data/orders_repository.h"
#include "core/models/order.h"
#include "local_db/dao/orders_dao.h"
#include "local_db/database/app_database.h"

namespace cashier {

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

class OrdersTest : public PosServerTest {
 protected:
  void SetUp() override {
    PosServerTest::SetUp();
    clock.set(core::DateTime::utc(2025, 3, 5, 9, 0, 0).toLocal());
    repo = std::make_shared<OrdersRepository>(client, db, [this](OutboxEntry entry) {
      outbox.push_back(std::move(entry));
      return done();
    });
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

  std::shared_ptr<OrdersRepository> repo;
  std::vector<OutboxEntry> outbox;

 private:
  static QCoro::Task<> done() { co_return; }
};

}  // namespace cashier
