/*
 * Supplies a function that makes a new dialogs object over the given parent on each call, so
 * panels share none.
 */
#include "cashier/features/settings/providers/settings_file_dialogs_provider.h"

namespace cashier {

const Provider<SettingsFileDialogsFor> settingsFileDialogsProvider(
    "settingsFileDialogsProvider", [](Ref&) -> SettingsFileDialogsFor {
      return [](QWidget* parent) -> std::shared_ptr<SettingsFileDialogs> {
        return std::make_shared<QtSettingsFileDialogs>(parent);
      };
    });

}  // namespace cashier
