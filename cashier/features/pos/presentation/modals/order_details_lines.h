#pragma once

// The records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/order_item.h"
#include "core/models/order_return.h"
#include "core/utils/refund_proration.h"

#include <optional>
#include <vector>

#include <QSize>
#include <QString>
#include <QWidget>

#include "cashier/features/pos/presentation/modals/order_details_rules.h"
#include "core/records/list.h"
#include "ui_kit/app_color_tokens.h"

class QPainter;

namespace cashier {

class AppLocalizations;

/// One line of an order with what came back of it, as the lines view paints
/// it: its quantity, name, chips, modifiers and note, and its total, struck
/// through once all of it came back.
class OrderDetailsLineLook {
 public:
  OrderDetailsLineLook(const AppLocalizations& l10n, core::OrderItem line,
                       std::optional<core::ItemReturnState> state, qreal scale);

  [[nodiscard]] int heightFor(int width) const;
  void paint(QPainter& p, const QRect& at, const ui_kit::AppColorTokens& colors) const;

  /// The refund chip's text; none when nothing came back.
  [[nodiscard]] const std::optional<QString>& refundChip() const { return m_refundChip; }
  /// Whether the total is struck through.
  [[nodiscard]] bool struckThrough() const { return m_fully; }
  [[nodiscard]] const core::OrderItem& line() const { return m_line; }

 private:
  struct Geometry;
  [[nodiscard]] Geometry geometryFor(int width) const;

  core::OrderItem m_line;
  qreal m_scale;
  QString m_name;
  QString m_total;
  QString m_takeawayChip;
  std::optional<QString> m_refundChip;
  QString m_modifiers;
  QString m_note;
  bool m_fully = false;
  int m_nameWidth = 0;
  int m_totalWidth = 0;
  QSize m_takeawaySize;
  QSize m_refundSize;
};

/// The lines of an order grouped into combo blocks (a header with the copies,
/// the name and the block's total, then the lines of one copy, indented),
/// each line marked with what the returns took back of it. One widget paints
/// them all, only what is in view, so an order of hundreds of lines opens
/// fast. Tests find a line through `lineLook`.
class OrderDetailsLinesView : public QWidget {
 public:
  OrderDetailsLinesView(const AppLocalizations& l10n, QWidget* context,
                        const core::List<core::OrderItem>& lines,
                        const std::vector<core::OrderReturn>& returns, QWidget* parent = nullptr);
  ~OrderDetailsLinesView() override;

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

  /// The look of the shown line `id`, if it is shown.
  [[nodiscard]] const OrderDetailsLineLook* lineLook(const std::string& id) const;
  /// The combo headers' titles: "2× Lunch", or the name alone for one copy.
  [[nodiscard]] QStringList comboTitles() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Entry;
  void measure(int width) const;
  void paintHeader(QPainter& p, const Entry& entry, const QRect& at) const;

  qreal m_scale;
  ui_kit::AppColorTokens m_colors;
  std::vector<Entry> m_entries;
  mutable int m_measuredWidth = -1;
  mutable std::vector<int> m_heights;
  mutable int m_height = 0;
};

/// The lines view of `lines` with the return states of `returns` (none while
/// they are not loaded).
[[nodiscard]] QWidget* buildOrderDetailsLines(const AppLocalizations& l10n, QWidget* context,
                                              const core::List<core::OrderItem>& lines,
                                              const std::vector<core::OrderReturn>& returns,
                                              QWidget* parent = nullptr);

/// The facts of a past order as chips that flow onto further lines. Each
/// chip's text label is keyed "order-details-meta-<number|created|place|waiter|guests>".
[[nodiscard]] QWidget* buildOrderMetaStrip(const HistoricalOrderMeta& meta, QWidget* context,
                                           QWidget* parent = nullptr);

}  // namespace cashier
