#pragma once

// First: the records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/order.h"

#include <vector>

#include <QFont>
#include <QRectF>
#include <QString>

#include "cashier/core/widgets/fiscal_badge_state.h"
#include "cashier/core/widgets/order_badges.h"
#include "ui_kit/orders_list_tones.h"

class QPainter;

namespace cashier {

class AppLocalizations;

/// Every text and colour of one row of the phone's orders list as it is
/// painted; made once per row shown.
struct OrderRowFace {
  QString number;
  QString typeLabel;
  bool dineIn = false;
  QString time;
  /// The platform's, the fiscal receipt's and the kitchen's chips, in that order.
  std::vector<OrderBadgeLook> chips;
  /// "name · phone" of a delivery order with a name; empty otherwise.
  QString customerLine;
  /// Empty without an address.
  QString addressLine;
  QString statusLabel;
  ui_kit::OrdersListTones::Pill statusPill;
  QString total;
  bool threeLine = false;
};

/// "#" and the number as it is when it is not empty, else "#" and the id's
/// first six characters.
[[nodiscard]] QString orderRowNumber(const core::Order& order);
[[nodiscard]] ui_kit::OrdersListTones::Pill orderStatusPill(core::OrderStatus status);
[[nodiscard]] OrderRowFace orderRowFace(const AppLocalizations& l10n, const core::Order& order,
                                        FiscalBadgeState fiscalState);

/// The row's height: three lines for a delivery order with a name or an
/// address, else the usual one.
[[nodiscard]] int orderRowHeight(bool threeLine);
void paintOrderRow(QPainter& painter, const QRectF& rect, const OrderRowFace& face,
                   const QFont& font, double scale);

}  // namespace cashier
