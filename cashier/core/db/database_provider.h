#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "cashier/core/providers/future_provider.h"
#include "cashier/core/providers/provider.h"

namespace local_db {
class AppDatabase;
}  // namespace local_db

namespace cashier {

class TimerFactory;

/// Opens "cashier.db" in `folder` (made first, with its missing parents) on a
/// worker of its own, stamping times with the clock of `timers`. Answers reach
/// the UI loop through an executor that the database owns and that outlives
/// it: when the last holder lets the database go, the queued calls finish,
/// and the executor goes on a later turn, after running what they answered.
/// Throws when the folder cannot be made; the file itself opens on first use.
/// `statementHook` sees every statement on the worker (tests count them).
std::shared_ptr<local_db::AppDatabase> openCashierDatabase(
    const std::filesystem::path& folder, std::shared_ptr<TimerFactory> timers,
    std::function<void(std::string_view sql)> statementHook = {});

/// "ravelt" in the application's data folder.
std::filesystem::path defaultDatabaseFolder();

/// Where the database lives; tests give a temporary folder.
extern const Provider<std::filesystem::path> databaseFolderProvider;

/// The one local database of the process, as an asynchronous value: the
/// database once opened, or the error of a folder that cannot be made. It
/// lives as long as the container, is disposed after every provider built on
/// it, and its disposal closes it: later calls fail with
/// DatabaseClosedException.
extern const FutureProvider<std::shared_ptr<local_db::AppDatabase>> databaseProvider;

/// The database while it is open, watched: none while it opens or after it
/// failed, and none during a reopening too, since the value a refresh keeps
/// showing is closed already.
std::shared_ptr<local_db::AppDatabase> watchOpenDatabase(Ref& ref);

}  // namespace cashier
