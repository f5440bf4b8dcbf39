#pragma once

#include <functional>
#include <vector>

#include <QCoro/QCoroTask>
#include <QString>

#include "cashier/core/providers/provider.h"
#include "ui_kit/icons.h"

class QWidget;

namespace cashier {

class AppLocalizations;
class ProviderContainer;

/// Opens the menu settings panel over the whole application (the root
/// navigator, else the navigator of `context`) and returns at once.
void showMenuSettings(QWidget* context, ProviderContainer& container);

/// A header action that the panel's pin list offers.
struct PinnableAction {
  QString id;
  ui_kit::Icon icon = ui_kit::Icon::moreVert;
  QString label;
};

/// What the panel takes from the features above the settings: the order
/// screen's catalogue of header actions, an administrator's approval and the
/// floor plan's automatic gap. The till's start and the tests put them in;
/// without them the pin list is empty, nobody approves and the gap shows its
/// slider's start.
struct MenuSettingsParts {
  /// The catalogue in its fixed order, labelled in `l10n`'s language.
  std::function<std::vector<PinnableAction>(const AppLocalizations& l10n)> pinnableActions;
  /// True once an administrator approved.
  std::function<QCoro::Task<bool>(QWidget* context, ProviderContainer& container, QString message,
                                  QString title)>
      approveByManager;
  /// The floor plan's gap between tables in a window `width` wide.
  std::function<double(double width)> automaticTableGap;
};

extern const Provider<MenuSettingsParts> menuSettingsPartsProvider;

}  // namespace cashier
