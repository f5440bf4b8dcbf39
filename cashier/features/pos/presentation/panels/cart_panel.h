#pragma once

#include <QString>
#include <QWidget>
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

namespace cashier {

/// Which part of a dine-in order the cart shows and new lines go to.
enum class CartTab { dineIn, takeaway };

/// The cart of the mobile order screen: the order's lines, who owns the
/// order, its note and its money down to the total. It keeps no state: the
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
    std::function<void(int64_t index, int64_t quantity)> onSetQuantity{};
    std::function<void(int64_t index)> onEditQuantity{};
    std::function<void(int64_t index)> onEditWeight{};
    std::function<void(int64_t index)> onRemoveLine{};
    std::function<void()> onClearCart{};
    std::function<void(int64_t index)> onLineNote{};
    std::function<void()> onSave{};
    /// Only for a dine-in order the user may edit.
    std::function<void(int64_t index)> onToggleTakeaway{};
    std::function<void()> onOrderNote{};
    std::function<void(const std::string& instanceId)> onAddComboCopy{};
    std::function<void(const std::string& instanceId)> onRemoveComboInstance{};
    std::function<void(const std::string& instanceId)> onEditComboInstance{};
    std::function<void()> onDiscount{};
  };

  explicit CartPanel(QWidget* parent = nullptr);

  void setInputs(Inputs inputs);
  [[nodiscard]] const Inputs& inputs() const { return m_inputs; }

 private:
  Inputs m_inputs;
  QLabel* m_owner;
  QWidget* m_tabs;
  QListWidget* m_lines;
  QLabel* m_note;
  QLabel* m_money;
};

}  // namespace cashier
