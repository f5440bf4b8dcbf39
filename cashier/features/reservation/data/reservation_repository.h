#pragma once

// The records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/reservation.h"
#include "core/records/list.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "cashier/core/errors/result.h"

namespace cashier {

class ApiClient;
class TimerFactory;

/// The REST client of the server's reservations; nothing is cached here.
/// Lists come sorted by date, then by time text. A transport failure or a
/// 5xx is a NetworkFailure, any other refused status the failure the client
/// maps from it; an answer that cannot be read is logged as a WARNING and
/// becomes an UnknownFailure. Logger "cashier.reservations".
class ReservationRepository {
 public:
  using Reservations = core::List<core::Reservation>;

  /// Today is the local day on the clock of `timers`.
  ReservationRepository(std::shared_ptr<ApiClient> api, std::shared_ptr<TimerFactory> timers);

  /// From the day before today to 30 days after it, local time.
  QCoro::Task<Result<Reservations>> all() const;
  /// The reservations of the local day of `date`; without one, as `all`.
  QCoro::Task<Result<Reservations>> byDate(std::optional<core::DateTime> date) const;

  /// A new reservation, always "pending"; `time` is "HH:mm".
  QCoro::Task<Result<core::Reservation>> create(std::string customerName, std::string customerPhone,
                                                core::DateTime date, std::string time,
                                                int64_t guestCount,
                                                std::vector<std::string> tableIds,
                                                std::optional<std::string> note,
                                                double depositAmount) const;
  QCoro::Task<Result<core::Reservation>> updateStatus(std::string id, std::string status) const;
  QCoro::Task<Result<core::Reservation>> updateTables(std::string id,
                                                      std::vector<std::string> tableIds) const;

 private:
  std::shared_ptr<ApiClient> m_api;
  std::shared_ptr<TimerFactory> m_timers;
};

}  // namespace cashier
