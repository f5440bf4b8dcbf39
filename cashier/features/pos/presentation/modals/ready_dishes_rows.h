#pragma once

// The records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/user.h"

#include <span>
#include <vector>

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QWidget>

#include "cashier/features/pos/presentation/modals/ready_dishes_modal.h"

class QAbstractItemView;
class QTableView;

namespace cashier {

class AppLocalizations;

// The ready dishes dialog's list: its rows, as a table of six columns on a
// desktop or as two-line cards on a phone.

inline constexpr int kReadyColumnCount = 6;

/// What a row of the dialog shows of `dish`.
[[nodiscard]] ReadyDishRow readyDishRowOf(const ReadyDish& dish, const AppLocalizations& l10n,
                                          std::span<const core::User> staff);
/// The text of `row` in table column `column` (0 the waiter … 5 the status).
[[nodiscard]] QString readyColumnText(const ReadyDishRow& row, int column);
[[nodiscard]] QFont readySized(const QFont& base, double pixels, QFont::Weight weight);
/// A white list without a frame, a selection or a sideways bar.
void plainReadyView(QAbstractItemView* view);

class ReadyDishRowsModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  void setRows(std::vector<ReadyDishRow> rows, bool cards);
  [[nodiscard]] const std::vector<ReadyDishRow>& rows() const { return m_rows; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::vector<ReadyDishRow> m_rows;
  bool m_cards = false;
};

class ReadyDishRowDelegate : public QStyledItemDelegate {
 public:
  ReadyDishRowDelegate(ReadyDishRowsModel& model, QWidget* context, bool cards);

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

  /// A card's second line: waiter, kind, table and order.
  [[nodiscard]] static QString metaOf(const ReadyDishRow& row);

 private:
  ReadyDishRowsModel& m_model;
  QWidget* m_context;
  bool m_cards;
};

/// The white table: a header row of the six titles over the scrolling rows.
class ReadyTable : public QWidget {
 public:
  ReadyTable(QTableView* rows, QWidget* parent, const QWidget* context);
  QStringList titles;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QTableView* m_rows;
};

}  // namespace cashier
