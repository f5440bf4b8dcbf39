#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "cashier/core/network/api_client.h"
#include "cashier/core/outbox/outbox_entry.h"

namespace cashier {

/// The server's word on a marking code before its product is sold.
enum class MarkingCheck { ok, alreadySold, opened };

/// The server's register of marking codes. None of its calls fails towards
/// its caller: a check that cannot be made passes, and a report that cannot
/// be sent is logged ("cashier.markings"), since neither may block a sale or
/// a refund. Codes are trimmed; a blank one sends nothing.
class MarkingsRepository {
 public:
  /// `enqueue` keeps the sold reports that the network lost, stamped with
  /// the time of `timers`.
  MarkingsRepository(std::shared_ptr<ApiClient> api, std::shared_ptr<TimerFactory> timers,
                     OutboxEnqueue enqueue)
      : m_api(std::move(api)), m_timers(std::move(timers)), m_enqueue(std::move(enqueue)) {}

  /// Whether the code was sold already or its package opened.
  QCoro::Task<MarkingCheck> check(std::string code) const;
  /// Reports the code as sold with its product. A report that fails for lack
  /// of network goes to the outbox with its idempotency key, so that the
  /// code does not stay sellable on the server.
  QCoro::Task<> markSold(std::string code, std::string productId, std::string productName) const;
  /// Makes the code free to sell again.
  QCoro::Task<> release(std::string code) const;
  /// Releases each code in turn, one after the other has finished.
  QCoro::Task<> releaseAll(std::vector<std::string> codes) const;

 private:
  std::shared_ptr<ApiClient> m_api;
  std::shared_ptr<TimerFactory> m_timers;
  OutboxEnqueue m_enqueue;
};

}  // namespace cashier
