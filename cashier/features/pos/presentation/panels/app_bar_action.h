#pragma once

#include <QString>
#include <vector>

#include "ui_kit/icons.h"

namespace cashier {

class AppLocalizations;

/// An order action that a branch may pin as a tool of the terminal header;
/// the ids are what the setting `appBarPinnedActions` stores.
struct AppBarAction {
  QString id;
  ui_kit::Icon icon = ui_kit::Icon::moreVert;

  /// The catalogue, in its fixed order.
  [[nodiscard]] static const std::vector<AppBarAction>& all();
  /// The catalogue entry of `id`, or none.
  [[nodiscard]] static const AppBarAction* find(const QString& id);
  /// The label of `id` in the current language; an unknown id as it is.
  [[nodiscard]] static QString label(const QString& id, const AppLocalizations& l10n);
};

}  // namespace cashier
