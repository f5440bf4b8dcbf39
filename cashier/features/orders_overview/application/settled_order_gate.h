#pragma once

// Whether an order that a screen would open in the terminal is paid already
// and only waits in the queue, and what the action sheet then says of it.

#include <QCoro/QCoroTask>
#include <QString>

#include "core/models/order.h"

namespace cashier {

class AppLocalizations;
class ProviderContainer;

/// Paid in full, still open, and kept open by payment (a takeaway or kiosk
/// ticket, or any ticket of a fast-food branch). The payments are read
/// afresh; a read that fails counts as not paid.
[[nodiscard]] QCoro::Task<bool> isSettledQueueOrder(ProviderContainer& container,
                                                    core::Order order);

/// What the action sheet says of a settled order: items may be added
/// (`fiscalEnabled` off for an own or bot takeaway), or it cannot be edited,
/// with or without a table to free.
[[nodiscard]] QString settledQueueNotice(const AppLocalizations& l10n, const core::Order& order,
                                         bool fiscalEnabled);

/// The tenant's fiscal flag as the paid-order edit rule reads it: on when
/// it cannot be read.
[[nodiscard]] QCoro::Task<bool> fiscalEnabledForPaidEditGate(ProviderContainer& container);

}  // namespace cashier
