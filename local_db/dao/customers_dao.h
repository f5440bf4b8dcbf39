#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/models/customer.h"
#include "local_db/database/db_future.h"
#include "local_db/tables/customers_table.h"

namespace local_db {

class AppDatabase;
class Session;

/// The branch's known guests as cached rows, read back by id for the names on
/// receipts. The address and notes live in raw_json only.
///
/// Each operation comes twice: asynchronous on the database, run on its worker,
/// and as a function over the worker's Session for transaction bodies and the
/// upgrade steps, which run on the worker already.
class CustomersDao {
 public:
  explicit CustomersDao(AppDatabase& db) : m_db(db) {}

  [[nodiscard]] const CustomersTable& customers() const { return CustomersTable::instance(); }

  /// The customer of the row with that id, also when it is marked deleted.
  /// Only raw_json shapes the answer; a row that cannot be read fails the call.
  DbFuture<std::optional<core::Customer>> findById(std::string id) const;

  // On the worker.
  static std::optional<core::Customer> findById(Session& session, std::string_view id);

  static core::Customer fromRow(const CustomerRow& row);

 private:
  AppDatabase& m_db;
};

}  // namespace local_db
