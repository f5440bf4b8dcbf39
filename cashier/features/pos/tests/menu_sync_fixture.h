#pragma once

// The menu sync's world: the menu fixture's server, database and timers as a
// container's overrides, with the bodies that override and read the menu's
// providers made once in menu_sync_fixture.cpp.

#include "cashier/features/pos/tests/menu_fixture.h"

#include <memory>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "core/models/modifier_group.h"
#include "core/records/list.h"

namespace cashier {
class ProviderContainer;
class WsClient;
}  // namespace cashier

namespace cashier::menu_test {

class MenuSyncTest : public MenuTest {
 protected:
  std::vector<Override> overrides(bool withClient = true);
  static Override wsClientOverride(std::shared_ptr<WsClient> ws);

  void serveCategories(const std::vector<Json>& categories);
  void serveProducts(const std::vector<Json>& products);

  /// The paths asked for, in order, without the API prefix.
  std::string asked() const;

  static QCoro::Task<bool> run(ProviderContainer& container);

  /// The product's modifier groups as the container's family gives them.
  static QCoro::Task<core::List<core::ModifierGroup>> modifierGroups(ProviderContainer& container,
                                                                     std::string productId);
};

}  // namespace cashier::menu_test
