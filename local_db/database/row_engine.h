#pragma once

// The one generic engine behind every row class and companion: reading a
// result row, column values, text form, hash and validation, for the classes
// that LOCAL_DB_TABLE declares. Only a table's own .cpp file instantiates it
// (through declared_table_definitions.h), so that code which uses a table
// compiles none of it.

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/records/field_list.h"
#include "core/utils/date_time.h"
#include "core/utils/real_text.h"
#include "local_db/database/column_value.h"
#include "local_db/database/database_errors.h"
#include "local_db/database/declared_table.h"
#include "local_db/database/result_row.h"
#include "local_db/database/table_def.h"

namespace local_db {

namespace row_engine {

template <class T>
void appendValueText(std::string& out, const T& v) {
  if constexpr (std::is_same_v<T, std::string>) {
    out += v;
  } else if constexpr (std::is_same_v<T, bool>) {
    out += v ? "true" : "false";
  } else if constexpr (std::is_same_v<T, double>) {
    core::appendRealText(out, v);
  } else if constexpr (std::is_same_v<T, core::DateTime>) {
    out += v.toText();
  } else {
    out += std::to_string(v);
  }
}

template <class T>
void appendFieldText(std::string& out, const T& v) {
  if constexpr (IsOptional<T>::value) {
    if (v) {
      appendValueText(out, *v);
    } else {
      out += "null";
    }
  } else {
    appendValueText(out, v);
  }
}

template <class T>
void appendMemberText(std::string& out, const Value<T>& v) {
  if (v.isAbsent()) {
    out += "absent";
  } else if (v.isNull()) {
    out += "Value(null)";
  } else {
    out += "Value(";
    appendValueText(out, v.value());
    out += ')';
  }
}

template <class T>
size_t hashValue(const T& v) {
  if constexpr (std::is_same_v<T, core::DateTime>) {
    return std::hash<int64_t>{}(v.microsecondsSinceEpoch()) * 31 + (v.isUtc() ? 1 : 0);
  } else {
    return std::hash<T>{}(v);
  }
}

template <class T>
size_t hashField(const T& v) {
  if constexpr (IsOptional<T>::value) {
    return v ? hashValue(*v) * 2 + 1 : 0;
  } else {
    return hashValue(v);
  }
}

inline void combineHash(size_t& seed, size_t h) {
  seed ^= h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

template <class T>
constexpr bool kNullableField = IsOptional<T>::value;

template <class T>
constexpr ColumnKind kindOfField() {
  if constexpr (IsOptional<T>::value) {
    return KindOfType<typename IsOptional<T>::Inner>::value;
  } else {
    return KindOfType<T>::value;
  }
}

/// Calls f(member pointer, column definition) for each field in order.
template <class Record, class F>
void forEachField(const TableDef& table, F&& f) {
  const auto& columns = table.columns();
  core::record::applyFields(
      [&](auto... members) {
        size_t i = 0;
        ((f(members, columns[i], i), ++i), ...);
      },
      Record::fields());
}

[[noreturn]] void throwBindingMismatch(std::string_view record, const TableDef& table,
                                       std::string_view detail);

}  // namespace row_engine

/// Checks that a row class's fields match its table's columns in number, kind
/// and nullability. Table classes run it once, when they are made.
template <TableRow R>
void checkRowBinding(const TableDef& table) {
  if (core::record::kFieldCount<R> != table.columns().size()) {
    row_engine::throwBindingMismatch(R::kTypeName, table, "field count differs");
  }
  row_engine::forEachField<R>(table, [&](auto member, const ColumnDef& column, size_t) {
    using T = std::remove_cvref_t<decltype(std::declval<R&>().*member)>;
    if (row_engine::kindOfField<T>() != column.kind() ||
        row_engine::kNullableField<T> != column.isNullable()) {
      row_engine::throwBindingMismatch(R::kTypeName, table, column.name());
    }
  });
}

template <TableCompanion C>
void checkCompanionBinding(const TableDef& table) {
  if (core::record::kFieldCount<C> != table.columns().size() ||
      table.columns().size() >= CompanionWrite::kRowidBit) {
    row_engine::throwBindingMismatch(C::kTypeName, table, "member count differs");
  }
  row_engine::forEachField<C>(table, [&](auto member, const ColumnDef& column, size_t) {
    using V = std::remove_cvref_t<decltype(std::declval<C&>().*member)>;
    if (KindOfType<typename V::Type>::value != column.kind()) {
      row_engine::throwBindingMismatch(C::kTypeName, table, column.name());
    }
  });
}

/// Both bindings of a declared table, run once, when the table is made.
template <class Table>
void checkDeclaredBindings(const Table& table) {
  checkRowBinding<typename Table::Row>(table);
  if constexpr (requires { typename Table::Companion; }) {
    checkCompanionBinding<typename Table::Companion>(table);
  }
}

/// Builds a row object from one result row. Each column is looked up under its
/// SQL name, or under the prefix, a dot and the name when a prefix is given.
template <TableRow R>
R mapRow(const TableDef& table, const ResultRow& row, std::string_view tablePrefix = {}) {
  R out{};
  row_engine::forEachField<R>(table, [&](auto member, const ColumnDef& column, size_t index) {
    using T = std::remove_cvref_t<decltype(out.*member)>;
    if (tablePrefix.empty()) {
      out.*member = readColumnValue<T>(row.at(column.name(), index), column.qualifiedName());
    } else {
      const std::string key = std::string(tablePrefix) + "." + column.name();
      out.*member = readColumnValue<T>(row.at(key, index), key);
    }
  });
  return out;
}

/// Every column's value; with `nullToAbsent` a nullable field that is null is
/// left out.
template <TableRow R>
ColumnValues rowToColumns(const R& row, bool nullToAbsent) {
  ColumnValues out;
  row_engine::forEachField<R>(R::Table::instance(),
                              [&](auto member, const ColumnDef& column, size_t) {
                                using T = std::remove_cvref_t<decltype(row.*member)>;
                                if constexpr (IsOptional<T>::value) {
                                  if (nullToAbsent && !(row.*member)) return;
                                }
                                out.emplace_back(column.name(), SqlValue(row.*member));
                              });
  return out;
}

/// "OrderRow(id: o1, deviceId: d1, tableId: null, ...)".
template <TableRow R>
std::string rowText(const R& row) {
  std::string out(R::kTypeName);
  out += '(';
  row_engine::forEachField<R>(R::Table::instance(),
                              [&](auto member, const ColumnDef& column, size_t index) {
                                if (index > 0) out += ", ";
                                out += column.programName();
                                out += ": ";
                                row_engine::appendFieldText(out, row.*member);
                              });
  out += ')';
  return out;
}

template <TableRow R>
size_t rowHash(const R& row) {
  size_t seed = 0;
  core::record::applyFields(
      [&](auto... members) {
        (row_engine::combineHash(seed, row_engine::hashField(row.*members)), ...);
      },
      R::fields());
  return seed;
}

/// The present members, in column order.
template <TableCompanion C>
ColumnValues companionToColumns(const C& companion) {
  ColumnValues out;
  row_engine::forEachField<C>(C::Table::instance(),
                              [&](auto member, const ColumnDef& column, size_t) {
                                const auto& v = companion.*member;
                                if (v.isPresent())
                                  out.emplace_back(column.name(), SqlValue(v.valueOrNull()));
                              });
  if (companion.rowid.isPresent())
    out.emplace_back("rowid", SqlValue(companion.rowid.valueOrNull()));
  return out;
}

/// "OrdersCompanion(id: Value(o1), deviceId: absent, ..., rowid: absent)".
template <TableCompanion C>
std::string companionText(const C& companion) {
  std::string out(C::kTypeName);
  out += '(';
  row_engine::forEachField<C>(C::Table::instance(),
                              [&](auto member, const ColumnDef& column, size_t) {
                                out += column.programName();
                                out += ": ";
                                row_engine::appendMemberText(out, companion.*member);
                                out += ", ";
                              });
  out += "rowid: ";
  row_engine::appendMemberText(out, companion.rowid);
  out += ')';
  return out;
}

/// `base` with every member that is present in `changes` replaced.
template <TableCompanion C>
C mergeCompanion(const C& base, const C& changes) {
  C out = base;
  core::record::applyFields(
      [&](auto... members) {
        auto take = [&](auto member) {
          if ((changes.*member).isPresent()) out.*member = changes.*member;
        };
        (take(members), ...);
      },
      C::fields());
  if (changes.rowid.isPresent()) out.rowid = changes.rowid;
  return out;
}

/// Refuses a write before any SQL runs. For each column in order: a present
/// NULL in a NOT NULL column fails; on insert, an absent column that is NOT
/// NULL without a default (and not assigned by SQLite) fails.
template <TableCompanion C>
void validateCompanion(const TableDef& table, const C& companion, bool isInserting) {
  std::vector<InvalidDataException::Failure> failures;
  row_engine::forEachField<C>(table, [&](auto member, const ColumnDef& column, size_t) {
    const auto& v = companion.*member;
    if (v.isNull() && !column.isNullable()) {
      failures.push_back({column.programName(),
                          "This column is not nullable and doesn't have a default value. Null "
                          "fields thus can't be inserted."});
    } else if (v.isAbsent() && isInserting && column.isRequiredOnInsert()) {
      failures.push_back({column.programName(), "This value was required, but isn't present"});
    }
  });
  if (!failures.empty()) throw InvalidDataException(companionText(companion), std::move(failures));
}

/// The present members as a statement's columns and values (no validation).
/// Given an rvalue, the values are moved out of the companion.
template <class Companion>
requires TableCompanion<std::remove_cvref_t<Companion>> CompanionWrite
writeCompanion(const TableDef& table, Companion&& companion) {
  using C = std::remove_cvref_t<Companion>;
  CompanionWrite out;
  out.table = &table;
  out.values.reserve(core::record::kFieldCount<C> + 1);
  row_engine::forEachField<C>(table, [&](auto member, const ColumnDef&, size_t index) {
    auto&& v = std::forward<Companion>(companion).*member;
    if (v.isPresent()) {
      out.columns |= uint64_t{1} << index;
      out.values.emplace_back(std::forward<decltype(v)>(v).valueOrNull());
    }
  });
  if (companion.rowid.isPresent()) {
    out.columns |= uint64_t{1} << CompanionWrite::kRowidBit;
    out.values.emplace_back(companion.rowid.valueOrNull());
  }
  return out;
}

/// Every NOT NULL column, and each nullable one that holds a value.
template <TableRow R>
CompanionWrite writeRow(const TableDef& table, const R& row) {
  CompanionWrite out;
  out.table = &table;
  out.values.reserve(core::record::kFieldCount<R>);
  row_engine::forEachField<R>(table, [&](auto member, const ColumnDef&, size_t index) {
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
