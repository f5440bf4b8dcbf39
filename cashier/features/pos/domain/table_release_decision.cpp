/*
 * Takes the first bill other than the ended one as the survivor, so the caller's order of bills
 * decides.
 */
#include "cashier/features/pos/domain/table_release_decision.h"

namespace cashier {

TableReleaseAction decideTableRelease(const core::List<core::Order>& bills,
                                      std::string_view endedOrderId) {
  for (const auto& bill : bills) {
    if (bill.id != endedOrderId) return TableReleaseKeepOccupied{bill.id};
  }
  return TableReleaseFree{};
}

}  // namespace cashier
