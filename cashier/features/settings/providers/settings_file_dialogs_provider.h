#pragma once

#include <functional>
#include <memory>

#include "cashier/core/providers/provider.h"
#include "cashier/features/settings/data/settings_file_dialogs.h"

class QWidget;

namespace cashier {

/// The settings file's dialogs over a parent widget.
using SettingsFileDialogsFor = std::function<std::shared_ptr<SettingsFileDialogs>(QWidget* parent)>;

/// The toolkit's file dialogs in the till; tests put in FakeSettingsFileDialogs.
extern const Provider<SettingsFileDialogsFor> settingsFileDialogsProvider;

}  // namespace cashier
