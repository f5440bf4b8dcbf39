/*
 * Builds the terminal's header in its two forms, the desktop bar as a set of options and the
 * mobile bar as a widget, along with the overflow menu. One table of gated actions feeds both the
 * pinned tools and the menu, so an action is open or closed in both places alike. Taps start the
 * flows of the bill, order, pre-check and exit controllers. On a refresh the desktop header passes
 * two filters, first the raw inputs and then the resulting look and bills, and it is set again
 * just when both find a change. forgetLook drops what those filters remember, which forces the
 * next refresh through.
 */
#include "cashier/features/pos/presentation/controllers/terminal_header_tools.h"

#include <QHBoxLayout>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/features/auth/application/idle_lock_notifier.h"
#include "cashier/features/floor_plan/domain/floor_plan_rules.h"
#include "cashier/features/pos/domain/current_order_state.h"
#include "cashier/features/pos/presentation/controllers/terminal_bill_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_exit_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_order_actions_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_order_facts.h"
#include "cashier/features/pos/presentation/controllers/terminal_precheck_controller.h"
#include "cashier/features/pos/presentation/panels/app_bar_action.h"
#include "cashier/features/pos/presentation/panels/bill_switcher_sheet.h"
#include "cashier/features/pos/presentation/panels/cart_panel.h"
#include "cashier/features/pos/presentation/panels/order_screen_mobile.h"
#include "cashier/features/pos/presentation/panels/terminal_overflow_menu.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/settings/presentation/menu_settings.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "cashier/features/shifts/presentation/shift_indicator.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/labels.h"
#include "cashier/l10n/pos/terminal_header_texts.h"
#include "core/constants/app_constants.h"
#include "core/models/order_item.h"
#include "core/utils/money.h"
#include "ui_kit/elided_label.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/terminal_tones.h"

