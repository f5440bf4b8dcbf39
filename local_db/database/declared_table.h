#pragma once

// Every table of the schema is declared once, as its columns; the layer
// derives from that list its CREATE and ADD COLUMN texts and, for the tables
// that the till reads, the row struct, the companion and the table class with
// a handle per column. The header of the rooms table, in short:
//
//   #define LOCAL_DB_ROOMS_COLUMNS(COLUMN)
//     COLUMN(id, text())
//     COLUMN(capacity, integer().withDefaultInteger(0))
//     COLUMN(parentRoomId, text().nullable())
//     LOCAL_DB_CACHE_COLUMNS(COLUMN)
//   LOCAL_DB_TABLE(Rooms, RoomRow, "rooms", LOCAL_DB_ROOMS_COLUMNS, "id");
//
// (each line of the list ending in a backslash) gives RoomRow, RoomsCompanion
// and RoomsTable. A column is a member name and a ColumnType; its SQL name is
// the member's name in snake case (parent_room_id). The arguments after the
// column list name the primary key columns. The table's .cpp file says
// `LOCAL_DB_TABLE_DEFINITIONS(RoomsTable);` (declared_table_definitions.h),
// where the engine's work is compiled once: including a table's header costs
// its declarations only. LOCAL_DB_READ_TABLE declares a table without a
// companion, LOCAL_DB_SHAPE_TABLE one without any class, kept by shape alone.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/records/field_list.h"
#include "core/utils/date_time.h"
#include "local_db/database/column_value.h"
#include "local_db/database/database_errors.h"
#include "local_db/database/sql_value.h"
#include "local_db/database/table_def.h"

namespace local_db {

class ResultRow;

/// Column name to bound value, in column order.
using ColumnValues = std::vector<std::pair<std::string, SqlValue>>;

/// The present members of a companion, ready for a statement: a bit per column
/// index (bit 63 for `rowid`) and the values in that order.
struct CompanionWrite {
  static constexpr int kRowidBit = 63;
  const TableDef* table = nullptr;
  uint64_t columns = 0;
  SqlArgs values;
};

/// A row class: `fields()` gives member pointers in column order, `Table` is its
/// table class, `kTypeName` starts its text form.
template <class R>
concept TableRow = requires {
  typename R::Table;
  { R::kTypeName } -> std::convertible_to<std::string_view>;
  R::fields();
};

/// A companion: as a row class, with `Value<T>` members and a `rowid` member.
template <class C>
concept TableCompanion = requires(const C& c) {
  typename C::Table;
  { C::kTypeName } -> std::convertible_to<std::string_view>;
  C::fields();
  { c.rowid } -> std::convertible_to<const Value<int64_t>&>;
};

/// The program type of a column kind.
template <ColumnKind K>
using KindType =
    std::tuple_element_t<static_cast<size_t>(K),
                         std::tuple<std::string, int64_t, double, bool, core::DateTime>>;
static_assert(std::is_same_v<KindType<ColumnKind::time>, core::DateTime>);

/// A row's field for a column: the kind's type, or an optional of it when the
/// column is nullable.
template <ColumnKind K, bool Nullable>
using RowFieldType = std::conditional_t<Nullable, std::optional<KindType<K>>, KindType<K>>;

/// Refuses a write before any SQL runs: for each column in order, a present
/// NULL in a NOT NULL column fails; on insert, an absent column that is NOT
/// NULL without a default (and not assigned by SQLite) fails. Throws
/// InvalidDataException naming every failing member.
template <TableCompanion C>
void validateIntegrity(const C& companion, bool isInserting) {
  C::Table::instance().validateIntegrity(companion, isInserting);
}

/// The present members as a statement's columns and values (no validation).
/// Given an rvalue, the values are moved out of the companion.
template <class Companion>
requires TableCompanion<std::remove_cvref_t<Companion>> CompanionWrite
companionWrite(Companion&& companion) {
  return std::remove_cvref_t<Companion>::Table::instance().write(
      std::forward<Companion>(companion));
}

/// A whole row as a write for Session::insertWrite ("INSERT OR REPLACE"):
/// every NOT NULL column, and each nullable one that holds a value, so a
/// column left out takes its default or NULL.
template <TableRow R>
CompanionWrite rowWrite(const R& row) {
  return R::Table::instance().writeRow(row);
}

namespace declared_table {

template <class J, class T>
J rowJsonValue(const T& v) {
  if constexpr (std::is_same_v<T, core::DateTime>) {
    return J(v.millisecondsSinceEpoch());
  } else {
    return J(v);
  }
}

template <class J, class T>
J rowJsonValue(const std::optional<T>& v) {
  return v ? rowJsonValue<J>(*v) : J(nullptr);
}

}  // namespace declared_table

/// One key per field, named by its program name, in column order; times as
/// integer milliseconds since the epoch, a missing value as null. It takes the
/// JSON type as a parameter so that only a file that asks for a row's JSON
/// compiles it, not every table's own.
template <class J, TableRow R>
J rowToJson(const R& row) {
  J out = J::object();
  const auto& columns = R::Table::instance().columns();
  size_t i = 0;
  core::record::applyFields(
      [&](auto... members) {
        ((out[columns[i].programName()] = declared_table::rowJsonValue<J>(row.*members), ++i), ...);
      },
      R::fields());
  return out;
}

namespace declared_table {

/// The indexes of the columns a new row must be given, in column order.
template <class Table>
constexpr auto requiredColumns() {
  constexpr size_t count = [] {
    size_t n = 0;
    for (const DeclaredColumn& c : Table::kColumns) n += c.type.isRequiredOnInsert() ? 1 : 0;
    return n;
  }();
  std::array<size_t, count> out{};
  size_t n = 0;
  for (size_t i = 0; i < std::size(Table::kColumns); ++i) {
    if (Table::kColumns[i].type.isRequiredOnInsert()) out[n++] = i;
  }
  return out;
}

template <class T, class V>
void setRequired(Value<T>& member, V&& value) {
  static_assert(ColumnValueSource<T, V>, "a required column takes a value of its kind, never NULL");
  member = Value<T>(std::forward<V>(value));
}

/// A companion with the required columns present, given in column order.
template <class C, class... Values>
C insert(Values&&... values) {
  static constexpr auto kRequired = requiredColumns<typename C::Table>();
  static_assert(sizeof...(Values) == kRequired.size(),
                "insert takes every column that is NOT NULL without a default, in column order");
  C out;
  [&]<size_t... I>(std::index_sequence<I...>) {
    (setRequired(out.*core::record::fieldAt<kRequired[I]>(C::fields()),
                 std::forward<Values>(values)),
     ...);
  }
  (std::index_sequence_for<Values...>{});
  return out;
}

}  // namespace declared_table
}  // namespace local_db

