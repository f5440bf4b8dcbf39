#pragma once

// The out-of-line members of a table that LOCAL_DB_TABLE declares, for that
// table's own .cpp file only: it pulls in the row engine.

#include "local_db/database/row_engine.h"

/// Defines the members that LOCAL_DB_READ_TABLE declares for `TableClass`;
/// write it once, at namespace scope, in the table's .cpp file.
#define LOCAL_DB_READ_TABLE_DEFINITIONS(TableClass)                                          \
  TableClass::TableClass()                                                                   \
      : TableDef(kName, kColumns, {std::begin(kPrimaryKey), std::end(kPrimaryKey)}) {        \
    ::local_db::checkDeclaredBindings(*this);                                                \
  }                                                                                          \
  const TableClass& TableClass::instance() {                                                 \
    /* Never destroyed: a database worker may still read it as the process ends. */          \
    static const TableClass& table = *new TableClass();                                      \
    return table;                                                                            \
  }                                                                                          \
  TableClass::Row TableClass::map(const ::local_db::ResultRow& row, std::string_view prefix) \
      const {                                                                                \
    return ::local_db::mapRow<Row>(*this, row, prefix);                                      \
  }                                                                                          \
  ::local_db::CompanionWrite TableClass::writeRow(const Row& row) const {                    \
    return ::local_db::writeRow(*this, row);                                                 \
  }                                                                                          \
  ::local_db::ColumnValues TableClass::Row::toColumns(bool nullToAbsent) const {             \
    return ::local_db::rowToColumns(*this, nullToAbsent);                                    \
  }                                                                                          \
  std::string TableClass::Row::toText() const {                                              \
    return ::local_db::rowText(*this);                                                       \
  }                                                                                          \
  size_t TableClass::Row::hash() const {                                                     \
    return ::local_db::rowHash(*this);                                                       \
  }                                                                                          \
  static_assert(true, "a semicolon follows the macro")

/// Defines the members that LOCAL_DB_TABLE declares for `TableClass`.
#define LOCAL_DB_TABLE_DEFINITIONS(TableClass)                                                \
  LOCAL_DB_READ_TABLE_DEFINITIONS(TableClass);                                                \
  void TableClass::validateIntegrity(const Companion& companion, bool isInserting) const {    \
    ::local_db::validateCompanion(*this, companion, isInserting);                             \
  }                                                                                           \
  ::local_db::CompanionWrite TableClass::write(const Companion& companion) const {            \
    return ::local_db::writeCompanion(*this, companion);                                      \
  }                                                                                           \
  ::local_db::CompanionWrite TableClass::write(Companion&& companion) const {                 \
    return ::local_db::writeCompanion(*this, std::move(companion));                           \
  }                                                                                           \
  TableClass::Companion TableClass::Companion::copyWith(const TableClass::Companion& changes) \
      const {                                                                                 \
    return ::local_db::mergeCompanion(*this, changes);                                        \
  }                                                                                           \
  ::local_db::ColumnValues TableClass::Companion::toColumns() const {                         \
    return ::local_db::companionToColumns(*this);                                             \
  }                                                                                           \
  std::string TableClass::Companion::toText() const {                                         \
    return ::local_db::companionText(*this);                                                  \
  }                                                                                           \
  static_assert(true, "a semicolon follows the macro")
