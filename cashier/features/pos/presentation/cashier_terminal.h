#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcorotask.h>

#include "cashier/core/widgets/cashier_header.h"
#include "cashier/features/pos/domain/status_outcomes.h"
#include "cashier/features/pos/presentation/controllers/terminal_notices.h"
#include "cashier/features/pos/presentation/controllers/terminal_order_facts.h"
#include "cashier/features/pos/presentation/controllers/terminal_order_watch.h"
#include "cashier/features/pos/presentation/controllers/terminal_save_controller.h"
#include "core/enums/order_enums.h"
#include "core/models/reservation.h"
#include "core/models/shift.h"
#include "core/models/user.h"
#include "ui_kit/icons.h"

class QHBoxLayout;
class QVBoxLayout;

namespace core {
struct Combo;
struct ComboSlotOption;
struct DeliveryTerms;
struct Order;
struct OrderItem;
struct Product;
struct RestaurantTable;
struct Room;
struct WsMessage;
}  // namespace core

namespace cashier {

class AppLocalizations;
class BranchSettings;
class TerminalOverflowMenu;
struct TerminalOverflowMenuOptions;
class Consumer;
class ProviderContainer;
struct ComboPart;
struct PosSettings;
class TerminalAddFlow;
class TerminalComboController;
class TerminalExitController;
class TerminalBillController;
class TerminalPrecheckController;
class TerminalPaymentController;
class TerminalOrderActionsController;
class TerminalLineController;
class TerminalHeaderTools;
class TerminalLineBar;
class TerminalLayout;
class TerminalDialogHost;
class TerminalScanner;
class CartPanel;
class OrderScreenMobile;
class TerminalMenuArea;
class TerminalReceiptColumn;
struct CurrentOrderState;
struct FiscalReceiptResult;
struct LocalizedText;
struct ProductFiscalEntry;
struct ReceiptFigures;
struct ReceiptNames;
struct SplitPerson;
enum class CartTab;
enum class TerminalFooterPhase;
// The print service's name for it, repeated so that users of the screen skip that header.
using ProductFiscalLookup = std::map<std::string, ProductFiscalEntry>;

/// The till's main screen, on which one order is built, saved, billed and
/// paid. The order is the order engine's current order, which outlives the
/// screen; the screen makes no server calls of its own. A window narrower
/// than 1024 shows the mobile layout, a wider one the header, the menu area
/// and the receipt column. Made with `makeConsumerWidget<CashierTerminal>`.
class CashierTerminal : public QWidget {
  Q_OBJECT

 public:
  /// Fixed for the life of the screen.
  struct Inputs {
    /// The type of a new order; an existing order's own type wins.
    core::OrderType orderType = core::OrderType::dineIn;
    core::User user{};
    std::optional<core::Shift> currentShift{};
    std::optional<std::string> tableId{};
    std::optional<int64_t> tableNumber{};
    std::optional<int64_t> guests{};
    std::optional<core::Reservation> reservation{};
    std::function<void()> onBack{};
    /// Absent for a waiter who may not pick the order type.
    std::function<void()> onChangeOrderType{};
    std::function<void()> onCloseShift{};
    std::function<void()> onSwitchUser{};
  };

  CashierTerminal(Consumer& consumer, Inputs inputs, QWidget* parent = nullptr);
  ~CashierTerminal() override;

  [[nodiscard]] const Inputs& inputs() const { return m_inputs; }

  /// The parts the screen is made of, each owning one concern of it.
  struct Parts {
    /// What the screen reads off the order, its place and the branch.
    const TerminalOrderFacts& facts;
    /// How the screen tells the cashier what happened.
    TerminalNotices& notices;
    /// The saves, and the signature of the cart as last saved.
    TerminalSaveController& saves;
    /// What the screen does when its order moves under it.
    TerminalOrderWatch& orderWatch;
    /// Adding a product and the scanner reading codes into it.
    TerminalAddFlow& addFlow;
    TerminalScanner& scanner;
    TerminalComboController& combos;
    TerminalExitController& exits;
    TerminalBillController& bills;
    TerminalPrecheckController& prechecks;
    TerminalPaymentController& payments;
    TerminalOrderActionsController& orderActions;
    TerminalLineController& lines;
    TerminalHeaderTools& headerTools;
    /// The selected line and the bar under it.
    TerminalLineBar& lineBar;
    /// The frames, and what the cart shows of the order.
    TerminalLayout& layout;
  };
  [[nodiscard]] Parts parts();

  // What the screen shows now, for the app's and the benches' drives.
  [[nodiscard]] TerminalReceiptColumn* receiptColumn() const;
  [[nodiscard]] TerminalMenuArea* menuArea() const;

  // --- The road of a bill, for the benches that drive the screen ---
  /// Saves and sends the bill on screen (`parts().saves`).
  QCoro::Task<> _saveAndSendToKitchen();
  /// Prints the pre-check of the bill on screen (`parts().prechecks`).
  QCoro::Task<> _printPreReceipt();
  /// Opens the payment of the bill on screen (`parts().payments`).
  void _showPaymentDialog();

 protected:
  bool event(QEvent* event) override;

 private:
  Consumer& m_consumer;
  Inputs m_inputs;
  TerminalOrderFacts m_facts;
  TerminalNotices m_notices;
  TerminalSaveController m_save;
  TerminalOrderWatch m_orderWatch;

  QVBoxLayout* m_root;

  // The menu side (the menu area, adding a product, the scanner) and the
  // controllers of the screen's flows.
  void _startMenuSide();
  std::unique_ptr<TerminalDialogHost> m_dialogHost;
  std::unique_ptr<TerminalAddFlow> m_addFlow;
  std::unique_ptr<TerminalComboController> m_combos;
  std::unique_ptr<TerminalExitController> m_exit;
  std::unique_ptr<TerminalBillController> m_bills;
  std::unique_ptr<TerminalPrecheckController> m_precheck;
  std::unique_ptr<TerminalPaymentController> m_payment;
  std::unique_ptr<TerminalOrderActionsController> m_orderActions;
  std::unique_ptr<TerminalLineController> m_lines;
  std::unique_ptr<TerminalHeaderTools> m_headerTools;
  std::unique_ptr<TerminalLineBar> m_lineBar;
  std::unique_ptr<TerminalLayout> m_layout;
  // Last, so that it stops reading keys before the flow goes.
  std::unique_ptr<TerminalScanner> m_scanner;
};

}  // namespace cashier
