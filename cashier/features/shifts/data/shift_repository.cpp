#include "cashier/features/shifts/data/shift_repository.h"

#include <nlohmann/json.hpp>

#include "cashier/core/network/api_call.h"
#include "cashier/core/network/api_client.h"

namespace cashier {
namespace {

std::vector<core::Shift> shiftsIn(const ApiResponse& answer) {
  std::vector<core::Shift> shifts;
  const nlohmann::json& data = answer.data();
  if (!data.is_array()) return shifts;
  for (const auto& item : data) shifts.push_back(core::Shift::fromJson(item));
  return shifts;
}

}  // namespace

ShiftRepository::ShiftRepository(std::shared_ptr<ApiClient> api) : m_api(std::move(api)) {}

QCoro::Task<Result<std::vector<core::Shift>>> ShiftRepository::listActiveSessions() {
  auto request = m_api->get("/sessions/active");
  co_return co_await apiCall<std::vector<core::Shift>>(std::move(request), shiftsIn);
}

QCoro::Task<Result<std::optional<core::Shift>>> ShiftRepository::getActive(
    std::optional<std::string> ownerId, std::optional<std::string> waiterId) {
  QueryParameters query;
  if (waiterId) query.emplace_back("waiterId", *waiterId);
  auto request = m_api->get("/sessions/active", std::move(query));
  const auto listed = co_await apiCall<std::vector<core::Shift>>(std::move(request), shiftsIn);
  if (!listed) co_return Result<std::optional<core::Shift>>(listed.sharedFailure());
  std::optional<core::Shift> found;
  for (const auto& shift : listed.value()) {
    if (shift.status != core::ShiftStatus::open) continue;
    if (ownerId) {
      if (shift.userId == *ownerId) found = shift;
    } else if (!found || found->startTime.isBefore(shift.startTime)) {
      found = shift;
    }
    if (ownerId && found) break;
  }
  co_return Result<std::optional<core::Shift>>(std::move(found));
}

}  // namespace cashier
