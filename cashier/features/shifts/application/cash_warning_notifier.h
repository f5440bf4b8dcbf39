#pragma once

#include <optional>
#include <string>

#include "cashier/core/providers/notifier_provider.h"

namespace cashier {

/// The shift whose drawer was last reported over the branch's cash
/// threshold, for as long as the process runs: each shift is warned once.
class CashWarningNotifier : public Notifier<std::optional<std::string>> {
 public:
  /// Whether `shiftId`, holding `expectedCash`, is to be warned now.
  [[nodiscard]] bool wouldWarn(const std::string& shiftId, double expectedCash,
                               double threshold) const;
  void markWarned(std::string shiftId) { setState(std::move(shiftId)); }

 protected:
  std::optional<std::string> build() override { return std::nullopt; }
};

}  // namespace cashier
