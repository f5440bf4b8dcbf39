#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"
#include "core/enums/order_enums.h"
#include "core/models/order_item.h"
#include "core/records/list.h"

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace cashier {

/// Which part of a dine-in order the cart shows and new lines go to.
enum class CartTab { dineIn, takeaway };

/// The cart of the mobile order screen: the order's lines, the controls of
/// the one tapped, who owns the order, its note and its money down to the
/// total. It keeps no state: the
/// terminal hands it new inputs on every change of the order.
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
    std::optional<QString> ownerName{};
    QString note{};
    /// The index in the order's lines.
    std::optional<size_t> selectedLine{};
    /// None: the selected line was tapped again.
    std::function<void(std::optional<size_t>)> onLineTap{};
    /// The controls of the selected line, shown under the lines while that
    /// line is; the panel takes them over.
    std::function<QWidget*(size_t)> lineActions{};
    std::function<void()> onClearCart{};
    std::function<void()> onSave{};
    std::function<void()> onOrderNote{};
    std::function<void(const std::string& instanceId)> onAddComboCopy{};
    std::function<void(const std::string& instanceId)> onRemoveComboInstance{};
    std::function<void(const std::string& instanceId)> onEditComboInstance{};
    std::function<void()> onDiscount{};
  };

  explicit CartPanel(QWidget* parent = nullptr);

  void setInputs(Inputs inputs);
  [[nodiscard]] const Inputs& inputs() const { return m_inputs; }
  /// One row per shown line, its index in the order's lines as its user data.
  [[nodiscard]] QListWidget* lines() const { return m_lines; }

 private:
  void onRowClicked(QListWidgetItem* item);

  Inputs m_inputs;
  QLabel* m_owner;
  QWidget* m_tabs;
  QListWidget* m_lines;
  QPointer<QWidget> m_lineActions;
  // The copy, change and remove of the selected line's combo instance.
  QPointer<QWidget> m_comboActions;
  QLabel* m_note;
  QLabel* m_money;
};

}  // namespace cashier
