#pragma once

#include <QCoro/QCoroTask>

#include "cashier/core/async/lifetime_guard.h"

namespace cashier {

class ProviderContainer;

/// Reads the current shift's totals afresh from the server and keeps them,
/// unless `shown` ended meanwhile or another shift became current.
QCoro::Task<> refreshShiftTotals(ProviderContainer& container, LifetimeGuard shown);

}  // namespace cashier
