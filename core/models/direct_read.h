#pragma once

// Reading the cached records straight from their text, each made once in a
// .cpp of its own (product_direct_read.cpp, order_direct_read.cpp,
// menu_direct_read.cpp): the event reader for a record and its nested lists
// cost each file that made it some 100 MB and 4 s. Include it in .cpp files
// only, instead of record_json_direct.h.

#include <optional>
#include <string_view>

#include "core/models/category.h"
#include "core/models/combo.h"
#include "core/models/order.h"
#include "core/models/product.h"
#include "core/records/record_json_direct.h"

namespace core::record {

extern template std::optional<Product> readRecordDirectly<Product>(std::string_view text);
extern template std::optional<Order> readRecordDirectly<Order>(std::string_view text);
extern template std::optional<Category> readRecordDirectly<Category>(std::string_view text);
extern template std::optional<Combo> readRecordDirectly<Combo>(std::string_view text);

}  // namespace core::record
