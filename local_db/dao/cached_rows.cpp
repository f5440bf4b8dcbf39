#include "local_db/dao/cached_rows.h"

#include <string>

#include "core/records/record_json.h"
#include "core/utils/logger.h"
#include "local_db/database/db_future.h"

namespace local_db {

nlohmann::json parseRawJsonObject(std::string_view rawJson) {
  nlohmann::json j = core::record::parseJsonText(rawJson);
  if (!j.is_object()) {
    throw core::RecordReadError(std::string("raw_json holds JSON ") + j.type_name() +
                                ", not an object");
  }
  return j;
}

void readRawJsonObject(std::string_view rawJson,
                       const std::function<void(const nlohmann::json&)>& read) {
  read(parseRawJsonObject(rawJson));
}

void logUnreadableRow(const TableDef& table, const ResultRow& row, std::exception_ptr error) {
  std::string id = "?";
  if (const SqlValue* value = row.find("id"); value != nullptr && value->isText()) {
    id = value->text();
  }
  std::string reason;
  try {
    std::rethrow_exception(error);
  } catch (const core::RecordReadError& e) {
    reason = e.describe();
  } catch (...) {
    reason = exceptionMessage(std::current_exception());
  }
  core::Logger::get("local_db")
      .warning("left an unreadable row of " + table.tableName() + " out of the list: id " + id,
               reason);
}

}  // namespace local_db
