#include "local_db/database/row_engine.h"

namespace local_db::row_engine {

void throwBindingMismatch(std::string_view record, const TableDef& table, std::string_view detail) {
  throw std::logic_error(std::string(record) + " does not match table " + table.tableName() + ": " +
                         std::string(detail));
}

}  // namespace local_db::row_engine
