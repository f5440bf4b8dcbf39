#pragma once

// Who is signed in, the branch settings, an employee and an open order of
// two lines, for the current order's suites.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/features/settings/application/branch_settings_notifier.h"
#include "core/models/order.h"
#include "core/models/user.h"

namespace cashier {

// Who is signed in, fixed for a test.
class SignedIn final : public CurrentUserNotifier {
 public:
  explicit SignedIn(std::optional<core::User> user) : m_user(std::move(user)) {}

 protected:
  std::optional<core::User> build() override { return m_user; }

 private:
  std::optional<core::User> m_user;
};

// The branch settings a test gives, never fetched.
class FixedBranchSettings final : public BranchSettingsNotifier {
 public:
  explicit FixedBranchSettings(BranchSettings settings) : m_settings(std::move(settings)) {}

 protected:
  BranchSettings build() override { return m_settings; }

 private:
  BranchSettings m_settings;
};

inline core::User staff(std::string id, std::vector<std::string> permissions = {}) {
  core::User u;
  u.id = std::move(id);
  u.deviceId = "srv";
  u.name = "Aziza";
  u.role = core::UserRole::waiter;
  u.pin = "1234";
  u.permissions = std::move(permissions);
  return u;
}

inline core::OrderItem pendingLine(std::string id) {
  core::OrderItem item;
  item.id = std::move(id);
  item.productId = "p-" + item.id;
  item.productName = "Manti";
  item.unitPrice = 25000;
  item.quantity = 2;
  item.totalPrice = 50000;
  item.itemStatus = "PENDING";
  return item;
}

inline core::Order twoLineOrder() {
  core::Order o;
  o.id = "o1";
  o.status = core::OrderStatus::confirmed;
  o.waiterId = "w1";
  o.items = {pendingLine("l1"), pendingLine("l2")};
  o.total = 100000;
  return o;
}

}  // namespace cashier
