/*
 * Seeds the preference file a till under test starts from, and gives the text a stored record
 * reads back as.
 */
#include "cashier/features/settings/tests/settings_prefs_file.h"

#include <fstream>

#include "test_support/json_instances.h"
#include "test_support/temp_dir.h"

namespace cashier::settings_test {

void writeSettingsFile(const test_support::TempDir& dir, const std::optional<PosSettings>& stored,
                       bool migrated) {
  nlohmann::json file = nlohmann::json::object();
  // The migration marks replace the whole object, so they go in before the stored record is added.
  if (migrated) {
    file = nlohmann::json{{"till.pos.hall.sideDefault.migrated", true},
                          {"till.pos.product.imagesOff.migrated", true},
                          {"till.pos.hall.tableColumnsAuto.migrated", true},
                          {"till.pos.hall.classicColors.migrated", true}};
  }
  if (stored) file["till.pos_settings_v1"] = stored->toJsonText();
  // The unnamed stream closes at the end of this statement, so the file is complete on return.
  std::ofstream(dir.file("shared_preferences.json")) << file.dump();
}

std::string readBackText(const std::optional<PosSettings>& stored) {
  return PosSettings::fromJson(nlohmann::json::parse(stored.value_or(PosSettings()).toJsonText()))
      .toJsonText();
}

}  // namespace cashier::settings_test
