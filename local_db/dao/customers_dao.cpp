/*
 * Looks up one cached customer by id and rebuilds it from the row's JSON. The asynchronous lookup
 * passes its work to the static one on the worker.
 */
#include "local_db/dao/customers_dao.h"

#include "local_db/dao/cached_rows.h"
#include "local_db/database/app_database.h"

namespace local_db {
namespace {

const CustomersTable& table() {
  return CustomersTable::instance();
}

}  // namespace

core::Customer CustomersDao::fromRow(const CustomerRow& row) {
  return recordFromRawJson<core::Customer>(row.rawJson);
}

std::optional<core::Customer> CustomersDao::findById(Session& session, std::string_view id) {
  auto row = session.single(SelectQuery(table()).where(table().id.eq(id)));
  // A missing row gives none, whereas a row with unreadable JSON throws from `fromRow`.
  if (!row) return std::nullopt;
  return fromRow(*row);
}

DbFuture<std::optional<core::Customer>> CustomersDao::findById(std::string id) const {
  return m_db.run([id = std::move(id)](Session& session) { return findById(session, id); });
}

}  // namespace local_db
