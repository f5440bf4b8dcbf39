#pragma once

// First: the records before any Qt header.
#include "core/models/order_item.h"

#include <cstdint>
#include <functional>
#include <optional>

#include "cashier/core/widgets/dialog_panel.h"
#include "core/enums/order_enums.h"
#include "core/records/list.h"

namespace cashier {

class AppLocalizations;

/// What the order details dialog shows and offers.
struct OrderDetailsInput {
  core::List<core::OrderItem> lines;
  double subtotal = 0;
  double tax = 0;
  double total = 0;
  core::OrderType orderType = core::OrderType::dineIn;
  core::OrderSource source = core::OrderSource::own;
  std::optional<int64_t> tableNumber;
  std::function<void()> onAddItems;
  /// Without one, "Pay" only closes the dialog.
  std::function<void()> onPay;
};

/// The order being edited: its lines and its money, with "Pay" and "Add
/// items", each of which closes the dialog before its action.
///
/// Keys: "order-details-modal", "order-details-title", "order-details-line-<id>",
/// "order-details-subtotal", "order-details-total", "order-details-pay",
/// "order-details-add".
class OrderDetailsModal : public DialogPanel {
  Q_OBJECT

 public:
  OrderDetailsModal(const AppLocalizations& l10n, OrderDetailsInput input,
                    QWidget* parent = nullptr);

 private:
  void closeThen(const std::function<void()>& action);
};

}  // namespace cashier
