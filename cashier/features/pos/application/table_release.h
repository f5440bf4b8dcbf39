#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>

namespace cashier {

class ProviderContainer;

struct TableReleaseOptions {
  /// The surviving bill becomes the current order, so that the terminal
  /// goes on with it.
  bool attachSurvivor = false;
};

/// After the order `endedOrderId` of the table ended: the table stays
/// occupied by the newest other open bill, or becomes free with its order and
/// guest count cleared. Nothing happens without a floor plan or before the
/// active orders have a value; the floor plan's answer is not looked at.
/// `providers` is read for every provider and must outlive the call.
QCoro::Task<> releaseTableIfAny(std::string endedOrderId, ProviderContainer& providers,
                                std::string tableId, TableReleaseOptions options = {});

/// After the order moved to `newTableId`: the old table released as above,
/// and, beside it, the new one marked occupied by the order and its guests
/// when `markNewOccupied`.
QCoro::Task<> relinkTablesAfterMove(std::string movedOrderId, std::optional<int64_t> guestCount,
                                    std::string newTableId, bool markNewOccupied,
                                    std::optional<std::string> oldTableId,
                                    ProviderContainer& providers);

}  // namespace cashier
