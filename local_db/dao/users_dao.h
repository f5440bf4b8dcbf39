#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/models/user.h"
#include "local_db/database/db_future.h"
#include "local_db/tables/users_table.h"

namespace local_db {

class AppDatabase;
class Session;

/// The branch's employees as cached rows, read back by id for the names and
/// roles on receipts and order details. No clear PIN is ever stored: the pin
/// column and the "pin" of raw_json are written empty.
///
/// Each operation comes twice: asynchronous on the database, run on its worker,
/// and as a function over the worker's Session for transaction bodies and the
/// upgrade steps, which run on the worker already.
class UsersDao {
 public:
  explicit UsersDao(AppDatabase& db) : m_db(db) {}

  [[nodiscard]] const UsersTable& users() const { return UsersTable::instance(); }

  /// The employee of the row with that id, also when it is marked deleted.
  /// Only raw_json shapes the answer; a row that cannot be read fails the call.
  DbFuture<std::optional<core::User>> findById(std::string id) const;

  // On the worker.
  static std::optional<core::User> findById(Session& session, std::string_view id);
  /// Replaces the row of the user's id whole, through `toRow`.
  static void upsert(Session& session, const core::User& user);

  /// The row for an employee: every column from the field of the same name,
  /// the role as its wire text, and the PIN blanked in the column and in
  /// raw_json. The one way a user row is made, so no writer can skip that.
  static UserRow toRow(const core::User& user);
  static core::User fromRow(const UserRow& row);

 private:
  AppDatabase& m_db;
};

}  // namespace local_db
