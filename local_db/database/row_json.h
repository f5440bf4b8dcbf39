#pragma once

// The JSON form of row classes; include from .cpp files only, since it pulls
// in the whole JSON library.

#include <nlohmann/json.hpp>

#include "local_db/database/row_engine.h"

namespace local_db {

namespace row_engine {

template <class T>
nlohmann::ordered_json jsonValue(const T& v) {
  if constexpr (std::is_same_v<T, core::DateTime>) {
    return v.millisecondsSinceEpoch();
  } else {
    return v;
  }
}

template <class T>
nlohmann::ordered_json jsonField(const T& v) {
  if constexpr (IsOptional<T>::value) {
    return v ? jsonValue(*v) : nlohmann::ordered_json(nullptr);
  } else {
    return jsonValue(v);
  }
}

}  // namespace row_engine

/// One key per field, named by its program name, in column order; times as
/// integer milliseconds since the epoch, a missing value as null.
template <TableRow R>
nlohmann::ordered_json rowToJson(const R& row) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  row_engine::forEachField<R>(R::Table::instance(),
                              [&](auto member, const ColumnDef& column, size_t) {
                                out[column.programName()] = row_engine::jsonField(row.*member);
                              });
  return out;
}

}  // namespace local_db
