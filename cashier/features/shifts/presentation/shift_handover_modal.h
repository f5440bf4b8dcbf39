#pragma once

// First: the records before any Qt header.
#include "core/models/shift.h"

#include <functional>

#include "cashier/core/widgets/dialog_panel.h"

namespace cashier {

class AppLocalizations;

/// The question when another cashier's shift is still open on this device:
/// close it and open a new one, or cancel. The callbacks decide what
/// happens; the modal itself closes nothing.
///
/// Keys: "ShiftHandoverModal", "handover-title", "handover-explanation",
/// "closeAndOpenNew", "cancel".
class ShiftHandoverModal : public DialogPanel {
  Q_OBJECT

 public:
  ShiftHandoverModal(const AppLocalizations& l10n, const core::Shift& shift,
                     std::function<void()> onCloseAndOpen, std::function<void()> onCancel,
                     QWidget* parent = nullptr);
};

}  // namespace cashier
