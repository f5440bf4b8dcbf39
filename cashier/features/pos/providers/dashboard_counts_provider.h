#pragma once

#include "cashier/core/providers/provider.h"
#include "cashier/features/pos/domain/dashboard_counts.h"

namespace cashier {

namespace detail {
DashboardCounts buildDashboardCounts(Ref& ref);
}  // namespace detail

/// The dashboard's numbers from the open orders, the tables, today's
/// reservations (today by the till's clock) and the queue boards.
extern const Provider<DashboardCounts> dashboardCountsProvider;

}  // namespace cashier
