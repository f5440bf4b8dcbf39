/*
 * Instantiates the reader that product_direct_read.h declares extern, giving its includers one
 * shared copy.
 */
#include "core/models/direct_read.h"

namespace core::record {

template std::optional<Product> readRecordDirectly<Product>(std::string_view text);

}  // namespace core::record
