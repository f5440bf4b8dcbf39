/*
 * Turns an employee id into a name by a linear search, and finds a table's owner by picking one
 * order and sending its waiter id down the same path.
 */
#include "cashier/core/domain/employee_names.h"

#include <algorithm>

namespace cashier {

const core::User* employeeFor(const std::optional<std::string>& id,
                              std::span<const core::User> employees) {
  if (!id || id->empty()) return nullptr;
  const auto found = std::find_if(employees.begin(), employees.end(),
                                  [&](const core::User& e) { return e.id == *id; });
  // The pointer leads into the caller's span and is valid only while those elements stay in place.
  return found == employees.end() ? nullptr : &*found;
}

std::optional<std::string> employeeNameFor(const std::optional<std::string>& id,
                                           std::span<const core::User> employees) {
  const core::User* employee = employeeFor(id, employees);
  if (employee == nullptr) return std::nullopt;
  return employee->name;
}

std::optional<std::string> tableOwnerName(std::span<const core::Order> orders,
                                          std::span<const core::User> employees) {
  if (orders.empty()) return std::nullopt;
  // min_element keeps the first of equal ones.
  const auto earliest = std::min_element(
      orders.begin(), orders.end(),
      [](const core::Order& a, const core::Order& b) { return a.createdAt.isBefore(b.createdAt); });
  // If this order has no waiter, or an unknown one, the later orders are not tried.
  return employeeNameFor(earliest->waiterId, employees);
}

}  // namespace cashier
