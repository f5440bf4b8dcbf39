#include "cashier/features/pos/data/menu_repository.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/thread_pool_task.h"
#include "cashier/core/db/db_future_await.h"
#include "cashier/core/db/db_watch_stream.h"
#include "cashier/core/network/api_call.h"
#include "cashier/core/network/api_path.h"
#include "cashier/core/network/refresh_from_server.h"
#include "cashier/features/pos/data/menu_answers.h"
#include "core/records/record_error.h"
#include "core/utils/logger.h"
#include "local_db/dao/categories_dao.h"
#include "local_db/dao/combos_dao.h"
#include "local_db/dao/products_dao.h"
#include "local_db/database/app_database.h"

namespace cashier {

namespace {

using Categories = MenuRepository::Categories;
using Products = MenuRepository::Products;
using Combos = MenuRepository::Combos;
using Database = std::shared_ptr<local_db::AppDatabase>;
using ProductRecords = std::vector<core::Product>;

constexpr size_t kPageSize = 100;

const core::Logger& log() {
  static const core::Logger& logger = core::Logger::get("cashier.menu");
  return logger;
}

QCoro::Task<Categories> fetchCategories(std::shared_ptr<ApiClient> api) {
  const ApiResponse answer = co_await api->get("/menu/categories");
  requireOk(answer);
  co_return readCategories(answer);
}

// The records of a page read already, in the same form as those read later.
QCoro::Task<ProductRecords> readAlready(core::List<core::Product> products) {
  co_return products.items();
}

// Pages until "total" is reached, or, without a "total", until a page is not
// full; a page that brings nothing new or nothing at all ends it too, so a
// server that ignores the page number cannot keep the loop going. A page
// without a body fails the whole read: what came before it is not the menu;
// so does any item of the pages that is not read as a product, since a
// refresh replaces the whole cache with what it read.
//
// Each page is read straight from its text into records on the thread pool.
// A page that read does not take is read through its JSON tree, whose
// products are read on the pool while the next page is fetched, and which
// tells what is wrong with it.
QCoro::Task<Products> fetchAllProducts(std::shared_ptr<ApiClient> api) {
  std::vector<QCoro::Task<ProductRecords>> decoding;
  std::unordered_set<std::string> seen;
  size_t fetched = 0;  // the items of the pages taken
  for (size_t page = 0;; ++page) {
    QueryParameters query{{"page", std::to_string(page)}, {"size", std::to_string(kPageSize)}};
    ApiResponse answer = co_await api->get(std::string("/menu/products"), std::move(query));
    requireOk(answer);
    auto received = std::make_shared<const ApiResponse>(std::move(answer));
    std::function<std::optional<ProductsPage>()> readDirectly = [received] {
      return readProductsPageDirectly(received->body());
    };
    auto reading = onThreadPool<std::optional<ProductsPage>>(std::move(readDirectly));
    std::optional<ProductsPage> direct = co_await std::move(reading);
    size_t size = 0;
    std::optional<int64_t> total;
    if (direct) {
      if (direct->products.empty() || !bringsNewIds(direct->products, seen)) break;
      size = direct->products.size();
      total = direct->total;
      decoding.push_back(readAlready(std::move(direct->products)));
    } else {
      if (cameWithoutBody(*received)) {
        throw TransportError(TransportError::Kind::badResponse,
                             "products page " + std::to_string(page) + " came without a body",
                             *received);
      }
      const ProductsPageOutline outline = outlineOfProductsPage(received->data());
      if (outline.items == nullptr || !bringsNewIds(*outline.items, seen)) break;
      std::function<ProductRecords()> decode = [received, items = outline.items] {
        return readProducts(*items);
      };
      decoding.push_back(onThreadPool<ProductRecords>(std::move(decode)));
      size = outline.size;
      total = outline.total;
    }
    fetched += size;
    const bool complete = total ? static_cast<int64_t>(fetched) >= *total : size < kPageSize;
    if (complete) break;
  }
  std::vector<core::Product> all;
  all.reserve(fetched);
  for (auto& part : decoding) {
    ProductRecords records = co_await std::move(part);
    std::move(records.begin(), records.end(), std::back_inserter(all));
  }
  if (all.size() != fetched) {
    throw core::RecordReadError("the products pages sent " + std::to_string(fetched) +
                                " item(s) and " + std::to_string(all.size()) + " were read");
  }
  log().fine("Fetched " + std::to_string(all.size()) + " product(s)");
  co_return Products(std::move(all));
}

QCoro::Task<Combos> fetchCombos(std::shared_ptr<ApiClient> api) {
  const ApiResponse answer = co_await api->get("/menu/combos");
  requireOk(answer);
  co_return readCombos(answer);
}

std::string productPath(const std::string& productId, const char* what) {
  return "/menu/products/" + apiPathSegment(productId) + "/" + what;
}

template <typename T>
QCoro::Task<Result<core::List<T>>> fetchProductPart(std::shared_ptr<ApiClient> api,
                                                    std::string productId, const char* what,
                                                    core::List<T> (*read)(const ApiResponse&)) {
  std::exception_ptr error;
  try {
    // Encoding refuses an id that no path can hold.
    auto request = api->get(productPath(productId, what));
    co_return co_await apiCall<core::List<T>>(
        std::move(request), [read](const ApiResponse& answer) { return read(answer); });
  } catch (...) {
    error = std::current_exception();
  }
  co_return Result<core::List<T>>(detail::failureOfError(error));
}

}  // namespace

MenuRepository::MenuRepository(std::shared_ptr<ApiClient> api,
                               std::shared_ptr<local_db::AppDatabase> db)
    : m_api(std::move(api)), m_db(std::move(db)) {}

QCoro::Task<Result<Categories>> MenuRepository::refreshCategories() const {
  return refreshWhole(fetchCategories(m_api), [db = m_db](const Categories& list) {
    return db->categoriesDao().replaceAll(list);
  });
}

QCoro::Task<Result<Products>> MenuRepository::refreshAllProducts() const {
  return refreshWhole(fetchAllProducts(m_api), [db = m_db](const Products& list) {
    return db->productsDao().replaceAll(list);
  });
}

QCoro::Task<Result<Combos>> MenuRepository::refreshCombos() const {
  return refreshWhole(fetchCombos(m_api),
                      [db = m_db](const Combos& list) { return db->combosDao().replaceAll(list); });
}

Stream<Categories> MenuRepository::watchCategories() const {
  auto refresh = [api = m_api, db = m_db] {
    spawn(refreshFromServer(
        [api] { return fetchCategories(api); }, "categories",
        [db](const Categories& list) { return db->categoriesDao().replaceAll(list); }));
  };
  return refreshedAfterCache(watchStream<Categories>([db = m_db](auto listener) {
                               return db->categoriesDao().watchAll(std::move(listener));
                             }),
                             std::move(refresh));
}

Stream<Products> MenuRepository::watchAllProducts() const {
  return watchStream<Products>(
      [db = m_db](auto listener) { return db->productsDao().watchAll(std::move(listener)); });
}

Stream<Combos> MenuRepository::watchCombos() const {
  auto refresh = [api = m_api, db = m_db] {
    spawn(refreshFromServer([api] { return fetchCombos(api); }, "combos",
                            [db](const Combos& list) { return db->combosDao().replaceAll(list); }));
  };
  return refreshedAfterCache(watchStream<Combos>([db = m_db](auto listener) {
                               return db->combosDao().watchActive(std::move(listener));
                             }),
                             std::move(refresh));
}

QCoro::Task<Result<core::List<core::ProductVariant>>> MenuRepository::fetchVariants(
    std::string productId) const {
  return fetchProductPart<core::ProductVariant>(m_api, std::move(productId), "variants",
                                                readVariants);
}

QCoro::Task<Result<core::List<core::ModifierGroup>>> MenuRepository::fetchModifierGroups(
    std::string productId) const {
  return fetchProductPart<core::ModifierGroup>(m_api, std::move(productId), "modifier-groups",
                                               readModifierGroups);
}

}  // namespace cashier
