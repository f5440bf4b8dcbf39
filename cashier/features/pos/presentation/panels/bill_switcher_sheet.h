#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>

#include <qcorotask.h>

#include "core/models/order.h"

class QWidget;

namespace cashier {

class AppLocalizations;
class ProviderContainer;

/// The name a bill is listed under: "#" and its number without a label,
/// the localized "Bill N" for a numbered bill label, else the label itself.
[[nodiscard]] QString billDisplayLabel(const AppLocalizations& l10n, const core::Order& order);

struct BillSwitcherOptions {
  std::optional<std::string> currentOrderId{};
  std::string tableId{};
  /// Why no new bill can be opened now; the button is disabled with it.
  std::optional<QString> newBillBlockedReason{};
  std::function<void(const core::Order&)> onSwitch{};
  std::function<void(const core::Order&)> onRename{};
  std::function<void()> onNewBill{};
};

/// The bottom sheet of the open bills of a table, kept up to date while it
/// is open. Every choice closes the sheet first and then calls its action.
/// Ends when the sheet is closed.
QCoro::Task<> showBillSwitcherSheet(QWidget* context, ProviderContainer& container,
                                    BillSwitcherOptions options);

}  // namespace cashier
