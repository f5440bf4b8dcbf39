#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "cashier/core/network/api_client.h"

namespace cashier {

/// The server's word on a marking code before its product is sold.
enum class MarkingCheck { ok, alreadySold, opened };

/// The server's register of marking codes. None of its calls fails towards
/// its caller: a check that cannot be made passes, and a report that cannot
/// be sent is logged ("cashier.markings") and dropped, since neither may
/// block a sale or a refund. Codes are trimmed; a blank one sends nothing.
class MarkingsRepository {
 public:
  explicit MarkingsRepository(std::shared_ptr<ApiClient> api) : m_api(std::move(api)) {}

  /// Whether the code was sold already or its package opened.
  QCoro::Task<MarkingCheck> check(std::string code) const;
  /// Reports the code as sold with its product.
  QCoro::Task<> markSold(std::string code, std::string productId, std::string productName) const;
  /// Makes the code free to sell again.
  QCoro::Task<> release(std::string code) const;
  /// Releases each code in turn, one after the other has finished.
  QCoro::Task<> releaseAll(std::vector<std::string> codes) const;

 private:
  std::shared_ptr<ApiClient> m_api;
};

}  // namespace cashier
