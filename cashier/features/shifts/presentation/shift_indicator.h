#pragma once

#include <optional>

#include "core/models/shift.h"
#include "core/models/user.h"

class QWidget;

namespace cashier {

class AppLocalizations;

/// What the till says about the open shift.
class ShiftIndicator {
 public:
  /// A dialog over the navigator of `context` with `shift`'s number, its
  /// cashier and when it opened; without a shift it says that none is open.
  static void showInfo(QWidget* context, const AppLocalizations& l10n,
                       const std::optional<core::Shift>& shift, const core::User& user);
};

}  // namespace cashier
