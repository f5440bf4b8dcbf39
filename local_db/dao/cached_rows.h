#pragma once

// What the cache DAOs share: the menu order, an id list bound as one value,
// reading a row's JSON (without the JSON library in the caller), reading a list of rows without
// letting one bad row empty it, and the wholesale replace.

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/records/record_error.h"
#include "core/utils/json_text.h"
#include "local_db/database/database_errors.h"
#include "local_db/database/query_filter.h"
#include "local_db/database/select_query.h"
#include "local_db/database/sql_session.h"
#include "local_db/database/write_batch.h"

namespace local_db {

/// The sort order that stands in for none in the menu order (2^30 - 1), so
/// records without one come after every record with one up to that value.
inline constexpr int64_t kNoSortOrder = 1073741823;

/// The rows not marked deleted, in menu order: sort order (none as
/// kNoSortOrder), then name, then id, the texts in SQLite's byte-wise order.
template <class Table>
SelectQuery<Table> liveRowsInMenuOrder(const Table& table) {
  return SelectQuery(table)
      .where(table.deleted.eq(false))
      .orderBy(table.sortOrder.coalesce(kNoSortOrder).asc())
      .orderBy(table.name.asc())
      .orderBy(table.id.asc());
}

/// `column IN` the texts (`NOT IN` when `negated`), bound as one JSON array:
/// one statement text and one bound value for any number of texts, so that no
/// list meets SQLite's limit on bound variables.
template <class Texts>
Filter inTextArray(const ColumnDef& column, const Texts& texts, bool negated = false) {
  std::string array = "[";
  for (const auto& text : texts) {
    if (array.size() > 1) array += ',';
    core::appendJsonString(array, text);
  }
  array += ']';
  return {quotedName(column.name()) + (negated ? " NOT IN" : " IN") +
              " (SELECT value FROM json_each(?))",
          {SqlValue(std::move(array))}};
}

/// Parses a row's raw_json; text that is not JSON, or JSON that is not an
/// object, fails with core::RecordReadError.
nlohmann::json parseRawJsonObject(std::string_view rawJson);
/// The same object, handed to `read`: the caller needs no JSON library.
void readRawJsonObject(std::string_view rawJson,
                       const std::function<void(const nlohmann::json&)>& read);

/// The record in a row's raw_json, as `R::fromJson` reads it; fails as
/// `parseRawJsonObject` does, or as the record's reading does.
template <class R>
R recordFromRawJson(std::string_view rawJson) {
  std::optional<R> out;
  readRawJsonObject(rawJson, [&](const nlohmann::json& j) { out.emplace(R::fromJson(j)); });
  return std::move(*out);
}

/// Logs at WARNING that a row of `table` was left out of a list, naming its id.
void logUnreadableRow(const TableDef& table, const ResultRow& row, std::exception_ptr error);

/// Runs `body(begin, end)` over slices of [0, count), the slices after the
/// first on threads of their own when `count` is large enough to repay them,
/// and returns when every slice has ended; the first failure is rethrown then.
/// A long cached list decodes its JSON in a fraction of the time so.
void forEachSlice(size_t count, const std::function<void(size_t, size_t)>& body);

/// The rows of `plan`, each read with `read(const ResultRow&)`, in query order.
/// A row that cannot be read is logged and left out, so that one corrupt row
/// never takes a whole watched list off the screen. `read` may run on several
/// threads at once.
template <class T, class Read>
std::vector<T> readRowsSkippingUnreadable(Session& session, const SelectPlan& plan, Read&& read) {
  const std::vector<ResultRow> rows = session.selectRows(plan);
  std::vector<std::optional<T>> decoded(rows.size());
  std::vector<std::exception_ptr> unreadable(rows.size());
  forEachSlice(rows.size(), [&](size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) {
      try {
        decoded[i].emplace(read(rows[i]));
      } catch (const RowReadException&) {
        unreadable[i] = std::current_exception();
      } catch (const core::RecordReadError&) {
        unreadable[i] = std::current_exception();
      }
    }
  });
  std::vector<T> out;
  out.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    if (decoded[i]) {
      out.push_back(std::move(*decoded[i]));
    } else {
      logUnreadableRow(*plan.table, rows[i], unreadable[i]);
    }
  }
  return out;
}

/// Makes `table` hold exactly the rows `toRow` gives for `items`: every row is
/// built and validated first, so a record that cannot be written is refused
/// before any SQL runs; then, in one transaction, every row is deleted and the
/// new ones inserted in one batch (of two with one key, the later stays). A
/// failure rolls all of it back and is passed on.
template <class Items, class ToRow>
void replaceTableRows(Session& session, const TableDef& table, const Items& items, ToRow&& toRow) {
  WriteBatch batch;
  for (const auto& item : items) batch.insert(toRow(item));
  if (batch.error()) std::rethrow_exception(batch.error());
  session.transaction([&](Session& s) {
    s.deleteAll(table);
    s.batch(batch);
  });
}

}  // namespace local_db
