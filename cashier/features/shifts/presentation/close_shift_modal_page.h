#pragma once

// The widgets of one step of the close-shift dialog, by key; shared by the
// dialog's two files.

#include <map>
#include <string>

#include "cashier/features/shifts/presentation/close_shift_modal.h"

class QLabel;
class QWidget;

namespace ui_kit {
class IconView;
class Numpad;
class PosButton;
}  // namespace ui_kit

namespace cashier {

struct CloseShiftModal::Page {
  QWidget* root = nullptr;
  std::map<std::string, QLabel*> labels;
  std::map<std::string, QWidget*> rows;
  std::map<std::string, ui_kit::PosButton*> buttons;
  std::map<std::string, AmountBox*> boxes;
  ui_kit::IconView* icon = nullptr;
  ui_kit::Numpad* numpad = nullptr;
};

}  // namespace cashier
