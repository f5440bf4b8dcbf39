#pragma once

#include "cashier/core/providers/provider.h"
#include "cashier/features/pos/domain/dashboard_counts.h"

namespace cashier {

namespace detail {
DashboardCounts buildDashboardCounts(Ref& ref);
}  // namespace detail

/// The dashboard's numbers from the open orders, the tables, today's
/// reservations (today by the till's clock) and the queue boards.
inline const auto dashboardCountsProvider = Provider<DashboardCounts>(
    "dashboardCountsProvider", detail::buildDashboardCounts, {.autoDispose = true});

}  // namespace cashier
