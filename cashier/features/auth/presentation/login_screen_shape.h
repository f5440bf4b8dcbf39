#pragma once

#include <QString>

#include "cashier/features/auth/presentation/login_screen.h"

namespace cashier {

// What the built widgets depend on besides the entry state: a change of any
// of it builds the screen anew.
struct LoginScreen::Shape {
  Layout layout;
  bool pinStep;
  bool selected;
  bool onlyPin;
  bool demo;
  bool tablet;
  bool monoblock;
  double scale;
  const AppLocalizations* l10n;
  QString grid;  // the employee list as shown, in the grid step
  bool operator==(const Shape&) const = default;
};

}  // namespace cashier
