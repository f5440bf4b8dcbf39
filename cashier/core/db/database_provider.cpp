/*
 * Opens the local database file and ties its life to the provider container. The folder and timer
 * providers feed databaseProvider, which opens the database and closes it on disposal, and
 * watchOpenDatabase hands dependants the database only while it is usable. Closing and destroying
 * are separate steps: disposal closes, while the object goes with its last holder.
 */
#include "cashier/core/db/database_provider.h"

#include <stdexcept>
#include <utility>

#include <QCoreApplication>
#include <QMetaObject>

#include "cashier/core/async/qt_executor.h"
#include "cashier/core/time/timer_factory.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/utils/app_folders.h"
#include "local_db/database/app_database.h"
#include "local_db/database/database_connection.h"

namespace cashier {

std::shared_ptr<local_db::AppDatabase> openCashierDatabase(
    const std::filesystem::path& folder, std::shared_ptr<TimerFactory> timers,
    std::function<void(std::string_view sql)> statementHook) {
  std::filesystem::create_directories(folder);
  // The connection gets only a raw pointer to the executor, so the deleter below holds the owning
  // reference.
  auto executor = std::make_shared<QtExecutor>();
  auto connection =
      std::make_unique<local_db::DatabaseConnection>(local_db::DatabaseConnection::Options{
          folder / "cashier.db", executor.get(), std::move(statementHook)});
  // A reference into timers, which the deleter therefore keeps until the database is gone.
  const core::Clock& clock = timers->clock();
  auto* db = new local_db::AppDatabase(std::move(connection),
                                       local_db::AppDatabase::standardMigration(), clock);
  return std::shared_ptr<local_db::AppDatabase>(
      db, [executor = std::move(executor), timers = std::move(timers)](local_db::AppDatabase* db) {
        // Finishes the queued calls and joins the worker: every answer is
        // posted by now, and the executor's release is posted behind them.
        delete db;
        // The queued function holds its own reference to the executor, so it stays alive until the
        // event loop reaches this event, after the answers posted earlier.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [executor] { (void)executor; }, Qt::QueuedConnection);
      });
}

// A data folder of "/x" gives "/x/ravelt", and so the file "/x/ravelt/cashier.db".
std::filesystem::path defaultDatabaseFolder() {
  const auto data = applicationDataFolder();
  if (!data) throw std::runtime_error("the platform gives no application data folder");
  return *data / "ravelt";
}

const Provider<std::filesystem::path> databaseFolderProvider("databaseFolderProvider", [](Ref&) {
  return defaultDatabaseFolder();
});

const FutureProvider<std::shared_ptr<local_db::AppDatabase>> databaseProvider(
    "databaseProvider", [](Ref& ref) -> QCoro::Task<std::shared_ptr<local_db::AppDatabase>> {
      // Both inputs are watched, so a change of folder or timer factory opens the database anew.
      auto db =
          openCashierDatabase(ref.watch(databaseFolderProvider), ref.watch(timerFactoryProvider));
      // The callback holds a reference, so the database still exists when it is closed, even if no
      // one else kept it. The result of close is not waited for.
      ref.onDispose([db] { (void)db->close(); });
      co_return db;
    });

std::shared_ptr<local_db::AppDatabase> watchOpenDatabase(Ref& ref) {
  const auto db = ref.watch(databaseProvider);
  // Loading is tested apart from the value, because a refresh can still show the earlier database.
  // The dereference below is reached only with a value present.
  if (db.isLoading() || db.hasError() || !db.value()) return nullptr;
  return *db.value();
}

}  // namespace cashier
