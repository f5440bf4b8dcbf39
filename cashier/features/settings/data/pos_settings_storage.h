#pragma once

#include <string_view>

#include <QCoro/QCoroTask>

#include "cashier/features/settings/domain/pos_settings.h"

namespace cashier {

class Preferences;

/// The preference that holds the record's JSON text; absent until something saves.
inline constexpr std::string_view kPosSettingsKey = "pos_settings_v1";
/// Where an unusable stored text is kept before the default record replaces it.
inline constexpr std::string_view kPosSettingsUnreadableKey = "pos_settings_v1.unreadable";

/// The flags of the one-shot migrations, each set once its migration has run.
inline constexpr std::string_view kHallSideDefaultMigratedKey = "pos.hall.sideDefault.migrated";
inline constexpr std::string_view kProductImagesOffMigratedKey = "pos.product.imagesOff.migrated";
inline constexpr std::string_view kTableColumnsAutoMigratedKey =
    "pos.hall.tableColumnsAuto.migrated";
inline constexpr std::string_view kHallClassicColorsMigratedKey = "pos.hall.classicColors.migrated";

// Each migration runs once: with its flag set it returns the record as given
// and writes nothing; otherwise it changes the record, writes it when a text
// was stored (`hadStored`), sets its flag and returns the changed record.

/// The room filter goes back to automatic placement.
QCoro::Task<PosSettings> applyHallSideDefaultMigration(bool hadStored, PosSettings record,
                                                       Preferences& preferences);
/// Product photos are switched off.
QCoro::Task<PosSettings> applyProductImagesOffMigration(bool hadStored, PosSettings record,
                                                        Preferences& preferences);
/// The table columns go back to the automatic count.
QCoro::Task<PosSettings> applyTableColumnsAutoMigration(bool hadStored, PosSettings record,
                                                        Preferences& preferences);
/// Table colours still at their former defaults get the new ones; colours the
/// user picked stay.
QCoro::Task<PosSettings> applyHallClassicColorsMigration(bool hadStored, PosSettings record,
                                                         Preferences& preferences);

}  // namespace cashier
