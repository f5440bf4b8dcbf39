#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "cashier/features/pos/presentation/panels/cart_rows.h"
#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"
#include "core/enums/order_enums.h"
#include "core/models/order_item.h"
#include "core/records/list.h"

class QLabel;
class QVBoxLayout;

namespace cashier {

class CartRowsView;
struct PosSettings;

/// The cart of the mobile order screen: the order's lines as tiles with
/// their own controls, its combo blocks, the takeaway part of a dine-in
/// order on a tab of its own, who owns the order, its note and its money
/// down to the total. It keeps no state: the terminal hands it new inputs on
/// every change of the order, and every index it hands back is the line's
/// place in the order's full list.
class CartPanel : public QWidget {
  Q_OBJECT

 public:
  struct Inputs {
    const AppLocalizations* l10n = nullptr;
    core::List<core::OrderItem> lines{};
    ReceiptFigures figures{};
    core::OrderType orderType = core::OrderType::dineIn;
    CartTab cartTab = CartTab::dineIn;
    std::function<void(CartTab)> onCartTab{};
    bool inFlight = false;
    bool dirty = false;
    bool readOnly = false;
    bool foreignWaiter = false;
    /// The order's waiter; no strip without one.
    std::optional<QString> ownerName{};
    QString note{};
    /// The index in the order's lines.
    std::optional<size_t> selectedLine{};
    /// None: the selected line was tapped again.
    std::function<void(std::optional<size_t>)> onLineTap{};
    /// The controls of the selected line, shown under it while that line is;
    /// the panel takes them over.
    std::function<QWidget*(size_t)> lineActions{};
    std::function<void()> onClearCart{};
    std::function<void()> onSave{};
    std::function<void()> onOrderNote{};
    std::function<void(const std::string& instanceId)> onAddComboCopy{};
    std::function<void(const std::string& instanceId)> onRemoveComboInstance{};
    std::function<void(const std::string& instanceId)> onEditComboInstance{};
    std::function<void()> onDiscount{};
    /// The line's own controls; a step is +1 or -1.
    std::function<void(size_t index, int step)> onUpdateQuantity{};
    std::function<void(size_t index)> onEditQuantity{};
    std::function<void(size_t index)> onEditWeight{};
    /// None: no takeaway chip on the tiles.
    std::function<void(size_t index)> onToggleTakeaway{};
    std::function<void(size_t index)> onRemoveItem{};
    std::function<void(size_t index)> onItemNote{};
  };

  explicit CartPanel(QWidget* parent = nullptr);

  void setInputs(Inputs inputs);
  [[nodiscard]] const Inputs& inputs() const { return m_inputs; }
  /// The list of rows, its widgets made as they come into view.
  [[nodiscard]] CartRowsView* lines() const { return m_lines; }
  /// The cart rows the list shows now, in order (panels under the selected
  /// line left out).
  [[nodiscard]] std::vector<CartRow> shownRows() const;

  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void buildHeader(const AppLocalizations& l10n);
  void buildStrips(const AppLocalizations& l10n);
  void buildRows();
  void buildTotals(const AppLocalizations& l10n);
  [[nodiscard]] std::optional<int> askedWidth() const;

  Inputs m_inputs;
  // The settings the rows are made with, read once per build.
  std::shared_ptr<const PosSettings> m_settings;
  double m_scale = 1;
  bool m_phone = true;
  QVBoxLayout* m_column;
  QWidget* m_header;
  QWidget* m_owner;
  QWidget* m_note;
  CartRowsView* m_lines;
  QWidget* m_empty;
  QWidget* m_money;
};

}  // namespace cashier
