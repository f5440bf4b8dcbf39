/*
 * Defines the one provider object through which the shift is shared.
 */
#include "cashier/core/domain/current_shift_notifier.h"

namespace cashier {

const NotifierProvider<CurrentShiftNotifier> currentShiftProvider("currentShiftProvider");

}  // namespace cashier
