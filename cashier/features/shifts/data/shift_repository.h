#pragma once

#include <QCoro/QCoroTask>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/errors/result.h"
#include "core/models/shift.h"
#include "core/utils/date_time.h"

namespace cashier {

class ApiClient;
class TimerFactory;

/// The branch's open sessions with what the server says of the branch
/// beside them.
struct ActiveSessionsSnapshot {
  /// The branch the server serves now ("x-server-branch-id", trimmed); none
  /// unless it is printable text of at most 128 characters.
  std::optional<std::string> branchId;
  /// When the branch's data was last reset centrally ("x-data-reset-at").
  std::optional<core::DateTime> dataResetAt;
  /// In the server's order.
  std::vector<core::Shift> sessions;
};

/// The till's one client of the server's cash sessions (a session is a
/// shift). Stateless; every call gives its value or a Failure, never throws.
class ShiftRepository {
 public:
  /// Bodies carry the time of `timers`' clock, or of the machine's without.
  explicit ShiftRepository(std::shared_ptr<ApiClient> api,
                           std::shared_ptr<TimerFactory> timers = nullptr);

  /// GET "/sessions/active".
  QCoro::Task<Result<std::vector<core::Shift>>> listActiveSessions();
  /// GET "/sessions/active", with "waiterId" when given: `pickOwnActive` of
  /// the answer with `userId`.
  QCoro::Task<Result<std::optional<core::Shift>>> getActive(std::optional<std::string> userId,
                                                            std::optional<std::string> waiterId);
  /// GET "/sessions/active" with its branch and reset headers.
  QCoro::Task<Result<ActiveSessionsSnapshot>> fetchActiveSnapshot();
  /// POST "/sessions/open": the opened shift.
  QCoro::Task<Result<core::Shift>> openShift(std::string employeeId, double openingCash);
  /// POST "/sessions/{id}/close": the closed shift.
  QCoro::Task<Result<core::Shift>> closeShift(std::string sessionId, double actualCash,
                                              bool carryUnclosedOrders = false,
                                              std::optional<double> leftInDrawer = std::nullopt,
                                              std::optional<std::string> notes = std::nullopt);
  /// GET "/sessions/last-closed": this device's last closed shift, or none.
  QCoro::Task<Result<std::optional<core::Shift>>> getLastClosedForDevice();

 private:
  [[nodiscard]] std::string utcNow() const;

  std::shared_ptr<ApiClient> m_api;
  std::shared_ptr<TimerFactory> m_timers;
};

}  // namespace cashier
