#pragma once

// The rows of the phone cart's list and the view that makes their widgets
// only as they come into view.
#include <QAbstractButton>
#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "cashier/core/ui/list_model_adapter.h"
#include "cashier/features/pos/presentation/panels/cart_rows.h"
#include "ui_kit/icons.h"
#include "ui_kit/lazy_row_list_view.h"

namespace cashier {

class AppLocalizations;
struct PosSettings;

/// What a tile's and a combo header's controls may do, worked out from the
/// panel's inputs; part of the row, so a change remakes the row's widget.
struct CartRowControls {
  bool takeawayChip = false;
  bool note = false;
  bool weight = false;
  bool steps = false;
  bool quantityTap = false;
  bool remove = false;
  bool comboAdd = false;
  bool comboRemove = false;
  bool comboEdit = false;
  bool operator==(const CartRowControls&) const = default;
};

/// One row of the list: a cart row, or a panel placed under the selected
/// line (its line bar, its combo block's buttons).
struct CartListRow {
  std::string id;
  CartRow row;
  CartRowControls controls{};
  double takeawayServiceCharge = 0;
  bool selected = false;
  /// A row that holds a panel handed in by the terminal takes its height.
  int panelHeight = 0;
  bool operator==(const CartListRow&) const = default;
};

/// The calls a row's controls make, each with the line's full-list index or
/// the combo's instance id; read when tapped, so a rebuild never leaves a
/// row calling an old action.
struct CartRowCalls {
  std::function<void(size_t, int)> step;
  std::function<void(size_t)> editQuantity, editWeight, toggleTakeaway, remove, note, tap;
  std::function<void(const std::string&)> comboAdd, comboRemove, comboEdit;
};

/// A square control of the tile: without its action it is drawn faint and
/// does nothing.
class CartControlButton : public QAbstractButton {
  Q_OBJECT

 public:
  CartControlButton(ui_kit::Icon icon, QColor ground, QColor ink, bool phone, double scale,
                    std::function<void()> action, QWidget* parent = nullptr);
  [[nodiscard]] bool hasAction() const { return static_cast<bool>(m_action); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ui_kit::Icon m_icon;
  QColor m_ground;
  QColor m_ink;
  std::function<void()> m_action;
  int m_iconSize;
};

/// The list of the cart: a painted ground per row, the row's widget made
/// when the row first comes into view and measured then.
class CartRowsView : public ui_kit::LazyRowListView {
  Q_OBJECT

 public:
  using Model = ListModelAdapter<CartListRow>;
  using MakeRow = std::function<QWidget*(const CartListRow&)>;
  using Estimate = std::function<int(const CartListRow&)>;

  CartRowsView(MakeRow make, Estimate estimate, QWidget* parent = nullptr);

  [[nodiscard]] Model* rows() const { return m_model; }
  void apply(const std::vector<CartListRow>& rows,
             std::vector<std::pair<std::string, QWidget*>> panels);

 protected:
  [[nodiscard]] std::string rowKey(int row) const override;
  [[nodiscard]] QWidget* makeRow(int row, QWidget* parent) override;
  [[nodiscard]] int estimatedHeight(int row) const override;
  [[nodiscard]] std::optional<int> fixedHeight(int row) const override;
  [[nodiscard]] int measure(const QWidget& made, int width) const override;

 private:
  Model* m_model;
  MakeRow m_make;
  Estimate m_estimate;
};

/// Builds the widget of one cart row over the current settings.
[[nodiscard]] QWidget* makeCartRowWidget(const CartListRow& row, const AppLocalizations& l10n,
                                         const PosSettings& settings, double scale, bool phone,
                                         const CartRowCalls& calls);
/// The height that widget will take, worked out without making it.
[[nodiscard]] int estimateCartRowHeight(const CartListRow& row, const PosSettings& settings,
                                        double scale, bool phone);

}  // namespace cashier
