#pragma once

// The records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/order_item.h"
#include "core/models/order_return.h"
#include "core/utils/refund_proration.h"

#include <optional>
#include <vector>

#include <QString>
#include <QWidget>

#include "cashier/features/pos/presentation/modals/order_details_rules.h"
#include "core/records/list.h"
#include "ui_kit/app_color_tokens.h"

namespace cashier {

class AppLocalizations;

/// One line of an order with what came back of it, painted as one widget
/// (the dialog may hold hundreds): its quantity, name, chips, modifiers and
/// note, and its total, struck through once all of it came back.
class OrderDetailsLineRow : public QWidget {
 public:
  OrderDetailsLineRow(const AppLocalizations& l10n, core::OrderItem line,
                      std::optional<core::ItemReturnState> state, qreal scale,
                      ui_kit::AppColorTokens colors, QWidget* parent = nullptr);

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

  /// The refund chip's text; none when nothing came back.
  [[nodiscard]] std::optional<QString> refundChip() const { return m_refundChip; }
  /// Whether the total is struck through.
  [[nodiscard]] bool struckThrough() const { return m_fully; }
  [[nodiscard]] const core::OrderItem& line() const { return m_line; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Geometry;
  [[nodiscard]] Geometry geometryFor(int width) const;

  core::OrderItem m_line;
  qreal m_scale;
  ui_kit::AppColorTokens m_colors;
  QString m_total;
  QString m_takeawayChip;
  std::optional<QString> m_refundChip;
  QString m_modifiers;
  QString m_note;
  bool m_fully = false;
};

/// The header of a combo block: its copies and name, and its total.
class OrderDetailsComboHeader : public QWidget {
 public:
  OrderDetailsComboHeader(QString name, double total, size_t copies, qreal scale,
                          ui_kit::AppColorTokens colors, QWidget* parent = nullptr);

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;
  /// "2× Lunch", or the name alone for one copy.
  [[nodiscard]] const QString& title() const { return m_title; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_title;
  QString m_total;
  qreal m_scale;
  ui_kit::AppColorTokens m_colors;
};

/// The lines of an order grouped into combo blocks, each line marked with
/// what the returns took back of it (none while they are not loaded).
/// Rows are keyed "order-details-line-<id>", headers "order-details-combo".
[[nodiscard]] QWidget* buildOrderDetailsLines(const AppLocalizations& l10n, QWidget* context,
                                              const core::List<core::OrderItem>& lines,
                                              const std::vector<core::OrderReturn>& returns,
                                              QWidget* parent = nullptr);

/// The facts of a past order as chips that flow onto further lines. Each
/// chip's text label is keyed "order-details-meta-<number|created|place|waiter|guests>".
[[nodiscard]] QWidget* buildOrderMetaStrip(const HistoricalOrderMeta& meta, QWidget* context,
                                           QWidget* parent = nullptr);

}  // namespace cashier
