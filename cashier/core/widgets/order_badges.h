#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "cashier/core/widgets/fiscal_badge_state.h"
#include "core/enums/order_enums.h"

namespace cashier {

class AppLocalizations;
class Consumer;
class ProviderContainer;

/// The colours and text of a badge, for a list's delegate that paints the
/// same chip without making the widget.
struct OrderBadgeLook {
  QColor background;
  QColor foreground;
  QString text;
};
/// None for the till's own orders.
[[nodiscard]] std::optional<OrderBadgeLook> aggregatorBadgeLook(const AppLocalizations& l10n,
                                                                core::OrderSource source);
/// None for `unknown`.
[[nodiscard]] std::optional<OrderBadgeLook> fiscalBadgeLook(const AppLocalizations& l10n,
                                                            FiscalBadgeState state);

/// A small rounded chip with one line of bold text, in the colours of what it
/// stands for; the text follows the current language. The badges are made
/// with `forOrder` and `forState`.
class OrderBadge : public QWidget {
  Q_OBJECT

 public:
  [[nodiscard]] QString text() const { return m_text; }
  [[nodiscard]] QColor background() const { return m_background; }
  [[nodiscard]] QColor foreground() const { return m_foreground; }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

 protected:
  OrderBadge(Consumer& consumer, QColor background, QColor foreground,
             std::function<QString(const AppLocalizations&)> text, QWidget* parent);

  void paintEvent(QPaintEvent* event) override;

 private:
  [[nodiscard]] QFont textFont() const;
  [[nodiscard]] QMarginsF padding() const;

  QColor m_background;
  QColor m_foreground;
  QString m_text;
};

/// The badge of an order from a delivery platform.
class AggregatorBadge : public OrderBadge {
  Q_OBJECT

 public:
  /// None for the till's own orders.
  static AggregatorBadge* forOrder(ProviderContainer& container, core::OrderSource source,
                                   QWidget* parent = nullptr);

  AggregatorBadge(Consumer& consumer, core::OrderSource source, QWidget* parent);
};

/// The badge of an order's fiscal receipt.
class FiscalBadge : public OrderBadge {
  Q_OBJECT

 public:
  /// None for `unknown`.
  static FiscalBadge* forState(ProviderContainer& container, FiscalBadgeState state,
                               QWidget* parent = nullptr);

  FiscalBadge(Consumer& consumer, FiscalBadgeState state, QWidget* parent);
};

}  // namespace cashier
