#pragma once

#include <memory>
#include <string>

#include "cashier/core/network/api_transport.h"
#include "cashier/core/time/timer_factory.h"
#include "core/utils/date_time.h"

namespace cashier {

/// The server of demo mode, in memory: answers every REST request from a
/// small seeded branch (demo_branch.h) and keeps, for its own life, what the
/// till writes: orders with their lines, status, version and status history,
/// payments by order, table statuses, reservations with their status and
/// tables, whether the shift is open and the debts (demo_debts.h). It answers
/// as the branch server does; it never answers an error status but to a
/// repayment the till would not send (no debtor, no positive amount).
///
/// A body value of the wrong kind ("amount" as text, a line that is not an
/// object) is raised as a TransportError, as a broken answer would be.
class DemoApiAdapter final : public ApiTransport {
 public:
  /// `apiBase` is the REST base URL the client joins paths to; the start time
  /// and every "now" come from the clock of `timers`.
  DemoApiAdapter(std::string apiBase, std::shared_ptr<TimerFactory> timers);
  ~DemoApiAdapter() override;

  QCoro::Task<TransportReply> send(TransportRequest request) override;

  /// Routes one request to its answer.
  TransportReply fetch(const TransportRequest& request);

 private:
  struct Kept;

  [[nodiscard]] core::DateTime now() const;

  std::string m_apiBase;
  std::shared_ptr<TimerFactory> m_timers;
  std::unique_ptr<Kept> m_kept;
};

}  // namespace cashier
