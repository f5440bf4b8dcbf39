#include "local_db/database/app_database.h"

#include "local_db/dao/categories_dao.h"
#include "local_db/dao/combos_dao.h"
#include "local_db/dao/customers_dao.h"
#include "local_db/dao/orders_dao.h"
#include "local_db/dao/products_dao.h"
#include "local_db/dao/reservations_dao.h"
#include "local_db/dao/restaurant_tables_dao.h"
#include "local_db/dao/rooms_dao.h"
#include "local_db/dao/users_dao.h"
#include "local_db/database/database_connection.h"
#include "local_db/database/database_errors.h"
#include "local_db/migrations/schema_upgrade.h"

namespace local_db {

AppDatabase::AppDatabase(std::unique_ptr<DatabaseConnection> connection,
                         MigrationStrategy migration, const core::Clock& clock)
    : QueryLayer(std::move(connection)), m_migration(std::move(migration)), m_clock(clock) {
  // Making every table definition here lets a faulty declaration fail at
  // start-up, naming its table, rather than at the first call that needs it.
  (void)local_db::allSchemaEntities();
  // The sequence keeps its own copy: it may still run while this object goes away.
  this->connection().setOpeningSequence([migration = m_migration](Session& session) {
    runOpeningSequence(session, migration, kSchemaVersion);
  });
}

AppDatabase::~AppDatabase() {
  shutdown();
}

namespace {

template <class Dao, class... Args>
Dao& madeOnFirstUse(std::unique_ptr<Dao>& slot, AppDatabase& db, const Args&... args) {
  if (!slot) slot = std::make_unique<Dao>(db, args...);
  return *slot;
}

}  // namespace

ProductsDao& AppDatabase::productsDao() {
  return madeOnFirstUse(m_productsDao, *this);
}
CombosDao& AppDatabase::combosDao() {
  return madeOnFirstUse(m_combosDao, *this);
}
CategoriesDao& AppDatabase::categoriesDao() {
  return madeOnFirstUse(m_categoriesDao, *this);
}
OrdersDao& AppDatabase::ordersDao() {
  return madeOnFirstUse(m_ordersDao, *this, m_clock);
}
UsersDao& AppDatabase::usersDao() {
  return madeOnFirstUse(m_usersDao, *this);
}
RestaurantTablesDao& AppDatabase::restaurantTablesDao() {
  return madeOnFirstUse(m_restaurantTablesDao, *this);
}
ReservationsDao& AppDatabase::reservationsDao() {
  return madeOnFirstUse(m_reservationsDao, *this);
}
RoomsDao& AppDatabase::roomsDao() {
  return madeOnFirstUse(m_roomsDao, *this);
}
CustomersDao& AppDatabase::customersDao() {
  return madeOnFirstUse(m_customersDao, *this);
}

MigrationStrategy AppDatabase::standardMigration() {
  MigrationStrategy m;
  m.onCreate = [](Session& session) { createSchema(session); };
  m.onUpgrade = [](Session& session, int from, int to) { upgradeSchema(session, from, to); };
  m.beforeOpen = [](Session& session, const OpeningDetails&) {
    if (session.tableExists("outbox_entries")) session.createIndex(outboxEntityIndex());
  };
  return m;
}

void runOpeningSequence(Session& session, const MigrationStrategy& migration, int schemaVersion) {
  // The busy time-out goes first so that the journal-mode change, too, waits
  // for a lock held by another connection.
  session.customStatement("PRAGMA busy_timeout = 5000;");
  session.customStatement("PRAGMA journal_mode = WAL;");
  session.customStatement("PRAGMA synchronous = NORMAL;");
  session.customStatement("PRAGMA foreign_keys = ON;");
  // The menu's order sorts whole cached rows, JSON and all: in memory, not
  // spilled to temporary files.
  session.customStatement("PRAGMA temp_store = MEMORY;");

  const int stored = session.userVersion();
  const OpeningDetails details{stored, schemaVersion};
  session.transaction([&](Session& s) {
    if (stored == 0) {
      if (migration.onCreate) migration.onCreate(s);
    } else if (stored != schemaVersion) {
      if (migration.onUpgrade) migration.onUpgrade(s, stored, schemaVersion);
    }
    if (migration.beforeOpen) migration.beforeOpen(s, details);
    if (stored != schemaVersion) s.setUserVersion(schemaVersion);
  });
}

}  // namespace local_db
