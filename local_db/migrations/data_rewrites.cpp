#include "local_db/migrations/data_rewrites.h"

#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/records/record_error.h"
#include "core/utils/json_parse.h"
#include "core/utils/logger.h"
#include "core/utils/text.h"
#include "local_db/dao/restaurant_tables_dao.h"
#include "local_db/database/database_errors.h"
#include "local_db/database/sql_session.h"

namespace local_db {
namespace {

// Reads every order's JSON first and writes afterwards, one update per value
// found. `pick` turns the member (null when absent) into the value to store, or
// none to leave the row alone; whatever it throws skips only that row.
template <class Pick>
void backfillOrders(Session& s, const char* member, SqlText update, Pick pick) {
  if (!s.tableExists("orders")) return;
  std::vector<std::pair<SqlValue, SqlValue>> found;  // value, id
  for (const ResultRow& row : s.customSelect("SELECT id, raw_json FROM orders;")) {
    try {
      const SqlValue& raw = row.at("raw_json");
      if (!raw.isText()) continue;
      const nlohmann::json json = core::parseJsonOrDiscarded(raw.text());
      if (json.is_discarded() || !json.is_object()) continue;
      const auto it = json.find(member);
      std::optional<SqlValue> value = pick(it == json.end() ? nlohmann::json() : *it);
      if (value) found.emplace_back(std::move(*value), row.at("id"));
    } catch (const std::exception&) {
      continue;
    }
  }
  for (const auto& [value, id] : found) s.customStatement(update, {value, id});
}

}  // namespace

void repairOutbox(Session& s) {
  if (!s.tableExists("outbox_entries")) return;
  s.customStatement(
      "UPDATE outbox_entries SET created_at = created_at / 1000 WHERE created_at >= "
      "100000000000;");
  s.customStatement(
      "UPDATE outbox_entries SET next_attempt_at = next_attempt_at / 1000 WHERE next_attempt_at "
      ">= 100000000000;");
  s.customStatement(
      "UPDATE outbox_entries SET dead_lettered_at = dead_lettered_at / 1000 WHERE "
      "dead_lettered_at >= 100000000000;");
  s.customStatement(
      "UPDATE outbox_entries SET attempts = 25, dead_lettered_at = COALESCE(dead_lettered_at, "
      "CAST(strftime('%s', 'now') AS INTEGER)), dead_letter_reason = COALESCE(dead_letter_reason, "
      "'max attempts (25) exceeded during migration: ' || COALESCE(last_error, 'unknown')) WHERE "
      "attempts > 25;");
}

void backfillOrderDiscounts(Session& s) {
  backfillOrders(s, "discount", "UPDATE orders SET discount = ? WHERE id = ?;",
                 [](const nlohmann::json& v) -> std::optional<SqlValue> {
                   if (!v.is_number()) return std::nullopt;  // null, absent or no number
                   const double discount = v.get<double>();
                   if (discount == 0) return std::nullopt;
                   return SqlValue(discount);
                 });
}

void backfillOrderWaiterIds(Session& s) {
  backfillOrders(s, "waiterId", "UPDATE orders SET waiter_id = ? WHERE id = ?;",
                 [](const nlohmann::json& v) -> std::optional<SqlValue> {
                   if (!v.is_string()) return std::nullopt;
                   const std::string_view trimmed = core::trimText(v.get_ref<const std::string&>());
                   if (trimmed.empty()) return std::nullopt;
                   return SqlValue(trimmed);
                 });
}

void normalizeTableRawJson(Session& s) {
  if (!s.tableExists("restaurant_tables")) return;
  // The live rows in the cache's order, each read through the cache on its own:
  // a row that cannot be read keeps its JSON instead of failing every later
  // start, and the next floor-plan refresh replaces it anyway.
  for (const ResultRow& row :
       s.customSelect("SELECT id FROM restaurant_tables WHERE deleted = 0 ORDER BY number, id;")) {
    const auto id = row.read<std::string>("id");
    std::optional<core::RestaurantTable> table;
    std::string reason;
    try {
      table = RestaurantTablesDao::findById(s, id);
    } catch (const core::RecordReadError& e) {
      reason = e.describe();
    } catch (const RowReadException& e) {
      reason = e.what();
    }
    if (table) {
      RestaurantTablesDao::rewriteRawJson(s, *table);
    } else if (!reason.empty()) {
      core::Logger::get("local_db.migrations")
          .warning("restaurant table " + id + " keeps its stored JSON: it cannot be read", reason);
    }
  }
}

}  // namespace local_db
