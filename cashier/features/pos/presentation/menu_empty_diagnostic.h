#pragma once

// First: the menu area and its records, before any other Qt header.
#include "cashier/features/pos/presentation/terminal_menu_area.h"

#include <functional>

class QLabel;

namespace ui_kit {
class PosButton;
}

namespace cashier {

/// Where the menu is empty: what the server holds, the last sync's error and
/// a button that pulls the menu again, loading while it runs.
class TerminalMenuArea::Diagnostic : public QWidget {
 public:
  Diagnostic(Consumer& consumer, std::function<void()> onSync);

 private:
  QLabel* m_error;
  ui_kit::PosButton* m_button;
};

}  // namespace cashier
