/*
 * Decides whether a shift's drawer is to be warned about; a threshold of 0 or less disables it.
 */
#include "cashier/features/shifts/application/cash_warning_notifier.h"

namespace cashier {

bool CashWarningNotifier::wouldWarn(const std::string& shiftId, double expectedCash,
                                    double threshold) const {
  return threshold > 0 && state() != shiftId && expectedCash >= threshold;
}

}  // namespace cashier
