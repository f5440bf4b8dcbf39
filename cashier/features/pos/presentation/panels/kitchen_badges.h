#pragma once

#include <QColor>
#include <QSize>
#include <QString>
#include <QWidget>
#include <optional>
#include <string_view>

#include "cashier/features/floor_plan/domain/order_kitchen_progress.h"
#include "core/enums/order_enums.h"
#include "ui_kit/icons.h"

class QPainter;

namespace cashier {

class AppLocalizations;

/// The look of a kitchen status on a badge or a chip.
struct KitchenStatusStyle {
  QColor background;
  QColor foreground;
  QColor accent;
  ui_kit::Icon icon;

  static const KitchenStatusStyle ready;
  static const KitchenStatusStyle cooking;
  /// Pending, and anything the kitchen may send that is none of the three.
  static const KitchenStatusStyle pending;

  bool operator==(const KitchenStatusStyle&) const = default;
};

/// "Ready", "Cooking" or "Pending" for a status as the kitchen sends it.
[[nodiscard]] QString kitchenStatusLabel(const AppLocalizations& l10n,
                                         std::optional<std::string_view> status);
[[nodiscard]] const KitchenStatusStyle& kitchenStatusStyle(std::optional<std::string_view> status);

/// A kitchen status badge drawn where it is wanted, so that a list's
/// delegate and the badge widget look the same. `scale` multiplies every size.
struct KitchenBadgePaint {
  QString label;
  KitchenStatusStyle style;
  double scale = 1;

  [[nodiscard]] QSize size() const;
  void paint(QPainter& painter, QPoint topLeft) const;
};

/// The kitchen status of one line sent to the kitchen.
class KitchenStatusBadge : public QWidget {
  Q_OBJECT

 public:
  KitchenStatusBadge(const AppLocalizations& l10n, std::optional<std::string_view> status,
                     QWidget* parent = nullptr);

  [[nodiscard]] QString text() const { return m_label; }
  [[nodiscard]] const KitchenStatusStyle& style() const { return m_style; }
  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  [[nodiscard]] KitchenBadgePaint look() const;

  QString m_label;
  KitchenStatusStyle m_style;
};

/// The chip's text for an order's kitchen progress; empty while nothing was
/// fired.
[[nodiscard]] QString kitchenProgressText(const AppLocalizations& l10n,
                                          const OrderKitchenProgress& progress,
                                          bool countWhenAllReady);

/// The fill and the ink of the progress chip; the style's colours swap when
/// everything is ready.
struct KitchenProgressColors {
  QColor ground;
  QColor ink;
};
[[nodiscard]] KitchenProgressColors kitchenProgressColors(const OrderKitchenProgress& progress);

/// The kitchen's progress on a whole order. Nothing fired: no chip at all,
/// hidden and of size 0. All ready: the style's colours swap.
class KitchenProgressChip : public QWidget {
  Q_OBJECT

 public:
  KitchenProgressChip(const AppLocalizations& l10n, const OrderKitchenProgress& progress,
                      bool countWhenAllReady = false, QWidget* parent = nullptr);

  [[nodiscard]] QString text() const { return m_text; }
  [[nodiscard]] bool inverted() const { return m_inverted; }
  /// The fill and the ink as drawn.
  [[nodiscard]] QColor ground() const;
  [[nodiscard]] QColor ink() const;
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  [[nodiscard]] QFont textFont() const;

  QString m_text;
  KitchenStatusStyle m_style;
  bool m_inverted = false;
};

/// How far an order has travelled to the cloud.
class OrderSyncBadge : public QWidget {
  Q_OBJECT

 public:
  OrderSyncBadge(const AppLocalizations& l10n, core::OrderSyncState state,
                 QWidget* parent = nullptr);

  [[nodiscard]] QString text() const { return m_label; }
  [[nodiscard]] QColor ink() const { return m_ink; }
  [[nodiscard]] QColor ground() const { return m_ground; }
  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  [[nodiscard]] QFont textFont() const;

  QString m_label;
  ui_kit::Icon m_icon;
  QColor m_ink;
  QColor m_ground;
};

}  // namespace cashier
