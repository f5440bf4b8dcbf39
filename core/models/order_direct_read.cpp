/*
 * Instantiates the direct text reader for Order in this translation unit.
 */
#include "core/models/direct_read.h"

namespace core::record {

template std::optional<Order> readRecordDirectly<Order>(std::string_view text);

}  // namespace core::record
