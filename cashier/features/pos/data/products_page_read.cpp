// A products page read straight from its text into the records: the JSON
// tree of a page of a hundred products is malloc and free for the most part.
// Apart from menu_answers.cpp, since the event reader of a product is a heavy
// compile of its own.

#include <optional>
#include <string_view>

#include "cashier/features/pos/data/menu_answers.h"
#include "core/models/direct_read.h"
#include "core/records/record_json_direct.h"

namespace cashier {
namespace {

// What the paging reads of a page; other keys are passed over.
struct ProductsPageRecord {
  std::optional<core::List<core::Product>> items;
  std::optional<int64_t> total;

  static constexpr std::string_view kTypeName = "ProductsPage";
  static constexpr auto fields() {
    using S = ProductsPageRecord;
    return core::record::FieldList{
        core::record::field("items", &S::items),
        core::record::field("total", &S::total),
    };
  }
};

}  // namespace

std::optional<ProductsPage> readProductsPageDirectly(std::string_view text) {
  std::optional<ProductsPageRecord> read =
      core::record::readRecordDirectly<ProductsPageRecord>(text);
  if (!read) return std::nullopt;
  return ProductsPage{read->items.value_or(core::List<core::Product>()), read->total};
}

}  // namespace cashier
