#pragma once

// A cached row's record read straight from its text, without the JSON tree,
// which for a list of rows is malloc and free for the most part. Include it
// in .cpp files only: it brings the direct reader's header.

#include <optional>
#include <string_view>
#include <utility>

#include "core/models/direct_read.h"
#include "local_db/dao/cached_rows.h"

namespace local_db {

/// The record in a row's raw_json, as `recordFromRawJson` reads it; the tree
/// reader runs only for text the direct one leaves, for its error.
template <class R>
R readCachedRecord(std::string_view rawJson) {
  std::optional<R> direct = core::record::readRecordDirectly<R>(rawJson);
  return direct ? std::move(*direct) : recordFromRawJson<R>(rawJson);
}

}  // namespace local_db
