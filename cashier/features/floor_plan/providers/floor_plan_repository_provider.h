#pragma once

#include <memory>

#include "cashier/core/providers/provider.h"

namespace cashier {

class FloorPlanRepository;
class Ref;

/// The floor plan's repository, a new one (knowing no table version) for each
/// API client and each opened database; none while either is missing.
extern const Provider<std::shared_ptr<FloorPlanRepository>> floorPlanRepositoryProvider;

/// Why there is no repository, thrown as the error of the floor plan's lists
/// (std::logic_error, its text in Uzbek in every language). Watches what it
/// names, so a list that threw it is rebuilt once the reason changes.
[[noreturn]] void throwFloorPlanUnavailable(Ref& ref);

}  // namespace cashier
