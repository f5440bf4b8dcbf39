#include "cashier/features/payment/tests/payment_modal_answers.h"

#include <nlohmann/json.hpp>

#include "local_db/dao/products_dao.h"
#include "local_db/database/app_database.h"
#include "test_support/json_instances.h"

namespace cashier {

using Json = nlohmann::ordered_json;
using test_support::PosAnswer;
using test_support::PosRequest;

PosAnswer createdPaymentAnswer(const PosRequest& request) {
  Json payment = request.json();
  payment["deviceId"] = "srv";
  return PosAnswer::json(201, payment);
}

PosAnswer taxIntegrationAnswer(bool on) {
  return PosAnswer::json(200, {{"taxIntegrationEnabled", on}});
}

PosAnswer waitersAnswer(const std::vector<std::pair<std::string, std::string>>& staff) {
  Json list = Json::array();
  for (const auto& [id, name] : staff) {
    list.push_back({{"id", id},
                    {"deviceId", "srv"},
                    {"name", name},
                    {"role", "waiter"},
                    {"pin", "0000"},
                    {"isActive", true},
                    {"permissions", Json::array()},
                    {"createdAt", "2025-03-01T08:00:00.000Z"},
                    {"updatedAt", "2025-03-01T08:00:00.000Z"}});
  }
  return PosAnswer::json(200, list);
}

void storeProducts(local_db::AppDatabase& db, std::vector<core::Product> products) {
  db.productsDao().replaceAll(core::List<core::Product>(std::move(products))).get();
}

}  // namespace cashier
