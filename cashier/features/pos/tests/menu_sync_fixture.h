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

  /// The menu fixture's records as their JSON text, so that the suite holds
  /// them without compiling the JSON library.
  static std::string productText(const std::string& id);
  static std::string categoryText(const std::string& id);
  static std::vector<std::string> productsText(int count, const std::string& prefix = "p");
  static PosAnswer onePageOf(const std::vector<std::string>& products);
  void seedProducts(const std::vector<std::string>& products);

  void serveCategories(const std::vector<std::string>& categories);
  void serveProducts(const std::vector<std::string>& products);

  /// The paths asked for, in order, without the API prefix.
  std::string asked() const;

  static QCoro::Task<bool> run(ProviderContainer& container);

  /// The product's modifier groups as the container's family gives them.
  static QCoro::Task<core::List<core::ModifierGroup>> modifierGroups(ProviderContainer& container,
                                                                     std::string productId);
};

}  // namespace cashier::menu_test
