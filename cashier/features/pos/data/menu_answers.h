#pragma once

// The menu's answers read into records, apart from the repository's flows so
// that the coroutines' file does not compile the JSON library.

// The records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/category.h"
#include "core/models/combo.h"
#include "core/models/modifier_group.h"
#include "core/models/product.h"
#include "core/records/list.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace cashier {

class ApiResponse;

/// Every element of a list answer as a record; an element that is not an
/// object fails the whole list, except among combos, where it is left out.
/// An answer without a body is an empty list.
core::List<core::Category> readCategories(const ApiResponse& answer);
core::List<core::Combo> readCombos(const ApiResponse& answer);
core::List<core::ProductVariant> readVariants(const ApiResponse& answer);
core::List<core::ModifierGroup> readModifierGroups(const ApiResponse& answer);

/// Whether the answer's body decoded to nothing.
bool cameWithoutBody(const ApiResponse& answer);

/// What the paging needs of a products page, read without decoding its products.
struct ProductsPageOutline {
  const nlohmann::json* items = nullptr;  // an array, or null when the page has none
  size_t size = 0;                        // of `items`
  std::optional<int64_t> total;
};

ProductsPageOutline outlineOfProductsPage(const nlohmann::json& body);

/// Whether `items` are other than products read already (their text ids all
/// in `seen`): a page of new ids, or of an item without a usable id, which
/// then fails the refresh as it is read. The ids are added to `seen`.
bool bringsNewIds(const nlohmann::json& items, std::unordered_set<std::string>& seen);
/// The same for products read already.
bool bringsNewIds(const core::List<core::Product>& products, std::unordered_set<std::string>& seen);

std::vector<core::Product> readProducts(const nlohmann::json& items);

/// A products page as the readers above read it, straight from its text.
struct ProductsPage {
  core::List<core::Product> products;
  std::optional<int64_t> total;
};

/// None where the readers above would fail or the text has a key twice: the
/// tree then tells what is wrong.
std::optional<ProductsPage> readProductsPageDirectly(std::string_view text);

}  // namespace cashier
