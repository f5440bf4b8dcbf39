/*
 * Reads the menu's JSON answers into records and reports what cannot be read with its position.
 * The list readers share readList, which takes its array from listBody. Product pages go another
 * way: outlineOfProductsPage finds the items and the total, bringsNewIds tells whether the page
 * adds anything, and readProducts decodes the items. The pointers handed between these steps point
 * into the answer's JSON tree, so the answer must outlive them.
 */
#include "cashier/features/pos/data/menu_answers.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "cashier/core/network/api_response.h"
#include "core/records/lenient_json.h"
#include "core/records/record_error.h"
#include "core/utils/text.h"

namespace cashier {

namespace {

using nlohmann::json;

// The JSON array of a list answer; null for an answer without a body.
const json* listBody(const ApiResponse& answer) {
  const json& data = answer.data();
  if (data.is_array()) return &data;
  // Only a blank text counts as an answer without a body; a null tree with other text behind it is
  // an error.
  if (data.is_null() && core::trimText(answer.body()).empty()) return nullptr;
  throw core::RecordReadError(std::string("expected a JSON array, got ") +
                              (data.is_null() ? "a body that is not JSON" : data.type_name()));
}

enum class Others { fail, skip };

template <typename T>
core::List<T> readList(const ApiResponse& answer, Others others = Others::fail) {
  std::vector<T> out;
  const json* list = listBody(answer);
  if (list == nullptr) return out;
  out.reserve(list->size());
  for (size_t i = 0; i < list->size(); ++i) {
    const json& element = (*list)[i];
    // Skipping covers elements that are not objects; an object that fromJson refuses still fails
    // the list. The index counts skipped elements too: in [5, {bad}] the error names index 1.
    if (others == Others::skip && !element.is_object()) continue;
    try {
      out.push_back(T::fromJson(element));
    } catch (core::RecordReadError& e) {
      // The error is caught by reference and rethrown with a bare throw, so the added index
      // travels on with the same exception.
      e.prependIndex(i);
      throw;
    }
  }
  return out;
}

// Any JSON number, cut to a whole one.
int64_t truncatedTotal(const json& total) {
  if (!total.is_number()) core::lenient::fail("total", "a number", total);
  // Tested before is_number_integer, which is true for unsigned numbers as well. Values above the
  // int64_t range become its maximum.
  if (total.is_number_unsigned()) {
    const auto n = total.get<uint64_t>();
    return n > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
               ? std::numeric_limits<int64_t>::max()
               : static_cast<int64_t>(n);
  }
  if (total.is_number_integer()) return total.get<int64_t>();
  const double n = std::trunc(total.get<double>());
  // Casting a double outside the int64_t range is undefined, so the cut is made at 9.2e18, just
  // below 2^63. Thus 12.7 gives 12, -3.9 gives -3 and 1e19 gives the maximum.
  if (n >= 9.2e18) return std::numeric_limits<int64_t>::max();
  if (n <= -9.2e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(n);
}

}  // namespace

core::List<core::Category> readCategories(const ApiResponse& answer) {
  return readList<core::Category>(answer);
}

core::List<core::Combo> readCombos(const ApiResponse& answer) {
  return readList<core::Combo>(answer, Others::skip);
}

core::List<core::ProductVariant> readVariants(const ApiResponse& answer) {
  return readList<core::ProductVariant>(answer);
}

core::List<core::ModifierGroup> readModifierGroups(const ApiResponse& answer) {
  return readList<core::ModifierGroup>(answer);
}

bool cameWithoutBody(const ApiResponse& answer) {
  // Looks at the decoded tree alone and, unlike listBody, not at the text.
  return answer.data().is_null();
}

ProductsPageOutline outlineOfProductsPage(const json& body) {
  core::lenient::expectObject(body, "a products page");
  ProductsPageOutline outline;
  if (const json* items = core::lenient::present(body, "items")) {
    if (!items->is_array()) core::lenient::fail("items", "an array", *items);
    // An empty array leaves `items` null and the size 0, so one null test tells the caller that
    // there is nothing to read.
    if (!items->empty()) {
      outline.items = items;
      outline.size = items->size();
    }
  }
  if (const json* total = core::lenient::present(body, "total")) {
    outline.total = truncatedTotal(*total);
  }
  return outline;
}

bool bringsNewIds(const json& items, std::unordered_set<std::string>& seen) {
  bool news = false;
  for (const json& item : items) {
    const json* id = item.is_object() ? core::lenient::present(item, "id") : nullptr;
    if (id == nullptr || !id->is_string()) {
      news = true;
    } else {
      // The insertion stands left of the ||, so it runs for every text id even once `news` is
      // true. With "a" seen, a page of "a" and "b" answers true and adds "b"; the same page again
      // answers false.
      news = seen.insert(id->get<std::string>()).second || news;
    }
  }
  return news;
}

bool bringsNewIds(const core::List<core::Product>& products,
                  std::unordered_set<std::string>& seen) {
  bool news = false;
  for (const core::Product& product : products) news = seen.insert(product.id).second || news;
  return news;
}

std::vector<core::Product> readProducts(const json& items) {
  std::vector<core::Product> products;
  products.reserve(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    try {
      products.push_back(core::Product::fromJson(items[i]));
    } catch (core::RecordReadError& e) {
      // The index goes in front first and "items" before it, so that the path reads from the
      // outside in.
      e.prependIndex(i);
      e.prependPath("items");
      throw;
    }
  }
  return products;
}

}  // namespace cashier
