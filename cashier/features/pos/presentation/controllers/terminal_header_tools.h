#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cashier/core/widgets/cashier_header.h"
#include "core/models/order.h"
#include "core/models/shift.h"
#include "core/models/user.h"

namespace core {
struct OrderItem;
}  // namespace core

namespace cashier {

class AppLocalizations;
class ProviderContainer;
class TerminalBillController;
class TerminalExitController;
class TerminalOrderActionsController;
class TerminalOrderFacts;
class TerminalOverflowMenu;
class TerminalPrecheckController;
struct CurrentOrderState;
struct TerminalOverflowMenuOptions;

/// What the header's controls reach outside the flows they hand over to.
struct TerminalHeaderHost {
  std::optional<std::string> tableId{};
  core::User user{};
  std::optional<core::Shift> currentShift{};
  std::function<void()> onChangeOrderType{};
  std::function<void()> onCloseShift{};
  /// Shows the takeaway tab of the cart.
  std::function<void()> showTakeaway{};
  std::function<void()> scanWithCamera{};
};

/// The terminal's header: where the order belongs and for how long, the
/// bills of the table, the pinned tools and "More actions". Every control
/// hands over to the flow that owns its action.
class TerminalHeaderTools {
 public:
  struct Flows {
    TerminalBillController& bills;
    TerminalOrderActionsController& orderActions;
    TerminalPrecheckController& prechecks;
    TerminalExitController& exits;
  };

  TerminalHeaderTools(ProviderContainer& container, QWidget* terminal,
                      const TerminalOrderFacts& facts, Flows flows, TerminalHeaderHost host);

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

  /// Hands `header` what it shows now, unless that is what it shows already.
  void _refreshHeader(CashierHeader* header);
  /// The next refresh rebuilds the header; a new scale also asks for a
  /// "More actions" button of its size.
  void forgetLook(bool newScale);
  /// How many refreshes made the header's options anew.
  [[nodiscard]] int headerBuilds() const { return m_headerBuilds; }

 private:
  // Everything the desktop header's options are made from besides what the
  // terminal was opened with; equal inputs make equal options.
  struct HeaderInputs {
    const AppLocalizations* l10n = nullptr;
    std::optional<QString> table;
    QString location;
    std::optional<QString> elapsed;
    std::optional<std::string> orderId;
    std::optional<std::string> waiterId;
    core::OrderType orderType = core::OrderType::dineIn;
    bool hasLines = false;
    core::List<core::Order> bills;
    bool preReceipt = false;
    std::string currency;
    double scale = 1;
    core::List<std::string> pinned;
    int width = 0;
    bool operator==(const HeaderInputs&) const = default;
  };
  [[nodiscard]] HeaderInputs _headerInputs() const;

  ProviderContainer& m_container;
  QPointer<QWidget> m_terminal;
  const TerminalOrderFacts& m_facts;
  Flows m_flows;
  TerminalHeaderHost m_host;
  // What the header was last made from and handed, to skip an equal rebuild.
  std::optional<HeaderInputs> m_headerInputs;
  int m_headerBuilds = 0;
  QString m_headerLook;
  core::List<core::Order> m_headerBills;
  // The header's "More actions", kept while the header holds it.
  QPointer<TerminalOverflowMenu> m_headerMenu;
};

}  // namespace cashier