namespace cashier {

using namespace terminal_header_text;

namespace {

// Everything the desktop header draws from its options and its menu's;
// equal looks draw the same header.
QString headerLook(const CashierHeader::Options& o, const TerminalOverflowMenu::Options& m) {
  // Two std::function values cannot be compared, so the look records just whether a handler is
  // set. With back, home and lock given but no long press and no new bill, the five marks read
  // "+++--".
  const auto has = [](const auto& action) { return action ? u'+' : u'-'; };
  QStringList parts{o.title,
                    o.subtitle,
                    o.homeTooltip,
                    o.lockTooltip,
                    o.newBillLabel,
                    QString(has(o.onBack)) + has(o.onHome) + has(o.onLock) +
                        has(o.onLockLongPress) + has(o.onNewBill)};
  // A handler that is replaced by another leaves the look the same. For the bill cells this
  // matters, as their taps hold a bill, so _refreshHeader compares the bills on their own as well.
  for (const auto& bill : o.bills) {
    parts << bill.id + u' ' + bill.label + u' ' + bill.amount + (bill.active ? u'*' : u' ') +
                 has(bill.onTap) + has(bill.onLongPress);
  }
  for (const auto& tab : o.tabs) {
    parts << QString::number(static_cast<int>(tab.id)) + u' ' + tab.label + u' ' +
                 QString::number(static_cast<int>(tab.icon)) + (tab.selected ? u'*' : u' ') +
                 has(tab.onTap);
  }
  for (const auto& tool : o.tools) {
    parts << tool.id + u' ' + tool.label + u' ' + QString::number(static_cast<int>(tool.icon)) +
                 u' ' + QString::number(static_cast<int>(tool.tone)) + has(tool.onTap);
  }
  // The menu reads its texts from the language it was handed when opened.
  parts << QString::number(reinterpret_cast<quintptr>(m.l10n), 16);
  // The colour is written with its alpha, so two colours that differ just in opacity give
  // different looks.
  parts << m.billsLabel + (m.compact ? u'c' : u' ') +
               (m.iconColor ? m.iconColor->name(QColor::HexArgb) : QString());
  // Which places show decides their labels, icons and dividers.
  parts << QString::number(TerminalOverflowMenu::shownPlaces(m), 16);
  return parts.join(u'\n');
}

// Widths of the desktop bar at scale 1.
constexpr double kToolWidth = 96;
// Counted three times in each layout, and once more when the home cell is shown.
constexpr double kFixedCell = 96;
// Added to the fixed width just when the back cell is shown.
constexpr double kBackCell = 88;
// Multiplied by the number of bill cells, with one as the minimum at a table.
constexpr double kBillCell = 104;
// Reserved once beside the bill cells whenever the terminal has a table.
constexpr double kNewBillWidth = 96;
// Kept free for the title, so that pinned tools cannot take the whole bar.
constexpr double kTitleReserve = 140;

// The dark bar of the mobile layout: back, where the order belongs, the
// shift's chip and what the layout puts at its end.
class MobileBar : public QWidget {
 public:
  // Both the chip and the trailing widget may be null and are then left out. Those given are added
  // to the layout, which makes them children of this bar, so they are destroyed with it.
  MobileBar(const QString& title, std::function<void()> onBack, QWidget* shiftChip,
            QWidget* trailing, QWidget* parent)
      : QWidget(parent) {
    setObjectName(QStringLiteral("terminal-mobile-header"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    // Just the spacing follows the screen's scale; the margins, the button and the font size are
    // fixed pixels.
    row->setSpacing(qRound(s(this, 4)));
    auto* back = new ui_kit::PosButton({.onPressed = std::move(onBack),
                                        .icon = ui_kit::Icon::arrowBack,
                                        .color = ui_kit::TerminalTones::mobileBarButton(),
                                        .height = 46},
                                       this);
    back->setObjectName(QStringLiteral("terminal-mobile-back"));
    back->setFixedWidth(46);
    row->addWidget(back);
    auto* label = new ui_kit::ElidedLabel(title, this);
    label->setObjectName(QStringLiteral("terminal-mobile-title"));
    QFont font = label->font();
    font.setPixelSize(16);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    // The stretch of 1 gives the title the width that the other widgets leave, and the label
    // shortens a title that does not fit.
    row->addWidget(label, 1);
    if (shiftChip) row->addWidget(shiftChip, 0, Qt::AlignVCenter);
    if (trailing) row->addWidget(trailing);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), ui_kit::TerminalTones::mobileBar());
  }
};

}  // namespace

TerminalHeaderTools::TerminalHeaderTools(ProviderContainer& container, QWidget* terminal,
                                         const TerminalOrderFacts& facts, Flows flows,
                                         TerminalHeaderHost host)
    : m_container(container),
      m_terminal(terminal),
      m_facts(facts),
      m_flows(flows),
      m_host(std::move(host)) {}

// Gives no label when the setting is off, when there is no table, or when tableElapsed finds no
// time to show. The setting is asked first, so a switched-off label costs no further lookups.
std::optional<QString> TerminalHeaderTools::_tableElapsedLabel() const {
  if (!m_container.read(tableShowElapsedProvider)) return std::nullopt;
  const auto tableId = m_facts._effectiveTableId();
  if (!tableId || tableId->empty()) return std::nullopt;
  const auto table = m_facts._currentTable();
  const CurrentOrderState state = m_facts._orderState();
  // Holds the creation time of the current order, or nothing when there is no order. The time
  // since which the table is occupied goes to tableElapsed separately.
  std::vector<core::DateTime> starts;
  if (state.order) starts.push_back(state.order->createdAt);
  // The time comes from the container's timer factory and not from the system clock directly, so
  // replacing that provider also changes the time used here.
  const core::DateTime now = m_container.read(timerFactoryProvider)->clock().now();
  const auto elapsed = tableElapsed(starts, now, table ? table->occupiedAt : std::nullopt);
  if (!elapsed) return std::nullopt;
  return formatTableElapsed(m_facts.l10n(), *elapsed);
}

// A single bill needs no switching, so cells appear from the second bill on: one bill gives none,
// two bills give two. Without a table the bills are not read at all.
std::vector<HeaderBill> TerminalHeaderTools::_headerBills(const CurrentOrderState& state) {
  if (!m_host.tableId) return {};
  const auto bills = m_container.read(tableBillsProvider(*m_host.tableId));
  if (bills.size() < 2) return {};
  std::vector<HeaderBill> cells;
  for (const core::Order& bill : bills) {
    // Each tap keeps its own copy of the bill as it was when the cell was built. It also keeps
    // `this`, so the controller must still exist when a cell is tapped.
    cells.push_back({
        .id = QString::fromStdString(bill.id),
        .label = billDisplayLabel(m_facts.l10n(), bill),
        .amount = QString::fromStdString(core::formatMoneyNumber(bill.total) + ' ' +
                                         core::AppConstants::currencyCode()),
        .active = state.order && state.order->id == bill.id,
        .onTap = [this, bill] { spawn(m_flows.bills._switchToBill(bill)); },
        .onLongPress = [this, bill] { spawn(m_flows.bills._renameBill(bill)); },
    });
  }
  return cells;
}

// Pairs each action id with its handler, or with an empty function when the action is closed at
// the moment. Both users look entries up by id, so the order of the list has no effect, but an id
// must match the one in the settings and in the menu. For a read-only order "details" stays open,
// and "print" too if the pre-check is enabled; the rest are closed.
std::vector<std::pair<QString, std::function<void()>>> TerminalHeaderTools::_pinnableActionGates(
    bool readOnly, const core::List<core::OrderItem>& lines) {
  const auto when = [](bool given, std::function<void()> action) {
    return given ? std::move(action) : std::function<void()>();
  };
  const bool editable = !readOnly;
  // Discount and split need something to work on, so they ask for lines on top of an editable
  // order. An empty editable order still offers the note, the table move and the cancel.
  const bool withLines = editable && !lines.empty();
  // Printing depends on this setting alone and not on whether the order may be edited.
  const bool preCheck = m_container.read(preReceiptEnabledProvider);
  const bool waiter = m_host.user.role == core::UserRole::waiter;
  return {
      {QStringLiteral("discount"),
       when(withLines, [this] { m_flows.orderActions._showDiscountDialog(); })},
      {QStringLiteral("split"),
       when(withLines, [this] { m_flows.orderActions._showSplitBillDialog(); })},
      {QStringLiteral("note"),
       when(editable, [this] { m_flows.orderActions._showAddNoteDialog(); })},
      {QStringLiteral("details"), [this] { m_flows.orderActions._showOrderDetailsDialog(); }},
      {QStringLiteral("move_table"),
       when(editable, [this] { m_flows.orderActions._openMoveTableModal(); })},
      {QStringLiteral("change_waiter"),
       when(editable && !waiter, [this] { m_flows.orderActions._openChangeWaiterModal(); })},
      {QStringLiteral("attach_customer"),
       when(editable, [this] { m_flows.orderActions._openAttachCustomerModal(); })},
      {QStringLiteral("print"),
       when(preCheck, [this] { spawn(m_flows.prechecks._printPreReceipt()); })},
      {QStringLiteral("cancel_order"),
       when(editable, [this] { spawn(m_flows.exits._cancelOrder()); })},
  };
}

// Picks the pinned actions that fit, in the order in which the settings list them. First the width
// taken by the rest of the bar is added up, then tools are placed until the capacity is reached.
std::vector<HeaderTool> TerminalHeaderTools::_pinnedHeaderTools(
    bool showBack, bool showHome, bool readOnly, const core::List<core::OrderItem>& lines) {
  // The widths are given at scale 1, so every part of the sum is multiplied by the same factor.
  // With home and back shown at scale 1 the fixed part is 3 * 96 + 96 + 88 = 472; without home it
  // is 376.
  const double scale = ps(m_terminal).globalScale;
  const double fixed =
      (3 * kFixedCell + (showHome ? kFixedCell : 0) + (showBack ? kBackCell : 0)) * scale;
  // Room for one bill cell as the least; a table showing more cells keeps
  // room for each of them, else they would be cut under the tools.
  const size_t cells = m_host.tableId ? _headerBills(m_facts._orderState()).size() : 0;
  // At scale 1 three bill cells take 3 * 104 + 96 = 408. A table with one bill has no cells, yet
  // it still reserves 1 * 104 + 96 = 200. Without a table nothing is reserved.
  const double bills =
      m_host.tableId
          ? (static_cast<double>(std::max<size_t>(cells, 1)) * kBillCell + kNewBillWidth) * scale
          : 0;
  // The width of the whole window is measured, not that of the terminal widget inside it.
  const QWidget* frame = m_terminal->window();
  const int capacity = headerToolCapacity(bills, kToolWidth * scale, fixed, kTitleReserve * scale,
                                          frame ? frame->width() : m_terminal->width());
  const auto gates = _pinnableActionGates(readOnly, lines);
  std::vector<HeaderTool> tools;
  for (const std::string& pinned : ps(m_terminal).appBarPinnedActions) {
    // Counts the tools placed so far and not the pins visited, so a skipped pin does not use up a
    // place. A capacity of zero or less gives no tools.
    if (static_cast<int>(tools.size()) >= capacity) break;
    const QString id = QString::fromStdString(pinned);
    const AppBarAction* action = AppBarAction::find(id);
    // An id from the settings that has no known action is passed over.
    if (!action) continue;
    HeaderTool tool{
        .id = id, .icon = action->icon, .label = AppBarAction::label(id, m_facts.l10n())};
    // Three actions get a look of their own in the bar: the comment and the delete change icon,
    // label and tone, the move just its label. The other tools keep the icon and label of their
    // AppBarAction.
    if (id == QLatin1String("note")) {
      tool.icon = ui_kit::Icon::chatBubbleOutline;
      tool.label = m_facts.l10n().text(kToolComment);
      tool.tone = HeaderToolTone::positive;
    } else if (id == QLatin1String("cancel_order")) {
      tool.icon = ui_kit::Icon::deleteOutline;
      tool.label = m_facts.l10n().text(kToolDelete);
      tool.tone = HeaderToolTone::danger;
    } else if (id == QLatin1String("move_table")) {
      tool.label = m_facts.l10n().text(kToolMove);
    }
    // A closed gate leaves onTap empty, but the tool is still added. Tools therefore keep their
    // places when an order becomes read-only.
    for (const auto& [gateId, gate] : gates) {
      if (gateId == id) tool.onTap = gate;
    }
    tools.push_back(std::move(tool));
  }
  return tools;
}

TerminalOverflowMenu* TerminalHeaderTools::_buildOverflowMenu(
    const CurrentOrderState& state, bool readOnly, const core::List<core::OrderItem>& lines,
    std::optional<QColor> iconColor, bool compact) {
  // No parent is given here, so the caller has to put the menu into a layout or a parent.
  return new TerminalOverflowMenu(_overflowMenuOptions(state, readOnly, lines, iconColor, compact));
}

// Fills the menu from the same gates as the pinned tools and adds the entries that cannot be
// pinned. An entry that is not available gets an empty function. Just the values are made here and
// no widget, which lets a refresh compare them before anything is built.
TerminalOverflowMenu::Options TerminalHeaderTools::_overflowMenuOptions(
    const CurrentOrderState& state, bool readOnly, const core::List<core::OrderItem>& lines,
    std::optional<QColor> iconColor, bool compact) {
  const auto gates = _pinnableActionGates(readOnly, lines);
  // An id that is not in the table yields an empty function, so a misspelt id would close its
  // entry without an error.
  const auto gate = [&gates](const char* id) {
    for (const auto& [gateId, action] : gates) {
      if (gateId == QLatin1String(id)) return action;
    }
    return std::function<void()>();
  };
  const auto when = [](bool given, std::function<void()> action) {
    return given ? std::move(action) : std::function<void()>();
  };
  const bool editable = !readOnly;
  // Stays 0 without a table, which also selects the "new bill" label further down.
  const size_t billCount =
      m_host.tableId ? m_container.read(tableBillsProvider(*m_host.tableId)).size() : 0;
  std::function<void()> bills;
  // With no bill or one bill there is nothing to choose between, so the entry creates a new bill
  // directly. From two bills on it opens the switcher, and without a table it stays empty.
  if (m_host.tableId && billCount < 2) {
    bills = [this] { spawn(m_flows.bills._createNewBill()); };
  } else if (m_host.tableId) {
    bills = [this, tableId = *m_host.tableId] {
      // The state is read again at the tap, because the current order may have changed since the
      // menu was built. The reason that blocks a new bill is worked out from this fresh state too.
      const CurrentOrderState now = m_facts._orderState();
      BillSwitcherOptions options{
          .currentOrderId = now.order ? std::optional<std::string>(now.order->id) : std::nullopt,
          .tableId = tableId,
          .newBillBlockedReason = m_flows.bills._newBillBlockedReason(now),
          .onSwitch = [this](const core::Order& bill) { spawn(m_flows.bills._switchToBill(bill)); },
          .onRename = [this](const core::Order& bill) { spawn(m_flows.bills._renameBill(bill)); },
          .onNewBill = [this] { spawn(m_flows.bills._createNewBill()); },
      };
      spawn(showBillSwitcherSheet(m_terminal, m_container, std::move(options)));
    };
  }
  const bool waiter = m_host.user.role == core::UserRole::waiter;
  // Some entries ask for more than an editable order: takeaway needs a dine-in order, the guest
  // count needs an existing order, and clearing needs lines. Closing the shift is withheld from
  // waiters and also needs a handler from the host. Settings, shift and logout stay open for a
  // read-only order.
  TerminalOverflowMenu::Options options{
      .l10n = &m_facts.l10n(),
      .billsLabel = m_facts.l10n().text(billCount < 2 ? kNewBill : kBills),
      .onBills = std::move(bills),
      .onComment = gate("note"),
      .onTakeaway = when(editable && m_facts._orderTypeOf(state) == core::OrderType::dineIn,
                         m_host.showTakeaway),
      .onMoveTable = gate("move_table"),
      .onWaiter = gate("change_waiter"),
      .onCustomer = gate("attach_customer"),
      .onSplit = gate("split"),
      .onDiscount = gate("discount"),
      .onGuestCount =
          when(editable && state.order, [this] { m_flows.orderActions._showGuestCountDialog(); }),
      .onPrint = gate("print"),
      .onDetails = gate("details"),
      .onCancel = gate("cancel_order"),
      .onClear = when(editable && !lines.empty(), [this] { spawn(m_flows.exits._clearCart()); }),
      .onScan = m_host.scanWithCamera,
      .onShift =
          [this] {
            // Reads the shift from the host at the tap, not when the menu is built.
            ShiftIndicator::showInfo(m_terminal, m_facts.l10n(), m_host.currentShift, m_host.user,
                                     m_container.read(timerFactoryProvider));
          },
      .onMenuSettings = [this] { showMenuSettings(m_terminal, m_container); },
      .onCloseShift = when(!waiter && m_host.onCloseShift != nullptr, m_host.onCloseShift),
      .onLogOut = [this] { spawn(m_flows.exits._confirmAndLogout()); },
      .compact = compact,
      .iconColor = iconColor,
  };
  return options;
}

// Makes a new menu button on each call. _refreshHeader takes the same options but keeps its button
// from one refresh to the next.
CashierHeader::Options TerminalHeaderTools::_buildDesktopHeader() {
  TerminalOverflowMenu::Options menu;
  CashierHeader::Options options = _desktopHeaderOptions(menu);
  options.overflowMenu = new TerminalOverflowMenu(std::move(menu));
  return options;
}

// Fills two results: the header's options as the return value and the menu's through `menu`.
// overflowMenu is left for the caller to set, as one caller creates a button and the other reuses
// one.
CashierHeader::Options TerminalHeaderTools::_desktopHeaderOptions(
    TerminalOverflowMenu::Options& menu) {
  const CurrentOrderState state = m_facts._orderState();
  // Without an order there is no waiter to compare with, and the facts decide on an empty value.
  const bool readOnly = m_facts._isReadOnlyFor(state.order ? state.order->waiterId : std::nullopt);
  const auto lines = m_facts._cartItems(state);
  const auto table = m_facts._tableLabel();
  const QString location = m_facts._locationLabel();
  // At a table the table is the title and the location goes below it. Without a table the location
  // moves up to the title and the menu text takes its place.
  QString subtitle = table ? location : m_facts.l10n().text(kMenu);
  if (const auto elapsed = _tableElapsedLabel()) subtitle += QStringLiteral(" · ") + *elapsed;
  // The same flag reserves the width of the home cell and sets its handler further down. If the
  // two differed, the tools would be fitted to the wrong width.
  const bool showHome = m_host.onChangeOrderType != nullptr;
  CashierHeader::Options options{
      .title = table.value_or(location),
      .subtitle = subtitle,
      .onBack = [this] { spawn(m_flows.exits._handleBack()); },
      .homeTooltip = m_facts.l10n().text(kWorkspace),
      .onLock = [this] { m_container.read(idleLockProvider.notifier()).lockNow(); },
      .lockTooltip = m_facts.l10n().text(kLock),
      .bills = _headerBills(state),
      .newBillLabel = m_facts.l10n().text(kNewBillCell).toUpper(),
      .tools = _pinnedHeaderTools(true, showHome, readOnly, lines),
  };
  menu = _overflowMenuOptions(state, readOnly, lines, std::nullopt, false);
  if (showHome)
    options.onHome = [this] { spawn(m_flows.exits._handleExit(m_host.onChangeOrderType)); };
  // Needs both a table and an editable order; otherwise the cell has no handler.
  if (m_host.tableId && !readOnly)
    options.onNewBill = [this] { spawn(m_flows.bills._createNewBill()); };
  return options;
}

// Clearing the inputs and the look is enough to get past both checks of _refreshHeader, since a
// built look is never empty. The remembered bills can stay, because the second check skips just
// when the look matches too. After a change of scale the kept menu button is let go as well, so
// that the next refresh makes a new one.
void TerminalHeaderTools::forgetLook(bool newScale) {
  m_headerInputs.reset();
  m_headerLook.clear();
  if (newScale) m_headerMenu.clear();
}

// Collects the values that the header is drawn from, without building cells, tools or a menu. A
// value that the header starts to show has to be added here too, or a change of it alone would be
// stopped at the first check.
TerminalHeaderTools::HeaderInputs TerminalHeaderTools::_headerInputs() const {
  const CurrentOrderState state = m_facts._orderState();
  const PosSettings& settings = ps(m_terminal);
  const QWidget* frame = m_terminal->window();
  core::List<core::Order> bills;
  if (m_host.tableId) bills = m_container.read(tableBillsProvider(*m_host.tableId));
  // Under two bills the header shows none of them, and each change of the
  // order changes its bill.
  if (bills.size() < 2) bills = {};
  // Values are reduced to what the header can show. hasLines is a plain yes or no: going from two
  // lines to three changes nothing, while going from one to none does, as it closes discount and
  // split. The elapsed time is compared as its finished label, so the passing of time counts just
  // when that text changes.
  HeaderInputs inputs{
      .l10n = &m_facts.l10n(),
      .table = m_facts._tableLabel(),
      .location = m_facts._locationLabel(),
      .elapsed = _tableElapsedLabel(),
      .orderId = state.order ? std::optional<std::string>(state.order->id) : std::nullopt,
      .waiterId = state.order ? state.order->waiterId : std::nullopt,
      .orderType = m_facts._orderTypeOf(state),
      .hasLines = state.order && !state.order->items.empty(),
      .bills = std::move(bills),
      .preReceipt = m_container.read(preReceiptEnabledProvider),
      .currency = core::AppConstants::currencyCode(),
      .scale = settings.globalScale,
      .pinned = settings.appBarPinnedActions,
      .width = frame ? frame->width() : m_terminal->width(),
  };
  return inputs;
}

void TerminalHeaderTools::_refreshHeader(CashierHeader* header) {
  if (!header) return;
  // Most renders come of order changes that the header does not show (a
  // quantity, a save in flight, a new version): they make nothing.
  HeaderInputs inputs = _headerInputs();
  if (m_headerInputs == inputs) return;
  m_headerInputs = std::move(inputs);
  // Counts the refreshes that got past the first check, including those that the second check then
  // ends without touching the header.
  ++m_headerBuilds;
  TerminalOverflowMenu::Options menu;
  CashierHeader::Options options = _desktopHeaderOptions(menu);
  // The header rebuilds every cell it has: a change of the order that it does
  // not show (a save in flight, a new version) leaves it as it is. The bill
  // cells' taps carry their bill; without cells no bill is kept.
  core::List<core::Order> bills;
  // The list is kept just while cells are shown. With a single bill it stays empty, so changes of
  // that bill cannot force the header to be set again.
  if (m_host.tableId && !options.bills.empty()) {
    bills = m_container.read(tableBillsProvider(*m_host.tableId));
  }
  QString look = headerLook(options, menu);
  // Both have to match before the header is left alone. If a bill changed in a way the cells do
  // not show, the look is equal but the list is not, and the header is set again so that the taps
  // get the new copy.
  if (look == m_headerLook && bills == m_headerBills) return;
  m_headerLook = std::move(look);
  m_headerBills = std::move(bills);
  // The button stays in its cell; only its places change.
  if (m_headerMenu) {
    // Reusing the button keeps the widget that may be in use and just replaces its entries. A new
    // one is made on the first refresh, or after the kept one was let go.
    m_headerMenu->setOptions(std::move(menu));
  } else {
    m_headerMenu = new TerminalOverflowMenu(std::move(menu));
  }
  options.overflowMenu = m_headerMenu;
  // Comes last, because the options are moved away here and must already hold the menu button.
  header->setOptions(std::move(options));
}

// Builds a new mobile bar on each call and returns it without a parent, so the caller has to place
// it. The title names the location and, at a table, the table after an arrow.
QWidget* TerminalHeaderTools::_buildHeader(QWidget* mobileTrailing) {
  const auto table = m_facts._tableLabel();
  const QString title =
      table ? m_facts._locationLabel() + QStringLiteral(" → ") + *table : m_facts._locationLabel();
  QWidget* chip = nullptr;
  // Without a current shift the chip stays null and the bar leaves it out. Otherwise it is created
  // without a parent and the bar's layout takes it over.
  if (m_host.currentShift) {
    chip = makeConsumerWidget<ShiftIndicator>(m_container, *m_host.currentShift, true, m_host.user,
                                              nullptr);
  }
  return new MobileBar(
      title, [this] { spawn(m_flows.exits._handleBack()); }, chip, mobileTrailing, nullptr);
}

}  // namespace cashier
