#pragma once

// First: the records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/user.h"

#include <functional>
#include <vector>

#include <QAbstractButton>
#include <QColor>
#include <QWidget>

#include "cashier/features/orders_overview/domain/orders_view_types.h"
#include "core/enums/order_enums.h"
#include "ui_kit/icons.h"

namespace cashier {

class AppLocalizations;

/// A rounded chip that shows whether it is the chosen one of its row; a tap
/// runs its action also when it is chosen already.
class ChoiceChip : public QAbstractButton {
  Q_OBJECT

 public:
  ChoiceChip(const QString& label, bool selected, QWidget* parent = nullptr);

  [[nodiscard]] bool selected() const { return m_selected; }
  void setSelected(bool selected);
  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool m_selected = false;
};

/// The chips "All", "Takeaway" and "Delivery" of the phone's takeaway list.
/// Keys: "takeaway-chips", "takeaway-chip-<both|takeaway|delivery>".
class TakeawayChips : public QWidget {
  Q_OBJECT

 public:
  TakeawayChips(const AppLocalizations& l10n, TakeawayChip selected,
                std::function<void(TakeawayChip)> onChanged, QWidget* parent = nullptr);
};

/// One wide coloured button that starts a new order. Its key is
/// "takeaway-create-" and its kind.
class CreateOrderButton : public QAbstractButton {
  Q_OBJECT

 public:
  CreateOrderButton(const QString& kind, ui_kit::Icon icon, const QString& label, QColor color,
                    QWidget* parent = nullptr);

  [[nodiscard]] QColor color() const { return m_color; }
  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ui_kit::Icon m_icon;
  QColor m_color;
};

/// The buttons that start a takeaway or a delivery order, as far as the user
/// may take them: every type for staff who are not `restricted`, for a waiter
/// what the waiter's rights allow. Nothing without `onOrderType` or without
/// a button. Key: "takeaway-header".
class TakeawayHeader : public QWidget {
  Q_OBJECT

 public:
  TakeawayHeader(const AppLocalizations& l10n, const core::User& user, bool restricted,
                 std::function<void(core::OrderType)> onOrderType, QWidget* parent = nullptr);

  /// The buttons shown, by kind.
  [[nodiscard]] std::vector<CreateOrderButton*> buttons() const { return m_buttons; }

 private:
  std::vector<CreateOrderButton*> m_buttons;
};

}  // namespace cashier
