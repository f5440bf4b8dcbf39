#pragma once

#include <QCoro/QCoroTask>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/errors/result.h"
#include "core/models/shift.h"

namespace cashier {

class ApiClient;

/// The branch's cash sessions on the server.
// The part of the shift subsystem's repository that the app shell asks.
class ShiftRepository {
 public:
  explicit ShiftRepository(std::shared_ptr<ApiClient> api);

  /// GET "/sessions/active".
  QCoro::Task<Result<std::vector<core::Shift>>> listActiveSessions();
  /// GET "/sessions/active", with "waiterId" when given: the open shift of
  /// `ownerId`, or without one the open shift that started last; none when
  /// there is no such shift.
  QCoro::Task<Result<std::optional<core::Shift>>> getActive(std::optional<std::string> ownerId,
                                                            std::optional<std::string> waiterId);

 private:
  std::shared_ptr<ApiClient> m_api;
};

}  // namespace cashier
