/*
 * Instantiates the direct text readers for Category and Combo, declared extern in the header.
 */
#include "core/models/direct_read.h"

namespace core::record {

template std::optional<Category> readRecordDirectly<Category>(std::string_view text);
template std::optional<Combo> readRecordDirectly<Combo>(std::string_view text);

}  // namespace core::record
