#pragma once

// What the demo server keeps for its life, shared by the files of its routes
// by area. For the demo adapter's .cpp files only (it needs the full JSON
// header).

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cashier/core/network/demo_api_adapter.h"
#include "cashier/core/network/demo_branch.h"
#include "cashier/core/network/demo_cash_movements.h"
#include "cashier/core/network/demo_customers.h"
#include "cashier/core/network/demo_debts.h"
#include "cashier/core/network/demo_fiscal.h"
#include "cashier/core/network/demo_reservations.h"
#include "core/models/order.h"
#include "core/models/payment.h"

namespace cashier {

namespace demo_kept {

inline constexpr const char* kDemo = "demo";
inline constexpr const char* kEmployeeId = "demo-emp-1";
inline constexpr std::chrono::seconds kLockTime{300};

}  // namespace demo_kept

struct DemoApiAdapter::Kept {
  struct Answer {
    int status = 200;
    nlohmann::ordered_json value;
  };

  // An order as the server holds it: its version counts every change.
  struct KeptOrder {
    core::Order order;
    int64_t version = 1;
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    nlohmann::ordered_json returns = nlohmann::ordered_json::array();
  };

  explicit Kept(core::DateTime start)
      : branch(seededDemoBranch(start)),
        debts(start, branch.employee.id, branch.employee.name),
        fiscal(start),
        customers(start) {
    shift = branch.shift;
  }

  DemoBranch branch;
  DemoDebts debts;
  DemoFiscal fiscal;
  DemoCustomers customers;
  core::Shift shift;  // the shift now: the seeded one until it is closed
  std::optional<core::Shift> lastClosed;
  std::vector<KeptOrder> orders;
  std::vector<core::Payment> payments;
  std::map<std::string, int64_t> tableVersions;
  DemoReservations reservations;
  DemoCashMovements cashMovements;
  int64_t orderCount = 0;
  int64_t paymentCount = 0;
  int64_t eventCount = 0;
  int64_t returnCount = 0;
  int64_t shiftCount = 1;

  core::Order builtOrder(const std::optional<nlohmann::json>& body, std::optional<std::string> id,
                         core::DateTime now);
  KeptOrder made(core::Order order, core::DateTime now);
  void addEvent(KeptOrder& kept, std::optional<core::OrderStatus> from, core::OrderStatus to,
                core::DateTime at);

  Answer route(const std::string& method, std::string_view path, std::string_view query,
               const std::optional<nlohmann::json>& body, core::DateTime now);

  KeptOrder* findOrder(std::string_view id) {
    for (auto& kept : orders) {
      if (kept.order.id == id) return &kept;
    }
    return nullptr;
  }

  static nlohmann::ordered_json versioned(const KeptOrder& kept) {
    return nlohmann::ordered_json{{"order", kept.order.toJson()}, {"version", kept.version}};
  }

  // One aspect of an order changed as the body says; false for an aspect
  // that no change names.
  bool change(KeptOrder& kept, std::string_view aspect, const std::optional<nlohmann::json>& body,
              core::DateTime now);

  Answer ordersPage(const std::map<std::string, std::string>& query) const;
  nlohmann::ordered_json builtPayment(const std::optional<nlohmann::json>& body,
                                      core::DateTime now);
  nlohmann::ordered_json changedTable(std::string_view id,
                                      const std::optional<nlohmann::json>& body,
                                      core::DateTime now);
  static void keepReturn(KeptOrder& kept, const std::string& returnId,
                         const std::optional<nlohmann::json>& body);
  nlohmann::ordered_json closedShift(const std::optional<nlohmann::json>& body, core::DateTime now);
  nlohmann::ordered_json openedShift(const std::optional<nlohmann::json>& body, core::DateTime now);
  [[nodiscard]] nlohmann::ordered_json activeShifts() const;
  [[nodiscard]] static nlohmann::ordered_json branchSettings();
  [[nodiscard]] nlohmann::ordered_json lock(std::string_view orderId, core::DateTime now) const;
};

}  // namespace cashier
