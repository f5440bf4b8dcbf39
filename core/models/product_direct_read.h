#pragma once

// Reading a product straight from its cached text, made once in
// product_direct_read.cpp: the event reader for a product and its nested
// lists cost each file that made it some 100 MB and 4 s. Include it in .cpp
// files only, instead of record_json_direct.h.

#include <optional>
#include <string_view>

#include "core/models/product.h"
#include "core/records/record_json_direct.h"

namespace core::record {

extern template std::optional<Product> readRecordDirectly<Product>(std::string_view text);

}  // namespace core::record
