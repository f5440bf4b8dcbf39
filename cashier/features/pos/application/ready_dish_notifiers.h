#pragma once

#include <optional>
#include <string>

#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/providers/notifier_provider.h"
#include "cashier/core/providers/provider.h"
#include "cashier/features/pos/domain/ready_dishes.h"

namespace cashier {

/// The signed-in employee's id, or none: changes only when someone else signs
/// in or out, not when the same employee's rights are refreshed.
extern const Provider<std::optional<std::string>> signedInUserIdProvider;

/// Which ready quantities were acknowledged, by dish key. In memory only,
/// empty at start and again whenever the signed-in employee changes.
class ReadyDishMapNotifier : public Notifier<ReadyDishAckMap> {
 public:
  /// Replaces the whole map by `acknowledgeAll(dishes)`: keys of dishes not
  /// in the list are dropped. Returns the new map.
  ReadyDishAckMap acknowledge(const core::List<ReadyDish>& dishes);

 protected:
  ReadyDishAckMap build() override;
};

/// What the ready banner's close button acknowledged.
class ReadyDishAckNotifier final : public ReadyDishMapNotifier {};

/// What the ready-dishes list showed when it was last closed.
class ReadyDishSeenNotifier final : public ReadyDishMapNotifier {};

}  // namespace cashier
