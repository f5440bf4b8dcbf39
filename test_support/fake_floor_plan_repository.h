#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cashier/features/floor_plan/data/floor_plan_repository.h"

namespace test_support {

/// A floor plan that records every status change of a table, in call order,
/// and answers each with the table as changed.
class FakeFloorPlanRepository : public cashier::FloorPlanRepository {
 public:
  struct Patch {
    core::TableStatus status = core::TableStatus::free;
    std::string tableId;
    cashier::TableStatusChange change;
  };

  QCoro::Task<cashier::Result<core::RestaurantTable>> patchTableStatus(
      core::TableStatus status, std::string tableId, cashier::TableStatusChange change) override;

  [[nodiscard]] const std::vector<Patch>& patches() const { return m_patches; }
  /// Every later change is recorded and refused with this failure.
  void refuseWith(std::shared_ptr<const cashier::Failure> failure) {
    m_refusal = std::move(failure);
  }
  /// Each patch as "table status order guests", with "-" for a field left
  /// alone and "clear" for one emptied: "t1 occupied o2 -".
  [[nodiscard]] std::vector<std::string> lines() const;

 private:
  std::vector<Patch> m_patches;
  std::shared_ptr<const cashier::Failure> m_refusal;
};

}  // namespace test_support
