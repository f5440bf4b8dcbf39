#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStyledItemDelegate>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/ui/list_model_adapter.h"
#include "cashier/features/pos/presentation/panels/kitchen_badges.h"
#include "cashier/features/pos/presentation/panels/receipt_metrics.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/kept_text.h"

namespace cashier {

class AppLocalizations;

enum class ReceiptRowKind { header, combo, comboControls, line, actions };

// One row of the line list: a group's header, a combo block's band, the
// block's buttons, one of the order's lines, or the selected line's actions.
struct ReceiptRow {
  std::string id;
  ReceiptRowKind kind = ReceiptRowKind::line;
  QString title{};
  QString amount{};
  QString key{};
  bool active = false;
  bool takeawayGroup = false;
  size_t group = 0;
  QString detail{};
  std::optional<std::string> kitchenStatus{};
  QString kitchenLabel{};
  QString modifiers{};
  QString note{};
  size_t index = 0;
  bool selected = false;
  bool inCombo = false;
  // The last row of a combo card, or of a guest's section.
  bool blockEnd = false;
  bool groupEnd = false;
  // Rows that hold a panel take its height.
  int widgetHeight = 0;

  bool operator==(const ReceiptRow&) const = default;
};

/// The receipt column's rows, changed row by row by id.
class ReceiptRowModel : public ListModelAdapter<ReceiptRow> {
 public:
  explicit ReceiptRowModel(QObject* parent);
};

// What every row is drawn with, read once per build and on a change of the
// settings or the theme.
struct ReceiptLook {
  double k = 1;
  ReceiptTypography type{};
  ui_kit::AppColorTokens tokens = ui_kit::AppColorTokens::light();
  const AppLocalizations* l10n = nullptr;
};

/// Paints the receipt's rows; controls that take more than a tap are panels
/// over them.
class ReceiptRowDelegate : public QStyledItemDelegate {
 public:
  ReceiptRowDelegate(ReceiptRowModel& model, const ReceiptLook& look, QObject* parent);

  void setWidth(int width) { m_width = width; }
  [[nodiscard]] int width() const { return m_width; }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  // Where the parts of one receipt line go inside its row.
  struct LineBoxes {
    QRect ground;
    QRect title;
    QRect detail;
    QRect total;
    QPoint badge;
    QRect modifiers;
    QRect noteIcon;
    QRect note;
    int height = 0;
  };

  struct RowShapes {
    ui_kit::KeptText header[2];
    ui_kit::KeptText title;
    ui_kit::KeptText amount;
    ui_kit::KeptText detail;
    ui_kit::KeptText icon;
    ui_kit::KeptCut cut;
  };

  [[nodiscard]] double k() const { return m_look.k; }
  [[nodiscard]] int px(double n) const { return qRound(n * m_look.k); }

  [[nodiscard]] int heightOf(const ReceiptRow& row, int width) const;
  [[nodiscard]] QFont titleFont() const;
  [[nodiscard]] QFont detailFont() const;
  [[nodiscard]] QFont totalFont() const;
  [[nodiscard]] QFont noteFont() const;
  [[nodiscard]] KitchenBadgePaint badgeOf(const ReceiptRow& row) const;
  [[nodiscard]] LineBoxes lineBoxes(const ReceiptRow& row, const QRect& box) const;
  void paintCard(QPainter& painter, const ReceiptRow& row, const QRect& box) const;
  void paintComboHeader(QPainter& painter, const ReceiptRow& row, const QRect& box,
                        RowShapes& shaped) const;
  void paintLine(QPainter& painter, const ReceiptRow& row, const QRect& box,
                 RowShapes& shaped) const;

  ReceiptRowModel& m_model;
  const ReceiptLook& m_look;
  int m_width = 0;
  mutable std::vector<RowShapes> m_shaped;
};

}  // namespace cashier