template <class R>
requires local_db::TableRow<R>
struct std::hash<R> {
  size_t operator()(const R& row) const { return row.hash(); }
};

/// The columns of a record the till keeps from the server, in this order, in
/// every table that caches such records: when the record last changed, when it
/// was last synchronised, the soft-delete mark and the record's JSON.
#define LOCAL_DB_CACHE_COLUMNS(COLUMN)                 \
  COLUMN(updatedAt, time())                            \
  COLUMN(syncedAt, time().nullable())                  \
  COLUMN(deleted, boolean().withDefaultBoolean(false)) \
  COLUMN(rawJson, text())

// What the declaration macro makes of each column.
#define LOCAL_DB_COLUMN_TYPE(type) (::local_db::ColumnType::type)
#define LOCAL_DB_ROW_FIELD(member, type)                            \
  ::local_db::RowFieldType<LOCAL_DB_COLUMN_TYPE(type).kind(),       \
                           LOCAL_DB_COLUMN_TYPE(type).isNullable()> \
      member = {};
#define LOCAL_DB_COMPANION_FIELD(member, type) \
  ::local_db::Value<::local_db::KindType<LOCAL_DB_COLUMN_TYPE(type).kind()>> member = {};
#define LOCAL_DB_FIELD_POINTER(member, type) &Self::member,
#define LOCAL_DB_DECLARED_COLUMN(member, type) \
  ::local_db::DeclaredColumn{#member, LOCAL_DB_COLUMN_TYPE(type)},
#define LOCAL_DB_COLUMN_HANDLE(member, type) \
  const ::local_db::ColumnDef& member = memberColumn(#member);

// The pieces of the two declarations below.
#define LOCAL_DB_TABLE_CLASS(Name, RowName, sqlName, COLUMNS, COMPANION_MEMBERS, ...)             \
  struct RowName;                                                                                 \
  class Name##Table final : public ::local_db::TableDef {                                         \
   public:                                                                                        \
    using Row = RowName;                                                                          \
    static constexpr std::string_view kName = sqlName;                                            \
    static constexpr ::local_db::DeclaredColumn kColumns[] = {COLUMNS(LOCAL_DB_DECLARED_COLUMN)}; \
    static constexpr std::string_view kPrimaryKey[] = {__VA_ARGS__};                              \
                                                                                                  \
    static const Name##Table& instance();                                                         \
    [[nodiscard]] Row map(const ::local_db::ResultRow& row,                                       \
                          std::string_view tablePrefix = {}) const;                               \
    [[nodiscard]] ::local_db::CompanionWrite writeRow(const Row& row) const;                      \
    COMPANION_MEMBERS                                                                             \
                                                                                                  \
    COLUMNS(LOCAL_DB_COLUMN_HANDLE)                                                               \
                                                                                                  \
   private:                                                                                       \
    Name##Table();                                                                                \
  };                                                                                              \
                                                                                                  \
  struct RowName {                                                                                \
    using Table = Name##Table;                                                                    \
    using Self = RowName;                                                                         \
    static constexpr std::string_view kTypeName = #RowName;                                       \
                                                                                                  \
    COLUMNS(LOCAL_DB_ROW_FIELD)                                                                   \
                                                                                                  \
    static constexpr auto fields() {                                                              \
      return core::record::FieldList{COLUMNS(LOCAL_DB_FIELD_POINTER)};                            \
    }                                                                                             \
    /** Column name to value; with `nullToAbsent` null fields are left out. */                    \
    [[nodiscard]] ::local_db::ColumnValues toColumns(bool nullToAbsent) const;                    \
    /** The JSON form of rowToJson. */                                                            \
    template <class J = nlohmann::ordered_json>                                                   \
    [[nodiscard]] J toJson() const {                                                              \
      return ::local_db::rowToJson<J>(*this);                                                     \
    }                                                                                             \
    [[nodiscard]] std::string toText() const;                                                     \
    [[nodiscard]] size_t hash() const;                                                            \
    friend bool operator==(const RowName&, const RowName&) = default;                             \
  }

#define LOCAL_DB_TABLE_COMPANION_MEMBERS(Name)                                      \
  using Companion = Name##Companion;                                                \
  void validateIntegrity(const Companion& companion, bool isInserting) const;       \
  [[nodiscard]] ::local_db::CompanionWrite write(const Companion& companion) const; \
  [[nodiscard]] ::local_db::CompanionWrite write(Companion&& companion) const;

/// Declares `RowName` and `Name##Table` from the column list `COLUMNS` of the
/// table `sqlName`, whose primary key columns follow, as described at the top
/// of this file; for a table that is read and written whole rows at a time.
///
/// The row has a field per column (an optional for a nullable one), compares
/// field by field and has a text form, a JSON form and its column values. The
/// table class reads result rows (a NULL in a NOT NULL column or a value of the
/// wrong kind throws RowReadException) and writes whole rows.
#define LOCAL_DB_READ_TABLE(Name, RowName, sqlName, COLUMNS, ...) \
  LOCAL_DB_TABLE_CLASS(Name, RowName, sqlName, COLUMNS, , __VA_ARGS__)

/// As LOCAL_DB_READ_TABLE, with `Name##Companion` for writes of some columns.
///
/// The companion has a `Value<T>` member per column and `rowid`, each absent or
/// present (maybe NULL); `insert(...)` takes the columns that are NOT NULL
/// without a default, in column order, and `copyWith({.member = value})` adds
/// more. The table class validates companions before any SQL runs.
#define LOCAL_DB_TABLE(Name, RowName, sqlName, COLUMNS, ...)                                       \
  struct Name##Companion;                                                                          \
  LOCAL_DB_TABLE_CLASS(Name, RowName, sqlName, COLUMNS, LOCAL_DB_TABLE_COMPANION_MEMBERS(Name),    \
                       __VA_ARGS__);                                                               \
                                                                                                   \
  struct Name##Companion {                                                                         \
    using Table = Name##Table;                                                                     \
    using Self = Name##Companion;                                                                  \
    static constexpr std::string_view kTypeName = #Name "Companion";                               \
                                                                                                   \
    COLUMNS(LOCAL_DB_COMPANION_FIELD)                                                              \
    ::local_db::Value<int64_t> rowid = {};                                                         \
                                                                                                   \
    static constexpr auto fields() {                                                               \
      return core::record::FieldList{COLUMNS(LOCAL_DB_FIELD_POINTER)};                             \
    }                                                                                              \
    template <class... Values>                                                                     \
    static Name##Companion insert(Values&&... values) {                                            \
      return ::local_db::declared_table::insert<Name##Companion>(std::forward<Values>(values)...); \
    }                                                                                              \
    [[nodiscard]] Name##Companion copyWith(const Name##Companion& changes) const;                  \
    /** The present members only. */                                                               \
    [[nodiscard]] ::local_db::ColumnValues toColumns() const;                                      \
    [[nodiscard]] std::string toText() const;                                                      \
    friend bool operator==(const Name##Companion&, const Name##Companion&) = default;              \
  }

/// Defines `const TableDef& function()`, the definition of the table
/// `sqlName`, from its column list; the primary key columns follow (none for a
/// table with an autoincrement key). For a table kept by shape alone, which no
/// row class reads: new files and upgrade steps only create it.
#define LOCAL_DB_SHAPE_TABLE(function, sqlName, COLUMNS, ...)                                     \
  const ::local_db::TableDef& function() {                                                        \
    static constexpr ::local_db::DeclaredColumn kColumns[] = {COLUMNS(LOCAL_DB_DECLARED_COLUMN)}; \
    /* Never destroyed: a database worker may still read it as the process ends. */               \
    static const ::local_db::TableDef& table =                                                    \
        *new ::local_db::TableDef(sqlName, kColumns, {__VA_ARGS__});                              \
    return table;                                                                                 \
  }                                                                                               \
  static_assert(true, "a semicolon follows the macro")
