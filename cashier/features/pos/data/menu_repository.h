#pragma once

// The records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/category.h"
#include "core/models/combo.h"
#include "core/models/modifier_group.h"
#include "core/models/product.h"
#include "core/records/list.h"

#include <memory>
#include <string>

#include <QCoro/QCoroTask>

#include "cashier/core/errors/result.h"
#include "cashier/core/providers/stream.h"

namespace local_db {
class AppDatabase;
}

namespace cashier {

class ApiClient;

/// The menu's REST client over the local menu cache. A refresh reads the
/// whole list from the server and replaces the cached table in one
/// transaction; a failed one leaves the cache as it was. The watches show
/// the cache at once; those of categories and combos refresh it in the
/// background once the cache has reached their first listener, while the
/// products are refreshed by the menu sync alone (MenuSyncController), whose
/// runs never overlap. Variants and
/// modifier groups are read on demand and never stored. Logger "cashier.menu".
///
/// It keeps no state of its own: calls in flight hold the client and the
/// database, so the repository may be dropped while they run.
class MenuRepository {
 public:
  using Categories = core::List<core::Category>;
  using Products = core::List<core::Product>;
  using Combos = core::List<core::Combo>;

  MenuRepository(std::shared_ptr<ApiClient> api, std::shared_ptr<local_db::AppDatabase> db);

  QCoro::Task<Result<Categories>> refreshCategories() const;
  /// Reads every page of the products, 100 at a time.
  QCoro::Task<Result<Products>> refreshAllProducts() const;
  QCoro::Task<Result<Combos>> refreshCombos() const;

  [[nodiscard]] Stream<Categories> watchCategories() const;
  [[nodiscard]] Stream<Products> watchAllProducts() const;
  /// The combos not marked deleted.
  [[nodiscard]] Stream<Combos> watchCombos() const;

  QCoro::Task<Result<core::List<core::ProductVariant>>> fetchVariants(std::string productId) const;
  QCoro::Task<Result<core::List<core::ModifierGroup>>> fetchModifierGroups(
      std::string productId) const;

 private:
  std::shared_ptr<ApiClient> m_api;
  std::shared_ptr<local_db::AppDatabase> m_db;
};

}  // namespace cashier
