#pragma once

#include <chrono>
#include <memory>
#include <variant>
#include <vector>

#include <QCoro/QCoroTask>

#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/providers/future_provider.h"
#include "cashier/core/providers/provider.h"
#include "cashier/features/auth/data/auth_repository.h"
#include "cashier/features/auth/data/employee_repository.h"
#include "core/models/user.h"

namespace cashier {

/// How often the staff list is fetched again while the shell shows.
inline constexpr std::chrono::seconds kStaffSyncInterval{60};

/// None while there is no API client; a new client gives a new repository.
extern const Provider<std::shared_ptr<EmployeeRepository>> employeeRepositoryProvider;

extern const Provider<std::shared_ptr<AuthRepository>> authRepositoryProvider;

namespace detail {
QCoro::Task<std::vector<core::User>> loadEmployees(Ref& ref);
std::monostate refetchStaffPeriodically(Ref& ref);
std::monostate refetchStaffOnEvents(Ref& ref);
std::monostate followSignedInRights(Ref& ref);
}  // namespace detail

/// The employees who may sign in: active ones without the kitchen role, in the
/// server's order. Kept for the whole process; a failure of the list is the
/// error, as the Failure itself.
extern const FutureProvider<std::vector<core::User>> employeesProvider;

/// While watched, fetches the staff list again every minute (first after one).
extern const Provider<std::monostate> staffPeriodicSyncProvider;

/// While watched, fetches the staff list again on "staff.updated" and
/// "catalog.updated" of the WebSocket link.
extern const Provider<std::monostate> staffSyncListenerProvider;

/// While watched, gives the signed-in employee the role and permissions of
/// each list fetched, when they changed. An employee whom a fetched list no
/// longer holds (dismissed, deactivated, moved to the kitchen) keeps no
/// permission and the till locks; a failed fetch changes nothing.
extern const Provider<std::monostate> currentUserRefreshProvider;

}  // namespace cashier
