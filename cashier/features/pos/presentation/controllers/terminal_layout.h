#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>

#include "cashier/core/widgets/cashier_header.h"

class QVBoxLayout;

namespace cashier {

class CartPanel;
class Consumer;
class OrderScreenMobile;
class TerminalAddFlow;
class TerminalComboController;
class TerminalExitController;
class TerminalHeaderTools;
class TerminalLineBar;
class TerminalLineController;
class TerminalMenuArea;
class TerminalOrderActionsController;
class TerminalOrderFacts;
class TerminalPaymentController;
class TerminalPrecheckController;
class TerminalReceiptColumn;
class TerminalSaveController;
class TerminalScanner;
struct CurrentOrderState;
struct PosSettings;
// An opaque declaration: the panels' header names its values.
enum class CartTab;

/// The terminal's frames: the desktop layout (header, menu area, receipt
/// column) or the mobile one, chosen by the window's width, and what the
/// cart shows of the order (its tab, guest and the note waiting for it).
class TerminalLayout {
 public:
  /// What the frames hand their controls over to.
  struct Flows {
    const TerminalOrderFacts& facts;
    TerminalSaveController& saves;
    TerminalAddFlow& addFlow;
    TerminalScanner& scanner;
    TerminalComboController& combos;
    TerminalExitController& exits;
    TerminalPrecheckController& prechecks;
    TerminalPaymentController& payments;
    TerminalOrderActionsController& orderActions;
    TerminalLineController& lines;
    TerminalLineBar& lineBar;
    TerminalHeaderTools& headerTools;
  };

  TerminalLayout(Consumer& consumer, QWidget* terminal, QVBoxLayout* root,
                 std::optional<std::string> tableId, Flows flows);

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
  /// Shown at the next redraw.
  void setActiveGuest(std::optional<int64_t> guest) { m_activeGuest = guest; }
  [[nodiscard]] CartTab cartTab() const { return m_cartTab; }
  /// Shows `tab` at once.
  void setCartTab(CartTab tab);
  [[nodiscard]] const std::optional<QString>& pendingOrderNote() const {
    return m_pendingOrderNote;
  }
  void setPendingOrderNote(std::optional<QString> note);
  /// The order went: the menu's choices and the note waiting for it go too.
  void _forgetOrder();

  /// `cartWidth`, or on a desktop at its default the window's share; 0 or
  /// less (or no number) means no fixed width.
  [[nodiscard]] static double _receiptColumnWidthFor(const QWidget* context,
                                                     const PosSettings& settings);

  /// Builds the frame the window's width asks for, unless it stands;
  /// `anew` builds it even then.
  void _buildContent(bool anew = false);
  /// Follows the window: the frame and the column's width, with `toolsToo`
  /// the header's pinned tools, which a `newScale` also gives a new menu button.
  void _followWindow(bool toolsToo, bool newScale);
  /// Redraws the receipt column and the mobile cart, where shown.
  void _redrawCart();
  void _buildReceiptColumn(const CurrentOrderState& state);
  void _refreshMobile();

 private:
  void _buildDesktopLayout();
  void _buildMobileLayout();
  [[nodiscard]] QWidget* _buildReceiptHeaderSlot(bool readOnly,
                                                 const std::optional<QString>& waiterName);
  void _applyColumnWidth();
  [[nodiscard]] TerminalMenuArea* _buildMenuSide(bool mobile);

  Consumer& m_consumer;
  QPointer<QWidget> m_terminal;
  QVBoxLayout* m_root;
  std::optional<std::string> m_tableId;
  Flows m_flows;

  CartTab m_cartTab;  // dineIn, set by the constructor
  std::optional<int64_t> m_activeGuest;
  std::optional<QString> m_pendingOrderNote;
  int m_mobilePage = 0;

  QPointer<QWidget> m_content;
  QPointer<CashierHeader> m_header;
  QPointer<TerminalMenuArea> m_menuArea;
  QPointer<QWidget> m_columnBox;
  QPointer<TerminalReceiptColumn> m_column;
  QPointer<OrderScreenMobile> m_mobile;
  QPointer<CartPanel> m_cart;
  std::optional<bool> m_builtMobile;
  int m_frameBuilds = 0;
  int m_menuBuilds = 0;
  int m_columnBuilds = 0;
  /// The column was handed inputs since it was made, with money in this format.
  bool m_columnShown = false;
  std::string m_columnMoneyFormat;
};

}  // namespace cashier
