/*
 * Reads a database file back after an upgrade and checks its schema and rows against what the
 * starting version should lead to. The schema side reduces a file to sorted text, and expects the
 * shape of a freshly created file plus the indexes that upgrade steps alone add. The row side
 * finds seeded rows by key and picks one expectation per declared column: a listed rewrite first,
 * then the seeded value, then the column's default. The checks open the file with a plain
 * connection of their own, which runs no upgrade. A caller takes secondsNow() before the upgrade
 * starts, so that times stamped by the steps can be bounded.
 */
#include "local_db/tests/upgrade_checks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "local_db/database/app_database.h"
#include "local_db/database/database_connection.h"
#include "local_db/database/query_filter.h"
#include "test_support/manual_executor.h"
#include "test_support/old_schema_file.h"
#include "test_support/temp_dir.h"

namespace local_db {
// Readable values in failure messages.
void PrintTo(const SqlValue& value, std::ostream* os) {
  *os << value.toDebugText();
}
}  // namespace local_db

namespace local_db::testing {
namespace {

// A null has to show up as a word, since shapeOf joins the values with blanks and a column without
// a default would otherwise leave a gap.
std::string textOf(const SqlValue& value) {
  return value.isNull() ? "NULL" : *readTextValue(value, "");
}

std::vector<std::string> tableNames(SqliteConnection& c) {
  std::vector<std::string> names;
  // The underscore is escaped because LIKE takes a bare one as any character, which would also
  // drop a table named, say, "sqlitex1". Sorting by name keeps dumps of two files comparable.
  for (const auto& row : c.query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                                 "LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name;")) {
    names.push_back(row.read<std::string>("name"));
  }
  return names;
}

// What a step above `since` alone makes: a new file never has these.
struct UpgradeOnlyIndex {
  std::string name;
  // Files below this version still run the step and gain the index; a file already at it does not.
  int since;
  // Must match the text that shapeOf builds, down to the comma and blank between columns, because
  // the two are compared as strings.
  std::string shape;
};

const std::vector<UpgradeOnlyIndex>& upgradeOnlyIndexes() {
  static const std::vector<UpgradeOnlyIndex> indexes = {
      {"idx_kitchen_cancel_order", 7, "kitchen_cancellations(order_id)"},
      {"idx_markings_status", 16, "markings(status)"},
      {"idx_fiscal_outbox_provider_status", 18,
       "fiscal_outbox_entries(provider, status, created_at)"},
  };
  return indexes;
}

// --- What the rewrites of the upgrade leave in the seed rows -----------------

struct Expect {
  enum class Kind { value, now, roomId };
  Kind kind = Kind::value;
  SqlValue value;  // the value, or the roomId text of the rewritten JSON
};

Expect is(SqlValue value) {
  return {Expect::Kind::value, std::move(value)};
}
Expect setToNow() {
  return {Expect::Kind::now, {}};
}
Expect jsonWithRoomId(std::string roomId) {
  return {Expect::Kind::roomId, std::move(roomId)};
}

using At = std::function<std::optional<Expect>(int from)>;

// The expectation holds for files below `step`; above it the value stays.
At below(int step, Expect expect) {
  // Captures by copy, since the function is kept in a static list long after this call. With step
  // 38, a file from 37 gets the expectation and one from 38 gets none, which sends the caller on
  // to the seeded value or the default.
  return [=](int from) { return from < step ? std::optional(expect) : std::nullopt; };
}

// One column of one seeded row that the upgrade changes. The key is compared with the value of the
// row's first key column only.
struct Rewrite {
  std::string table;
  SqlValue key;
  std::string column;
  At at;
};

const std::string kCapReason = "max attempts (25) exceeded during migration: ";

const std::vector<Rewrite>& rewrites() {
  static const std::vector<Rewrite> list = {
      // Outbox times in milliseconds become seconds; seconds stay (row 2 has no entry).
      {"outbox_entries", 1, "created_at", below(38, is(1'700'000'000))},
      {"outbox_entries", 1, "next_attempt_at",
       [](int from) {
         // Below 2 the column arrives empty.
         return from >= 2 && from < 38 ? std::optional(is(1'700'000'060)) : std::nullopt;
       }},
      {"outbox_entries", 3, "created_at", below(38, is(100'000'000))},
      // Past 25 attempts: capped and dead-lettered now, the reason from the last error.
      {"outbox_entries", 4, "attempts", below(38, is(25))},
      {"outbox_entries", 4, "dead_lettered_at", below(38, setToNow())},
      {"outbox_entries", 4, "dead_letter_reason", below(38, is(kCapReason + "unknown"))},
      {"outbox_entries", 5, "attempts", below(38, is(25))},
      {"outbox_entries", 5, "dead_lettered_at", below(38, setToNow())},
      {"outbox_entries", 5, "dead_letter_reason", below(38, is(kCapReason + "HTTP 503"))},
      // An earlier dead-letter time (in milliseconds) and reason are kept.
      {"outbox_entries", 6, "attempts", below(38, is(25))},
      {"outbox_entries", 6, "dead_lettered_at",
       [](int from) -> std::optional<Expect> {
         // A file below 4 has no earlier dead-letter time to keep, so the row is stamped during
         // the upgrade.
         if (from < 4) return setToNow();
         if (from < 38) return is(1'700'000'300);
         return std::nullopt;
       }},
      {"outbox_entries", 6, "dead_letter_reason", below(4, is(kCapReason + "late"))},
      // Discount backfill; deleted orders too.
      {"orders", "o-discount", "discount", below(24, is(15.5))},
      {"orders", "o-int-discount", "discount", below(24, is(20.0))},
      {"orders", "o-deleted", "discount", below(24, is(7.25))},
      {"orders", "o-waiter-number", "discount", below(24, is(3.5))},
      {"orders", "o-zero-discount", "discount", below(24, is(0.0))},
      {"orders", "o-null-discount", "discount", below(24, is(0.0))},
      {"orders", "o-text-discount", "discount", below(24, is(0.0))},
      {"orders", "o-broken", "discount", below(24, is(0.0))},
      {"orders", "o-array", "discount", below(24, is(0.0))},
      {"orders", "o-discount", "source", below(30, is("own"))},
      // Waiter backfill, trimmed of Unicode blanks; an empty result, a number or
      // null leave the column empty.
      {"orders", "o-waiter-blanks", "waiter_id", below(36, is("w-7"))},
      {"orders", "o-waiter-unicode", "waiter_id", below(36, is("w-8"))},
      {"orders", "o-deleted", "waiter_id", below(36, is("w-9"))},
      {"orders", "o-waiter-empty", "waiter_id", below(36, is(nullptr))},
      {"orders", "o-waiter-blank", "waiter_id", below(36, is(nullptr))},
      {"orders", "o-waiter-number", "waiter_id", below(36, is(nullptr))},
      {"orders", "o-null-discount", "waiter_id", below(36, is(nullptr))},
      // The restaurant-table JSON gets "roomId": its own, else room_id, else the
      // section. Deleted and unreadable rows keep their JSON (no entry).
      {"restaurant_tables", "t-room-col", "raw_json",
       [](int from) -> std::optional<Expect> {
         if (from >= 26) return std::nullopt;
         return jsonWithRoomId(from >= 2 ? "r-1" : "Hall");  // room_id arrives with 2
       }},
      {"restaurant_tables", "t-section", "raw_json", below(26, jsonWithRoomId("B2"))},
      {"restaurant_tables", "t-own-room", "raw_json", below(26, jsonWithRoomId("r-5"))},
      {"restaurant_tables", "t-empty-room", "raw_json", below(26, jsonWithRoomId(""))},
      // Aggregator orders acked before revisions were kept count as revision 1 acked.
      {"aggregator_orders", "a-acked", "acked_revision", below(32, is(1))},
      {"aggregator_orders", "a-acked", "revision", below(32, is(1))},
      {"aggregator_orders", "a-open", "acked_revision", below(32, is(nullptr))},
      // Columns that arrive with their defaults.
      {"fiscal_outbox_entries", 1, "provider", below(18, is("RAHMAT"))},
      {"fiscal_outbox_entries", 1, "payload_format", below(18, is("RAHMAT_V1"))},
      {"order_returns", "ret-1", "cash_refund", below(35, is(0.0))},
      {"order_returns", "ret-1", "card_refund", below(35, is(0.0))},
      {"products", "p-1", "track_stock", below(17, is(0))},
  };
  return list;
}

// SQLite evaluates the declared default expression itself, so the result is a typed value that can
// be compared with a stored one, not the SQL text. A column without a default yields an empty
// SqlValue.
SqlValue defaultOf(SqliteConnection& c, const ColumnDef& column) {
  if (!column.defaultSql()) return {};
  return c.query("SELECT " + *column.defaultSql() + " AS v;").at(0).at("v");
}

// A failed ASSERT leaves only this function, so the caller goes on with the next column.
void expectRewrite(const Expect& expect, const SqlValue& actual, int64_t nowFrom, int64_t nowTo) {
  switch (expect.kind) {
    case Expect::Kind::value:
      EXPECT_EQ(actual, expect.value);
      break;
    case Expect::Kind::now:
      ASSERT_TRUE(actual.isInteger()) << actual.toDebugText();
      // Both bounds are inclusive: times are whole seconds, and an upgrade may start and finish
      // within the same one.
      EXPECT_GE(actual.integer(), nowFrom);
      EXPECT_LE(actual.integer(), nowTo);
      break;
    case Expect::Kind::roomId: {
      ASSERT_TRUE(actual.isText());
      // Parsed, not compared as text, so key order and spacing in the rewritten JSON do not
      // matter. Only roomId is checked.
      const auto json = nlohmann::json::parse(actual.text());
      // Has to stop here when the key is missing: operator[] on a const JSON object must not be
      // given an absent key.
      ASSERT_TRUE(json.contains("roomId")) << actual.text();
      EXPECT_EQ(json["roomId"], expect.value.text()) << actual.text();
      break;
    }
  }
}

}  // namespace

// GoogleTest finds this by argument-dependent lookup, so it belongs in the type's namespace. The
// leading colons in the body are needed because a plain "testing" would mean local_db::testing.
void PrintTo(const SchemaShape& shape, std::ostream* os) {
  *os << "columns " << ::testing::PrintToString(shape.columns) << "\nindexes "
      << ::testing::PrintToString(shape.indexes);
}

SchemaShape shapeOf(const std::filesystem::path& file) {
  SqliteConnection c(file, {});
  SchemaShape shape;
  for (const std::string& table : tableNames(c)) {
    auto& columns = shape.columns[table];
    // Sorted by name because ALTER TABLE appends columns, so an upgraded table may hold them in
    // another order than a new one. A text column "id" that is not null, has no default and is the
    // sole key reads "id TEXT 1 NULL 1". "notnull" is quoted because it is an SQLite keyword.
    for (const auto& row : c.query("SELECT name, type, \"notnull\", dflt_value, pk FROM "
                                   "pragma_table_info(?) ORDER BY name;",
                                   {SqlValue(table)})) {
      std::string text;
      for (const SqlValue& value : row.values()) text += (text.empty() ? "" : " ") + textOf(value);
      columns.push_back(text);
    }
    // Origin 'c' keeps indexes made by CREATE INDEX and leaves out those SQLite makes for primary
    // keys and UNIQUE constraints.
    for (const auto& index :
         c.query("SELECT name, \"unique\", partial FROM pragma_index_list(?) WHERE origin = 'c';",
                 {SqlValue(table)})) {
      const auto name = index.read<std::string>("name");
      std::string text = table + "(";
      bool first = true;
      // Here the order counts: an index on (a, b) serves other queries than one on (b, a).
      for (const auto& column :
           c.query("SELECT name FROM pragma_index_info(?) ORDER BY seqno;", {SqlValue(name)})) {
        text += (first ? "" : ", ") + column.read<std::string>("name");
        first = false;
      }
      text += ")";
      if (index.read<bool>("unique")) text += " unique";
      // Records only that the index has a WHERE clause, not what the clause says.
      if (index.read<bool>("partial")) text += " partial";
      shape.indexes[name] = text;
    }
  }
  return shape;
}

const SchemaShape& newFileShape() {
  // Built on the first call and shared afterwards, as every comparison needs the same reference.
  static const SchemaShape shape = [] {
    test_support::TempDir dir;
    test_support::ManualExecutor executor;
    {
      // The inner block destroys the database before its file is read back, and the executor
      // outlives it because the options hold a pointer to it.
      AppDatabase db(std::make_unique<DatabaseConnection>(
          DatabaseConnection::Options{dir.file("new.db"), &executor, {}}));
      // An empty action is enough to have the file created with its schema; get() waits for that
      // and rethrows a failure.
      db.run([](Session&) {}).get();
    }
    return shapeOf(dir.file("new.db"));
  }();
  return shape;
}

SchemaShape shapeAfterUpgradeFrom(int version) {
  SchemaShape shape = newFileShape();
  for (const auto& index : upgradeOnlyIndexes()) {
    // From version 16, for example, only the index of step 18 is added: 16 is below neither 7 nor
    // 16.
    if (version < index.since) shape.indexes[index.name] = index.shape;
  }
  return shape;
}

std::vector<std::string> dumpRows(const std::filesystem::path& file) {
  SqliteConnection c(file, {});
  std::vector<std::string> out;
  for (const std::string& table : tableNames(c)) {
    // Ordering by rowid makes dumps of an unchanged file equal. Column names go into the text too,
    // so an added or renamed column shows up in any table that has rows.
    for (const auto& row : c.query("SELECT * FROM " + quotedName(table) + " ORDER BY rowid;")) {
      std::string text = table + ":";
      for (size_t i = 0; i < row.size(); ++i) {
        text += " " + row.columnName(i) + "=" + row.value(i).toDebugText();
      }
      out.push_back(text);
    }
  }
  return out;
}

void expectUpgradedSeedRows(const std::filesystem::path& file, int version, int64_t nowFrom,
                            int64_t nowTo) {
  SqliteConnection c(file, {});
  // Tables that the upgrade made are empty.
  for (const TableDef* table : allSchemaEntities()) {
    if (tableSince(table->tableName()) > version) {
      EXPECT_EQ(c.query("SELECT 1 FROM " + quotedName(table->tableName()) + ";").size(), 0U)
          << table->tableName();
    }
  }
  for (const SeedRow& seed : seedRows()) {
    // The old file had no such table, so this seed row was never written to it.
    if (tableSince(seed.table) > version) continue;
    const TableDef& table = tableNamed(seed.table);
    const std::vector<std::string> keys = keyColumns(table);
    std::string sql = "SELECT * FROM " + quotedName(seed.table) + " WHERE ";
    SqlArgs args;
    for (size_t i = 0; i < keys.size(); ++i) {
      sql += (i > 0 ? " AND " : "") + quotedName(keys[i]) + " = ?";
      // Dereferenced without a check: a seed row must give a value for each key column of its
      // table.
      args.push_back(*seed.find(keys[i]));
    }
    const auto rows = c.query(sql + ";", args);
    const std::string rowName = seed.table + " " + args.front().toDebugText();
    // Reported without ending the test, so the remaining seed rows are still checked; rows.front()
    // below relies on exactly one row.
    if (rows.size() != 1) {
      ADD_FAILURE() << rowName << ": " << rows.size() << " rows";
      continue;
    }
    for (const ColumnDef& column : table.columns()) {
      SCOPED_TRACE(rowName + " " + column.name());
      const SqlValue* actual = rows.front().find(column.name());
      if (actual == nullptr) {
        ADD_FAILURE() << "no such column";
        continue;
      }
      std::optional<Expect> rewritten;
      for (const Rewrite& r : rewrites()) {
        if (r.table == seed.table && r.key == args.front() && r.column == column.name()) {
          // An entry that does not apply to this version leaves the optional empty. The search
          // runs on after a match, so a later entry for the same row and column would win.
          rewritten = r.at(version);
        }
      }
      // The rewrite goes first because the column may well have been seeded: attempts of outbox
      // row 4 must read 25 from version 37, but keep the seeded value from 38.
      if (rewritten) {
        expectRewrite(*rewritten, *actual, nowFrom, nowTo);
      } else if (const SqlValue* seeded = seed.find(column.name());
                 seeded != nullptr && columnSince(seed.table, column.name()) <= version) {
        EXPECT_EQ(*actual, *seeded);
      } else {
        // Arrived with the upgrade, or left out by the seed row.
        EXPECT_EQ(*actual, defaultOf(c, column));
      }
    }
  }
}

// Wall-clock time, since it is compared with times stored in the file. The cast drops the
// fraction, so a start at 10.9 s gives 10 and a stamp of 10 or 11 lies within the bounds.
int64_t secondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace local_db::testing
