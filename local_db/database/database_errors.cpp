#include "local_db/database/database_errors.h"

namespace local_db {
namespace {

std::string sqliteWhat(int code, const std::string& message, const std::string& sql) {
  std::string what = "SQLite error " + std::to_string(code) + ": " + message;
  if (!sql.empty()) what += " (while running: " + sql + ")";
  return what;
}

std::string invalidDataWhat(const std::string& recordText,
                            const std::vector<InvalidDataException::Failure>& failures) {
  std::string what = "Sorry, " + recordText + " cannot be used for that because: \n";
  for (const auto& f : failures) what += "\u2022 " + f.field + ": " + f.reason + "\n";
  return what;
}

}  // namespace

SqliteException::SqliteException(int code, int extendedCode, std::string message, std::string sql)
    : DatabaseException(sqliteWhat(extendedCode, message, sql)),
      m_code(code),
      m_extendedCode(extendedCode),
      m_message(std::move(message)),
      m_sql(std::move(sql)) {}

InvalidDataException::InvalidDataException(const std::string& recordText,
                                           std::vector<Failure> failures)
    : DatabaseException(invalidDataWhat(recordText, failures)), m_failures(std::move(failures)) {}

}  // namespace local_db
