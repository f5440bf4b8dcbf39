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

  [[nodiscard]] const std::optional<std::string>& cleanSignature() const {
    return m_cleanSignature;
  }
  [[nodiscard]] std::optional<int64_t> activeGuest() const { return m_activeGuest; }
  [[nodiscard]] CartTab cartTab() const { return m_cartTab; }
  [[nodiscard]] const std::optional<std::string>& selectedLineId() const {
    return m_selectedLineId;
  }
  [[nodiscard]] const std::optional<QString>& pendingOrderNote() const {
    return m_pendingOrderNote;
  }
  void setPendingOrderNote(std::optional<QString> note);

  // --- The money of the order being edited, from its lines as they stand ---
  [[nodiscard]] double _subtotalOf(const CurrentOrderState& state) const;
  [[nodiscard]] double _takeawaySubtotalOf(const CurrentOrderState& state) const;
  [[nodiscard]] double _dineInSubtotalOf(const CurrentOrderState& state) const;
  [[nodiscard]] double _serviceChargeOf(const CurrentOrderState& state) const;
  [[nodiscard]] double _takeawayServiceChargeOf(const CurrentOrderState& state) const;
  [[nodiscard]] double _servicePercentOf(const CurrentOrderState& state) const;
  [[nodiscard]] double _branchServicePercentOf(const CurrentOrderState& state) const;
  [[nodiscard]] double _roomServicePercentOf(const CurrentOrderState& state) const;
  [[nodiscard]] double _totalOf(const CurrentOrderState& state) const;
  [[nodiscard]] core::DeliveryTerms _deliveryTerms() const;
  [[nodiscard]] double _deliveryFeeOf(const CurrentOrderState& state) const;
  [[nodiscard]] bool _deliveryIsFreeOf(const CurrentOrderState& state) const;
  [[nodiscard]] std::optional<QString> _deliveryMinWarningOf(const CurrentOrderState& state) const;
  /// Money as the lines and the desktop write it, grouped, with the currency code.
  [[nodiscard]] static QString _formatCurrency(double amount);

  // --- Whose order it is, and where ---
  [[nodiscard]] static core::List<core::OrderItem> _cartItems(const CurrentOrderState& state);
  [[nodiscard]] core::OrderType _orderTypeOf(const CurrentOrderState& state) const;
  [[nodiscard]] bool _splitsTakeaway(const CurrentOrderState& state) const;
  [[nodiscard]] std::optional<std::string> _effectiveTableId() const;
  [[nodiscard]] std::optional<core::RestaurantTable> _currentTable() const;
  [[nodiscard]] std::optional<core::Room> _currentRoom() const;
  [[nodiscard]] std::optional<core::Room> _roomOfTable(const std::optional<std::string>& id) const;
  [[nodiscard]] std::optional<int64_t> _effectiveTableNumber() const;
  [[nodiscard]] std::optional<core::User> _orderOwner(
      const std::optional<std::string>& waiterId) const;
  [[nodiscard]] bool _isReadOnlyFor(const std::optional<std::string>& waiterId) const;
  [[nodiscard]] bool _isForeignWaiterFor(const std::optional<std::string>& waiterId) const;
  [[nodiscard]] std::optional<QString> _waiterNameFor(
      const std::optional<std::string>& waiterId) const;
  [[nodiscard]] QString _ownerRoleCaption(const std::optional<std::string>& waiterId,
                                          const AppLocalizations& l10n) const;
  [[nodiscard]] QString _locationLabel() const;
  [[nodiscard]] std::optional<QString> _effectiveTableLabel() const;
  [[nodiscard]] std::optional<QString> _tableLabel() const;
  [[nodiscard]] QString _placeBreadcrumb() const;
  [[nodiscard]] static std::optional<QString> _openedAtLabel(const core::Order* order);

  // --- The footer ---
  [[nodiscard]] TerminalFooterPhase _footerPhase(const CurrentOrderState& state) const;
  [[nodiscard]] bool _isDirty() const;
  [[nodiscard]] bool _canTakePayment() const;
  [[nodiscard]] bool _payBlockedByOwnership(const CurrentOrderState& state) const;
  /// `cartWidth`, or on a desktop at its default the window's share; 0 or
  /// less (or no number) means no fixed width.
  [[nodiscard]] static double _receiptColumnWidthFor(const QWidget* context,
                                                     const PosSettings& settings);

  // --- Notices ---
  /// A red notice above the version pill, 3 s unless given, worded through
  /// the order state's failure.
  void _showErrorSnack(const QString& text,
                       std::optional<std::chrono::milliseconds> duration = std::nullopt);
  /// The name of a line of the order with that product, else of the cached
  /// product.
  [[nodiscard]] std::optional<QString> _productNameById(const QString& productId) const;
  /// A plain 2 s notice over the menu side, leaving the receipt column free.
  void _showNotice(const QString& text);
  /// Runs an operation of the order engine and, when it answers false, shows
  /// the failure it recorded, or `fallback` when it recorded none: an older
  /// failure left in the state belongs to another step. Answers the result.
  QCoro::Task<bool> _runOrderStep(std::function<QCoro::Task<bool>()> operation,
                                  LocalizedText fallback);

  /// `_runOrderStep` of a line change, whose fallback is "—".
  QCoro::Task<bool> _mutateLineOrShowError(std::function<QCoro::Task<bool>()> operation);

  // --- Line actions: the bar under the selected line and its approvals ---
  /// Who approved a reduction and why; none from `_authorizeItemReduction`
  /// means nobody did and nothing may change.
  struct ReductionApproval {
    std::optional<std::string> approver{};
    /// The kitchen's policy refused and a forced PIN overrode it.
    bool kitchenCancelOverride = false;
    std::optional<std::string> reason{};
  };
  [[nodiscard]] QWidget* _buildLineActions(std::optional<int64_t> guestCount, size_t index,
                                           bool readOnly, const core::List<core::OrderItem>& lines,
                                           const CurrentOrderState& state);
  QCoro::Task<std::optional<ReductionApproval>> _authorizeItemReduction(
      core::OrderItem line, int64_t newQuantity, std::optional<double> newWeight,
      ui_kit::Icon icon = ui_kit::Icon::removeCircleOutline);
  /// `step` in whole units, or in tenths of a kilogram for a weighed line.
  QCoro::Task<> _onUpdateQuantity(size_t index, int64_t step);
  QCoro::Task<> _onEditQuantity(size_t index);
  QCoro::Task<> _onEditWeight(size_t index);
  QCoro::Task<> _onRemoveItem(size_t index);
  QCoro::Task<> _openMoveToGuestModal(size_t index);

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

  // --- Combos in the cart: an instance added, changed, copied and removed whole ---
  QCoro::Task<> _addComboToCart(core::Product product);
  /// The cached combos, or the first list within 3 s, or none.
  QCoro::Task<core::List<core::Combo>> _combosForSale();
  [[nodiscard]] bool _comboLimitReached(const core::Combo& combo) const;
  [[nodiscard]] static int64_t _comboCopies(const CurrentOrderState& state,
                                            const std::string& comboId);
  QCoro::Task<> _editComboInstance(std::string comboInstanceId);
  QCoro::Task<> _addComboCopy(std::string comboInstanceId);
  QCoro::Task<> _removeComboInstance(std::string comboInstanceId);

  void _onRemoteOrderClosure(const core::WsMessage& message);
  void _onLockTaken(const core::WsMessage& message);

  // --- Bills of the table and the header ---
  /// Why no new bill may be opened now, or none.
  [[nodiscard]] std::optional<QString> _newBillBlockedReason(const CurrentOrderState& state) const;
  QCoro::Task<> _createNewBill();
  QCoro::Task<> _switchToBill(core::Order bill);
  QCoro::Task<> _renameBill(core::Order bill);
  [[nodiscard]] bool billActionBusy() const { return m_billActionBusy; }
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

  // --- Payment, cancel and leaving ---
  /// The answer of the question on leaving a draft whose lines are saved.
  enum class _SavedDraftExit { stay, confirm, cancelOrder };
  /// Cancels the order (approved unless it is an empty draft) and releases
  /// its table; another bill of the table becomes the current order.
  QCoro::Task<> _cancelOrder();
  QCoro::Task<bool> _cancelWithApproval();
  [[nodiscard]] QCoro::Task<bool> _cancelNeedsApproval(core::Order order);
  QCoro::Task<> _clearCart();
  QCoro::Task<std::optional<bool>> _confirmClearCart();
  QCoro::Task<> _releaseTableIfAny(std::string orderId, bool attachSurvivor = false);
  // Back to where the terminal came from once `clearing` has ended.
  QCoro::Task<> _backAfter(QCoro::Task<> clearing);
  QCoro::Task<> _handleBack();
  /// Abandons an unsent empty draft, asks about a saved one, then runs
  /// `exitAction` while the screen is still shown.
  QCoro::Task<> _handleExit(std::function<void()> exitAction);
  QCoro::Task<bool> _resolveSavedDraftOnExit(std::string orderId);
  QCoro::Task<> _confirmAndLogout();
  /// What one payment flow fixed at its start and learnt from its dialog.
  struct _PaymentRun {
    bool keepOpen = false;
    bool completesKeptOpen = false;
    bool closed = false;
    /// The print service took the receipt job.
    bool receiptSent = false;
  };
  void _showPaymentDialog();
  QCoro::Task<> _openPaymentModal(std::optional<std::vector<SplitPerson>> splitPersons);
  /// The paid callback of the payment dialog. `screen` is none once the
  /// terminal is gone; the order engine's steps run without it.
  static QCoro::Task<PaymentCloseOutcome> _completePayment(
      CashierTerminal* screen, ProviderContainer& container, std::shared_ptr<_PaymentRun> run,
      bool printReceipt, double paidTotal, std::optional<FiscalReceiptResult> fiscalReceipt);
  QCoro::Task<> _markOrderMarkingsSold(core::Order order);
  static QCoro::Task<> markOrderMarkingsSold(ProviderContainer& container, core::Order order);
  /// Answers the id of the receipt job, none when nothing was printed.
  QCoro::Task<std::optional<std::string>> _printReceiptFor(
      core::Order order, std::optional<FiscalReceiptResult> fiscalReceipt);
  QCoro::Task<ProductFiscalLookup> _buildProductFiscalLookup(core::Order order);
  QCoro::Task<> _refreshCurrentShift();
  QCoro::Task<> _leaveTerminalIfBillClosed();
  /// Who holds the order's edit lock, as the cashier is told.
  [[nodiscard]] QString _lockHolderNotice(const CurrentOrderState& state) const;

 private:
  QCoro::Task<> _createNewBillInternal();
  QCoro::Task<> _switchToBillInternal(core::Order bill);
  /// "Unsaved changes" before another bill: false to stay on this one.
  QCoro::Task<bool> _leaveUnsavedBill();
  // Handed over to the flows that own them; each fills its own.
  /// Saves and sends the bill on screen, ending when that is done.
  QCoro::Task<> _saveBeforeBillChange() { return _saveAndSendToKitchen(); }

 public:
  // --- Save and send to the kitchen, pre-check, freeze and reopen ---
  QCoro::Task<> _saveAndSendToKitchen();
  /// True when the order was confirmed (if a draft) and its lines were fired.
  QCoro::Task<bool> _sendToKitchen();
  /// True when there was nothing to confirm or the confirmation succeeded.
  QCoro::Task<bool> _confirmIfDraft();
  /// True when nothing was unsaved or the save succeeded; a lock held
  /// elsewhere gets no notice of its own here.
  QCoro::Task<bool> _persistDirtyItems();
  /// The "Unsaved changes" question; none when dismissed.
  QCoro::Task<std::optional<bool>> _confirmSaveBeforePay();
  /// The save before payment of an order that is not takeaway, by its
  /// `TerminalGate`; true to go on to the payment.
  QCoro::Task<bool> _passSaveGate();
  QCoro::Task<> _printPreReceipt();
  QCoro::Task<> _freezeForPayment(double total);
  QCoro::Task<> _unfreezeOrder();
  QCoro::Task<ReceiptNames> _resolveReceiptNames(core::Order order,
                                                 std::optional<std::string> checkoutCashierName);
  /// The cart as it stands counts as saved.
  void _markCartSaved();

  // --- Order actions: note, split, discount, guests, customer, waiter, table, details ---
  /// The note of the line at `lineIndex`, else of the order (kept until the
  /// order exists when there is none yet).
  void _showAddNoteDialog(std::optional<size_t> lineIndex = std::nullopt);
  void _showSplitBillDialog();
  /// A fixed discount reaches the order as the amount entered.
  void _showDiscountDialog();
  /// At most 99; lowering a confirmed order's count asks an approval when
  /// its lines would merge, and the active guest comes down with it.
  void _showGuestCountDialog();
  void _openAttachCustomerModal();
  void _openChangeWaiterModal();
  void _openMoveTableModal();
  /// Asks first when the move makes the order a dine-in bill.
  QCoro::Task<> _performMoveTable(core::RestaurantTable table);
  void _showOrderDetailsDialog();
  [[nodiscard]] QString _viewOnlyText(const std::optional<std::string>& waiterId) const;
  /// The order's word where it has no number yet.
  [[nodiscard]] QString _orderWord() const;

 protected:
  bool event(QEvent* event) override;

 private:
  // What the delivery terms are asked with.
  struct DeliveryBasis {
    bool isDelivery = false;
    int64_t units = 0;
    double amount = 0;
    double weight = 0;
  };
  [[nodiscard]] DeliveryBasis _deliveryBasisOf(const CurrentOrderState& state) const;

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
  [[nodiscard]] ReceiptFigures _figuresOf(const CurrentOrderState& state) const;
  void _toggleLineTakeaway(int64_t index);
  void _applyColumnWidth();
  [[nodiscard]] const AppLocalizations& l10n() const;
  [[nodiscard]] CurrentOrderState _orderState() const;
  [[nodiscard]] BranchSettings _branchSettings() const;

  // The flows of the screen; each arrives with its own work.
  /// The order when this employee may change it; else says why and answers none.
  std::optional<core::Order> _orderToChange();
  QCoro::Task<> _addNote(std::optional<size_t> lineIndex);
  void _openPaymentWithSplit(const std::vector<SplitPerson>& persons);
  /// A percentage, or a fixed amount.
  QCoro::Task<> _applyDiscount(double value, bool fixed);
  QCoro::Task<> _changeGuestCount();
  QCoro::Task<> _attachCustomer();
  QCoro::Task<> _changeWaiter();

  // The combos' helpers.
  [[nodiscard]] QString _comboLimitText(const core::Combo& combo) const;
  [[nodiscard]] core::List<core::Product> _cachedProducts() const;
  QCoro::Task<std::optional<std::map<std::string, core::ComboSlotOption>>> _openComboModal(
      core::Combo combo, std::optional<std::map<std::string, std::string>> preselected,
      std::optional<QString> confirmLabel);
  // Asks the marking codes, then hands the instance to the engine as one
  // edit; shows the refusal. True when the instance stands.
  QCoro::Task<bool> _applyComboInstance(std::string comboId, std::vector<ComboPart> parts,
                                        std::optional<std::string> replacing);

  Consumer& m_consumer;
  Inputs m_inputs;

  std::optional<std::string> m_selectedCategoryId;
  bool m_showAllProducts = false;
  bool m_billActionBusy = false;
  CartTab m_cartTab;  // dineIn, set by the constructor: this header only declares the enum
  std::optional<int64_t> m_activeGuest;
  std::optional<std::string> m_selectedLineId;
  QString m_searchQuery;
  std::optional<QString> m_pendingOrderNote;
  std::optional<std::string> m_cleanSignature;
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

  // The menu side: the menu area, adding a product and the scanner.
 public:
  [[nodiscard]] TerminalAddFlow& addFlow() const { return *m_addFlow; }
  [[nodiscard]] TerminalScanner& scanner() const { return *m_scanner; }

 private:
  void _startMenuSide();
  /// The header's camera action.
  void _scanWithCamera();
  [[nodiscard]] TerminalMenuArea* _buildMenuSide(bool mobile);
  std::unique_ptr<TerminalDialogHost> m_dialogHost;
  std::unique_ptr<TerminalAddFlow> m_addFlow;
  // Last, so that it stops reading keys before the flow goes.
  std::unique_ptr<TerminalScanner> m_scanner;
};

}  // namespace cashier
