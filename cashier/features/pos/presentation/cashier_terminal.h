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
  /// What the screen reads off the order, its place and the branch.
  [[nodiscard]] const TerminalOrderFacts& facts() const { return m_facts; }
  /// How the screen tells the cashier what happened.
  [[nodiscard]] TerminalNotices& notices() { return m_notices; }
  /// The saves, and the signature of the cart as last saved.
  [[nodiscard]] TerminalSaveController& saves() { return m_save; }

  // What the screen shows now, for the flows and the tests.
  [[nodiscard]] bool showsMobileLayout() const;
  [[nodiscard]] TerminalReceiptColumn* receiptColumn() const;
  [[nodiscard]] TerminalMenuArea* menuArea() const;
  [[nodiscard]] OrderScreenMobile* mobileScreen() const;
  [[nodiscard]] CartPanel* cartPanel() const;
  [[nodiscard]] CashierHeader* header() const { return m_header; }
  /// How often the frame, the menu area and the receipt column were built.
  [[nodiscard]] int frameBuilds() const { return m_frameBuilds; }
  [[nodiscard]] int menuBuilds() const { return m_menuBuilds; }
  [[nodiscard]] int columnBuilds() const { return m_columnBuilds; }

  [[nodiscard]] std::optional<int64_t> activeGuest() const { return m_activeGuest; }
  [[nodiscard]] CartTab cartTab() const { return m_cartTab; }
  [[nodiscard]] const std::optional<std::string>& selectedLineId() const {
    return m_selectedLineId;
  }
  [[nodiscard]] const std::optional<QString>& pendingOrderNote() const {
    return m_pendingOrderNote;
  }
  void setPendingOrderNote(std::optional<QString> note);

  // --- The receipt column ---
  /// `cartWidth`, or on a desktop at its default the window's share; 0 or
  /// less (or no number) means no fixed width.
  [[nodiscard]] static double _receiptColumnWidthFor(const QWidget* context,
                                                     const PosSettings& settings);

  // --- The bar under the selected line; what it does is `lines()`' ---
  [[nodiscard]] QWidget* _buildLineActions(std::optional<int64_t> guestCount, size_t index,
                                           bool readOnly, const core::List<core::OrderItem>& lines,
                                           const CurrentOrderState& state);

  // --- The selected line, its bar in either layout ---
  /// The order's guest count, else the screen's.
  [[nodiscard]] std::optional<int64_t> _guestCountOf(const CurrentOrderState& state) const;
  /// Builds the bar of a line of `state` with `_buildLineActions`.
  [[nodiscard]] std::function<QWidget*(size_t)> _lineActionsFor(const CurrentOrderState& state,
                                                                bool readOnly);
  [[nodiscard]] std::optional<size_t> _selectedLineIndex(
      const core::List<core::OrderItem>& lines) const;
  /// None clears the selection; the layout shown follows.
  void _selectLine(std::optional<size_t> index);

  void _onRemoteOrderClosure(const core::WsMessage& message);
  void _onLockTaken(const core::WsMessage& message);

  // --- The header ---
  /// Each pinnable action id with its action, or none while unavailable.
  [[nodiscard]] std::vector<std::pair<QString, std::function<void()>>> _pinnableActionGates(
      bool readOnly, const core::List<core::OrderItem>& lines);
  [[nodiscard]] std::vector<HeaderTool> _pinnedHeaderTools(
      bool showBack, bool showHome, bool readOnly, const core::List<core::OrderItem>& lines);
  [[nodiscard]] TerminalOverflowMenu* _buildOverflowMenu(const CurrentOrderState& state,
                                                         bool readOnly,
                                                         const core::List<core::OrderItem>& lines,
                                                         std::optional<QColor> iconColor,
                                                         bool compact);
  [[nodiscard]] TerminalOverflowMenuOptions _overflowMenuOptions(
      const CurrentOrderState& state, bool readOnly, const core::List<core::OrderItem>& lines,
      std::optional<QColor> iconColor, bool compact);
  [[nodiscard]] std::vector<HeaderBill> _headerBills(const CurrentOrderState& state);
  [[nodiscard]] std::optional<QString> _tableElapsedLabel() const;
  [[nodiscard]] CashierHeader::Options _buildDesktopHeader();
  /// The desktop header's options without its menu button, whose options
  /// land in `menu`.
  [[nodiscard]] CashierHeader::Options _desktopHeaderOptions(TerminalOverflowMenuOptions& menu);
  /// The mobile bar, with `mobileTrailing` at its right end.
  [[nodiscard]] QWidget* _buildHeader(QWidget* mobileTrailing);

  // --- The road of a bill, for the benches that drive the screen ---
  /// Saves and sends the bill on screen (`saves()`).
  QCoro::Task<> _saveAndSendToKitchen();
  /// Prints the pre-check of the bill on screen (`prechecks()`).
  QCoro::Task<> _printPreReceipt();
  /// Opens the payment of the bill on screen (`payments()`).
  void _showPaymentDialog();

 protected:
  bool event(QEvent* event) override;

 private:
  void _onOrderChanged(const std::optional<CurrentOrderState>& previous,
                       const CurrentOrderState& next, bool first);
  void _buildContent();
  void _buildDesktopLayout();
  void _buildMobileLayout();
  void _refreshMobile();
  void _buildReceiptColumn(const CurrentOrderState& state);
  [[nodiscard]] QWidget* _buildReceiptHeaderSlot(bool readOnly,
                                                 const std::optional<QString>& waiterName);
  void _refreshHeader();
  void _toggleLineTakeaway(int64_t index);
  void _applyColumnWidth();

  Consumer& m_consumer;
  Inputs m_inputs;
  TerminalOrderFacts m_facts;
  TerminalNotices m_notices;
  TerminalSaveController m_save;

  std::optional<std::string> m_selectedCategoryId;
  bool m_showAllProducts = false;
  CartTab m_cartTab;  // dineIn, set by the constructor: this header only declares the enum
  std::optional<int64_t> m_activeGuest;
  std::optional<std::string> m_selectedLineId;
  QString m_searchQuery;
  std::optional<QString> m_pendingOrderNote;
  int m_mobilePage = 0;
  bool m_heardOrder = false;

  QVBoxLayout* m_root;
  QPointer<QWidget> m_content;
  QPointer<CashierHeader> m_header;
  // The header's refresh: what it was last handed, to skip an equal rebuild.
  QString m_headerLook;
  core::List<core::Order> m_headerBills;
  // The header's "More actions", kept while the header holds it.
  QPointer<TerminalOverflowMenu> m_headerMenu;
  QPointer<TerminalMenuArea> m_menuArea;
  QPointer<QWidget> m_columnBox;
  QPointer<TerminalReceiptColumn> m_column;
  QPointer<OrderScreenMobile> m_mobile;
  QPointer<CartPanel> m_cart;
  std::optional<bool> m_builtMobile;
  int m_frameBuilds = 0;
  int m_menuBuilds = 0;
  int m_columnBuilds = 0;

  // The menu side (the menu area, adding a product, the scanner) and the
  // controllers of the screen's flows.
 public:
  [[nodiscard]] TerminalAddFlow& addFlow() const { return *m_addFlow; }
  [[nodiscard]] TerminalScanner& scanner() const { return *m_scanner; }
  [[nodiscard]] TerminalComboController& combos() const { return *m_combos; }
  [[nodiscard]] TerminalExitController& exits() const { return *m_exit; }
  [[nodiscard]] TerminalBillController& bills() const { return *m_bills; }
  [[nodiscard]] TerminalPrecheckController& prechecks() const { return *m_precheck; }
  [[nodiscard]] TerminalPaymentController& payments() const { return *m_payment; }
  [[nodiscard]] TerminalOrderActionsController& orderActions() const { return *m_orderActions; }
  [[nodiscard]] TerminalLineController& lines() const { return *m_lines; }

 private:
  void _startMenuSide();
  /// The header's camera action.
  void _scanWithCamera();
  [[nodiscard]] TerminalMenuArea* _buildMenuSide(bool mobile);
  std::unique_ptr<TerminalDialogHost> m_dialogHost;
  std::unique_ptr<TerminalAddFlow> m_addFlow;
  std::unique_ptr<TerminalComboController> m_combos;
  std::unique_ptr<TerminalExitController> m_exit;
  std::unique_ptr<TerminalBillController> m_bills;
  std::unique_ptr<TerminalPrecheckController> m_precheck;
  std::unique_ptr<TerminalPaymentController> m_payment;
  std::unique_ptr<TerminalOrderActionsController> m_orderActions;
  std::unique_ptr<TerminalLineController> m_lines;
  // Last, so that it stops reading keys before the flow goes.
  std::unique_ptr<TerminalScanner> m_scanner;
};

}  // namespace cashier
