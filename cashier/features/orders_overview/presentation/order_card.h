#pragma once

// First: the records before any Qt header.
#include "core/models/order.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include <QColor>
#include <QMarginsF>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include "cashier/core/widgets/fiscal_badge_state.h"
#include "ui_kit/orders_overview_tones.h"

class QFont;
class QPainter;

namespace cashier {

class AppLocalizations;

/// The thin outline of an order card and the status stripe along its left
/// edge, which follows the card's left corners.
struct OrderCardBorder {
  /// The stripe is this wide whatever the scale.
  static constexpr double kStripe = 4;

  QColor accent;
  QColor borderColor = QColor::fromRgba(ui_kit::OrdersOverviewTones::kCardBorder);
  double width = 1;
  double radius = 10;

  bool operator==(const OrderCardBorder&) const = default;
  [[nodiscard]] std::size_t hash() const;

  /// Room for the stripe on the left, the outline elsewhere.
  [[nodiscard]] QMarginsF dimensions() const { return {kStripe, width, width, width}; }
  [[nodiscard]] QPainterPath outerPath(const QRectF& rect) const;
  [[nodiscard]] QPainterPath innerPath(const QRectF& rect) const;
  void paint(QPainter& painter, const QRectF& rect) const;
  [[nodiscard]] OrderCardBorder scale(double t) const;
};

struct OrderCardBorderHash {
  std::size_t operator()(const OrderCardBorder& border) const { return border.hash(); }
};

/// One order's tile of the orders grid: what its caller hands in. The card
/// reads nothing from the providers.
struct OrderCard {
  core::Order order;
  std::optional<QString> tableLabel;
  QString typeLabel;
  QString statusLabel;
  QColor accent;
  QColor statusBackground;
  std::function<void()> onTap;
  FiscalBadgeState fiscalState = FiscalBadgeState::unknown;

  /// Orders from outside the till show their customer and need the tall tile.
  [[nodiscard]] static bool needsRemoteExtent(const core::Order& order) {
    return order.source != core::OrderSource::own;
  }
};

/// A small chip of the label row.
struct OrderCardChip {
  QString text;
  QColor background;
  QColor foreground;
  /// Of the row's free width: the kitchen chip takes two, the table and type one.
  int shares = 0;
  /// "kitchen", "platform", "fiscal", "table" or "type".
  QString kind;

  bool operator==(const OrderCardChip&) const = default;
};

/// One customer line under the labels.
struct OrderCardMeta {
  QString text;
  int maxLines = 1;
  bool bold = false;
  /// The gap above it, before the scale.
  double gapAbove = 0;

  bool operator==(const OrderCardMeta&) const = default;
};

/// Every text of a card as it is painted; made once per card shown.
struct OrderCardFace {
  QString number;
  QString time;
  std::vector<OrderCardChip> chips;
  std::vector<OrderCardMeta> customerLines;
  QString statusLabel;
  QColor accent;
  QColor statusBackground;
  /// The amount at the end of the bottom row: the net one when refunded.
  QString total;
  /// The struck gross total under it; empty without a refund.
  QString grossTotal;
};

/// "#" and the trimmed number, or "#" and the id's first six characters.
[[nodiscard]] QString orderCardNumber(const core::Order& order);
/// "HH:mm" of the creation time as the order carries it.
[[nodiscard]] QString orderCardTime(const core::Order& order);
/// The first three lines and "+" the rest, joined by " · "; fully returned
/// lines struck through.
[[nodiscard]] QString orderCardDishSummary(const core::List<core::OrderItem>& items,
                                           const std::unordered_set<std::string>& returnedIds);
[[nodiscard]] std::vector<OrderCardMeta> orderCardCustomerLines(const core::Order& order);
[[nodiscard]] OrderCardFace orderCardFace(const AppLocalizations& l10n, const OrderCard& card);

/// How a card is painted at this moment.
struct OrderCardPaint {
  double scale = 1;
  /// 0 at rest, 1 hovered; the shadow follows it.
  double hover = 0;
  /// 0 without ink; the ink's spread while a press animates.
  double ink = 0;
};

/// Paints the card into `rect` (the card itself, its shadow around it).
void paintOrderCard(QPainter& painter, const QRectF& rect, const OrderCardFace& face,
                    const QFont& font, const OrderCardPaint& look);

}  // namespace cashier
