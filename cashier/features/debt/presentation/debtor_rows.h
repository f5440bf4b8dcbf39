#pragma once

#include <string>
#include <vector>

#include <QRect>
#include <QString>
#include <QStyledItemDelegate>

#include "cashier/core/ui/list_model_adapter.h"
#include "core/models/debt.h"

namespace cashier {

/// When a debtor's debt falls due, as the row marks it.
enum class DebtorDue { none, overdue, ahead, today, settled };

// One debtor as the list draws it.
struct DebtorRow {
  std::string id;
  core::DebtorSummary summary;
  QString name;
  QString kind;
  QString detail;
  QString amount;
  DebtorDue due = DebtorDue::none;
  bool employee = false;
  bool open = true;
  bool repay = false;

  bool operator==(const DebtorRow& o) const {
    return id == o.id && name == o.name && kind == o.kind && detail == o.detail &&
           amount == o.amount && due == o.due && employee == o.employee && open == o.open &&
           repay == o.repay;
  }
};

/// The debtors shown, by id, with the summaries they were made from.
class DebtorRowModel : public ListModelAdapter<DebtorRow> {
 public:
  explicit DebtorRowModel(QObject* parent);

  std::vector<core::DebtorSummary> shown;
};

/// Where a row's parts lie in its card.
struct DebtorRowGeometry {
  QRect badge;
  QRect name;
  QRect subtitle;
  QRect amount;
  QRect repay;
};

/// The parts of a row drawn in `box`, with the repay button when `repay`.
DebtorRowGeometry debtorRowGeometry(const QWidget* context, const QRect& box, bool repay);

/// Draws a debtor's card: the badge, the name, the due line, the amount and
/// the repay button.
class DebtorRowDelegate : public QStyledItemDelegate {
 public:
  DebtorRowDelegate(DebtorRowModel& model, QWidget* context, QString accept);

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  DebtorRowModel& m_model;
  QWidget* m_context;
  QString m_accept;
};

}  // namespace cashier
