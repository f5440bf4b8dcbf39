/*
 * Joins the API client and the opened database into the one repository the floor plan's providers
 * watch, and puts into words why it is missing. Both functions take client and database through
 * `ref.watch`, so a change of either runs the provider that asked again. A list calls the thrower
 * only once it has found the repository null.
 */
#include "cashier/features/floor_plan/providers/floor_plan_repository_provider.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "cashier/core/db/database_provider.h"
#include "cashier/core/network/api_client.h"
#include "cashier/core/network/api_client_provider.h"
#include "cashier/features/floor_plan/data/server_floor_plan_repository.h"
#include "core/utils/logger.h"

namespace cashier {

namespace {

const core::Logger& log() {
  static const core::Logger& logger = core::Logger::get("cashier.floor.providers");
  return logger;
}

// `open` decides, not the async value: a database neither loading nor failed but without a pointer
// keeps "tayyor emas". A failure with the text "disk full" gives "NULL (xato: disk full)".
std::string databasePart(const AsyncValue<std::shared_ptr<local_db::AppDatabase>>& database,
                         bool open) {
  if (open) return "OK";
  std::string reason = "tayyor emas";
  if (database.isLoading()) {
    reason = "hali yuklanmoqda";
  } else if (database.hasError()) {
    reason = "xato: " + database.errorText();
  }
  return "NULL (" + reason + ")";
}

}  // namespace

const Provider<std::shared_ptr<FloorPlanRepository>> floorPlanRepositoryProvider(
    "floorPlanRepositoryProvider", [](Ref& ref) -> std::shared_ptr<FloorPlanRepository> {
      auto api = ref.watch(apiClientProvider);
      // Watched for the warning's reason only; whether there is a repository hangs on `db`.
      const auto database = ref.watch(databaseProvider);
      auto db = watchOpenDatabase(ref);
      if (!api || !db) {
        log().warning(
            "floorPlanRepository null → joylar fetch bo'lmaydi. apiClient=" +
            (api ? "OK baseUrl=" + api->config().baseUrl
                 : std::string("NULL (connectionConfig yo'q — discovery/QR qilinmagan?)")) +
            ", database=" + databasePart(database, db != nullptr));
        return nullptr;
      }
      log().info("floorPlanRepository tayyor → baseUrl=" + api->config().baseUrl +
                 ", branchId=" + api->config().branchId);
      // Both pointers are moved from here, so the log line above has to read `api` first.
      return std::make_shared<ServerFloorPlanRepository>(std::move(api), std::move(db));
    });

void throwFloorPlanUnavailable(Ref& ref) {
  const auto database = ref.watch(databaseProvider);
  const bool hasClient = ref.watch(apiClientProvider) != nullptr;
  // The database's failure comes first, so it is named even when the client is missing too.
  if (database.hasError()) {
    throw std::logic_error(
        "Local DB yuklanmadi: " + database.errorText() +
        ". Dasturchi uchun: kassaning mahalliy baza faylini (cashier.db) o'chirib, ilovani "
        "qaytadan ishga tushiring.");
  }
  if (!database.isLoading() && database.hasValue()) {
    throw std::logic_error(hasClient ? "Stollar provayderi tayyor emas"
                                     : "Serverga ulanish yo'q (apiClient null)");
  }
  throw std::logic_error("Local DB hali yuklanmoqda — bir lahza kuting");
}

}  // namespace cashier
