#pragma once

// Writing whole rows of the tables that have no companion.

#include <cstdint>
#include <type_traits>

#include "local_db/database/row_engine.h"

namespace local_db {

/// A whole row as a write for Session::insertWrite ("INSERT OR REPLACE"):
/// every NOT NULL column, and each nullable one that holds a value, so a
/// column left out takes its default or NULL.
template <TableRow R>
CompanionWrite rowWrite(const R& row) {
  CompanionWrite out;
  out.table = &R::Table::instance();
  out.values.reserve(std::tuple_size_v<decltype(R::fields())>);
  row_engine::forEachField<R>(*out.table, [&](auto member, const ColumnDef&, size_t index) {
    using T = std::remove_cvref_t<decltype(row.*member)>;
    if constexpr (IsOptional<T>::value) {
      if (!(row.*member)) return;
    }
    out.columns |= uint64_t{1} << index;
    out.values.emplace_back(row.*member);
  });
  return out;
}

}  // namespace local_db
