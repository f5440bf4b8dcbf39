/*
 * Keeps the settings record as one JSON text in the preferences and brings older records up to
 * date on load. Loading parses the stored text, falls back to the default record when it cannot be
 * read, then passes the record through four migrations, each working on the result of the one
 * before. The migrations share one helper that guards each with its own preference flag.
 */
#include "cashier/features/settings/data/pos_settings_storage.h"

#include <functional>
#include <string>

#include <QCoro/QCoroFuture>
#include <nlohmann/json.hpp>

#include "cashier/core/utils/preferences.h"
#include "core/records/record_error.h"
#include "core/records/record_json.h"
#include "core/utils/logger.h"

namespace cashier {

namespace {

const core::Logger& logger() {
  return core::Logger::get("cashier.settings");
}

// Runs `change` once per flag. Without a stored text the changed record is only returned, so the
// settings preference stays absent, yet the flag is still set.
QCoro::Task<PosSettings> migrate(std::string_view flag, bool hadStored, PosSettings record,
                                 Preferences& preferences,
                                 const std::function<PosSettings(const PosSettings&)>& change) {
  // A flag that was never written counts as not yet run.
  if (preferences.getBool(flag).value_or(false)) co_return record;
  PosSettings migrated = change(record);
  // The record goes first, the flag second: if the save throws, the flag stays unset and the next
  // load tries again. The other way round, a failed save would leave the old record marked as
  // migrated.
  if (hadStored) co_await migrated.save(preferences);
  co_await preferences.setBool(std::string(flag), true);
  co_return migrated;
}

}  // namespace

QCoro::Task<PosSettings> applyHallSideDefaultMigration(bool hadStored, PosSettings record,
                                                       Preferences& preferences) {
  co_return co_await migrate(kHallSideDefaultMigratedKey, hadStored, std::move(record), preferences,
                             [](const PosSettings& r) {
                               // The edit is empty on purpose: the change comes from the reset
                               // option alone. The table columns migration works the same way.
                               return r.copyWith([](PosSettings&) {},
                                                 {.resetTableFilterPosition = true});
                             });
}

QCoro::Task<PosSettings> applyProductImagesOffMigration(bool hadStored, PosSettings record,
                                                        Preferences& preferences) {
  co_return co_await migrate(
      kProductImagesOffMigratedKey, hadStored, std::move(record), preferences,
      [](const PosSettings& r) {
        return r.copyWith([](PosSettings& c) { c.productShowImages = false; });
      });
}

QCoro::Task<PosSettings> applyTableColumnsAutoMigration(bool hadStored, PosSettings record,
                                                        Preferences& preferences) {
  co_return co_await migrate(kTableColumnsAutoMigratedKey, hadStored, std::move(record),
                             preferences, [](const PosSettings& r) {
                               return r.copyWith([](PosSettings&) {}, {.resetTableColumns = true});
                             });
}

QCoro::Task<PosSettings> applyHallClassicColorsMigration(bool hadStored, PosSettings record,
                                                         Preferences& preferences) {
  co_return co_await migrate(kHallClassicColorsMigratedKey, hadStored, std::move(record),
                             preferences, [](const PosSettings& r) {
                               return r.copyWith([](PosSettings& c) {
                                 const auto renew = [](int64_t& colour, int64_t former,
                                                       int64_t current) {
                                   // Only an exact match is replaced, and each colour is judged by
                                   // itself: a free colour of 0xFF94A3B8 becomes 0xFF16A34A, while
                                   // 0xFF94A3B9 stays, whatever the other two hold.
                                   if (colour == former) colour = current;
                                 };
                                 renew(c.tableFreeBg, 0xFF94A3B8, 0xFF16A34A);
                                 renew(c.tableOccupiedBg, 0xFF38A169, 0xFFDC2626);
                                 renew(c.tableReservedBg, 0xFFD97706, 0xFF2563EB);
                               });
                             });
}

QCoro::Task<PosSettings> PosSettings::load(Preferences& preferences) {
  const std::optional<std::string> stored = preferences.getString(kPosSettingsKey);
  const bool hadStored = stored.has_value();
  PosSettings record;
  // Carries the error out of the handler, because C++ does not allow co_await inside a catch block
  // and the text is saved with one.
  std::optional<std::string> unreadable;
  if (stored) {
    try {
      // When parsing throws, the assignment never happens and `record` keeps its defaults.
      record = fromJson(core::record::parseJsonText(*stored));
    } catch (const core::RecordReadError& e) {
      unreadable = e.describe();
    }
  }
  if (unreadable) {
    // One mistyped key would otherwise throw away every setting of the till
    // without a trace: keep the text where someone can still find it.
    logger().warning("the stored settings are unreadable (" + *unreadable +
                     "); using the defaults and keeping the text under " +
                     std::string(kPosSettingsUnreadableKey));
    // This must come before the migrations: `hadStored` is true for an unreadable text too, so the
    // first one still to run overwrites the main key with the defaults. When all flags are set,
    // nothing here replaces the text, and the next load meets it again.
    co_await preferences.setString(std::string(kPosSettingsUnreadableKey), *stored);
  }
  // Each migration that runs saves the whole record, earlier changes included, so a failure part
  // way keeps the finished ones together with their flags.
  record = co_await applyHallSideDefaultMigration(hadStored, std::move(record), preferences);
  record = co_await applyProductImagesOffMigration(hadStored, std::move(record), preferences);
  record = co_await applyTableColumnsAutoMigration(hadStored, std::move(record), preferences);
  record = co_await applyHallClassicColorsMigration(hadStored, std::move(record), preferences);
  co_return record;
}

QCoro::Task<> PosSettings::save(Preferences& preferences) const {
  co_await preferences.setString(std::string(kPosSettingsKey), toJsonText());
}

}  // namespace cashier
