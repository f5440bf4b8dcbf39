#pragma once

#include <functional>

class QWidget;

namespace cashier {

class AppLocalizations;

/// What holds the till when no usable shift is current.
struct ShiftRestriction {
  enum class Kind { waiter, notOpen, closed };
  Kind kind = Kind::notOpen;
  /// "Refresh" for a waiter, "Open shift" for the others.
  std::function<void()> primary{};
  std::function<void()> logout{};
};

/// A card over the sign-in backdrop with the restriction's title, message,
/// primary action and log-out action. Its sizes are fixed: they do not follow
/// the settings scale.
QWidget* makeShiftRestrictionScreen(const AppLocalizations& l10n,
                                    const ShiftRestriction& restriction);

}  // namespace cashier
