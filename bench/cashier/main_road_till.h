#pragma once

// The main-road bench's till beside what a served bench till has: made here
// so that the bench's own file does not instantiate the providers' overrides
// and state setters.

#include <memory>
#include <vector>

#include "cashier/core/providers/provider_override.h"

namespace cashier {
class FloorPlanRepository;
class PrintService;
class ProviderContainer;
}  // namespace cashier
namespace core {
struct User;
}  // namespace core
namespace test_support {
class PosServerDouble;
}  // namespace test_support

namespace bench {

/// `cashier` as the only employee, the tax integration off, and the bench's
/// printer and floor plan.
std::vector<cashier::Override> mainRoadOverrides(
    const core::User& cashier, std::shared_ptr<cashier::PrintService> printer,
    std::shared_ptr<cashier::FloorPlanRepository> floorPlan);

/// Points the till at `server` as till "till-1" of branch "b-1", with the
/// orders double's shift open.
void connectMainRoadTill(cashier::ProviderContainer& container,
                         const test_support::PosServerDouble& server);

}  // namespace bench
