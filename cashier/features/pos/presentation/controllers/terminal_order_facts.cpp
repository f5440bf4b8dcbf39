/*
 * Works out from the providers what the terminal shows about an order: its money figures, its
 * place, its owner and the phase of its footer. Nothing derived is stored, so every call reads the
 * providers again and follows their latest values. The money methods take the order state as an
 * argument, which lets a caller get matching figures from one snapshot, and they build on each
 * other from the line sums up to the total and the receipt figures. Where there is no order, the
 * basis given at construction supplies the type and the table.
 */
#include "cashier/features/pos/presentation/controllers/terminal_order_facts.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "cashier/core/domain/employee_names.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/features/auth/providers/auth_providers.h"
#include "cashier/features/floor_plan/providers/rooms_provider.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/domain/can_edit_order.h"
#include "cashier/features/pos/domain/current_order_state.h"
#include "cashier/features/pos/domain/order_rules.h"
#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/settings/domain/branch_settings.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "cashier/l10n/labels.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/pos/terminal_order_texts.h"
#include "core/utils/money.h"

namespace cashier {

using namespace terminal_order_text;

namespace {

QString text(const std::string& value) {
  return QString::fromStdString(value);
}

// A plain number: whole ones without decimals.
QString plainNumber(double value) {
  // 3.0 is written as "3" and 2.5 as "2.5". The bound keeps the cast within the range of int64_t;
  // larger values, infinities and NaN fall through to the general format.
  if (std::floor(value) == value && std::fabs(value) < 1e15) {
    return QString::number(static_cast<int64_t>(value));
  }
  return QString::number(value, 'g', 15);
}

}  // namespace

// The basis also holds the user against whom ownership is tested, so it matters even after an
// order exists.
TerminalOrderFacts::TerminalOrderFacts(ProviderContainer& container, Basis basis)
    : m_container(container), m_basis(std::move(basis)) {}

const AppLocalizations& TerminalOrderFacts::l10n() const {
  return *m_container.read(appLocalizationsProvider);
}

// Returned by value, so a caller's state stays the same through a whole calculation or across a
// wait; it has to be read again to see later changes.
CurrentOrderState TerminalOrderFacts::_orderState() const {
  return m_container.read(currentOrderProvider);
}

BranchSettings TerminalOrderFacts::_branchSettings() const {
  return m_container.read(branchSettingsProvider);
}

// No order and an order without lines look the same to callers: both give an empty list.
core::List<core::OrderItem> TerminalOrderFacts::_cartItems(const CurrentOrderState& state) {
  return state.order ? state.order->items : core::List<core::OrderItem>();
}

// Adds the lines' own totals, before discount, service charge and delivery fee.
double TerminalOrderFacts::_subtotalOf(const CurrentOrderState& state) const {
  double sum = 0;
  for (const auto& line : _cartItems(state)) sum += line.totalPrice;
  return sum;
}

double TerminalOrderFacts::_takeawaySubtotalOf(const CurrentOrderState& state) const {
  double sum = 0;
  for (const auto& line : _cartItems(state)) {
    if (line.takeaway) sum += line.totalPrice;
  }
  return sum;
}

// Taken by subtraction, so the two parts add up to the subtotal: with 42,000 in all and 12,000 of
// it takeaway, 30,000 is left.
double TerminalOrderFacts::_dineInSubtotalOf(const CurrentOrderState& state) const {
  return _subtotalOf(state) - _takeawaySubtotalOf(state);
}

namespace {

// Counts units, not lines: takeaway lines of 2 and 3 give 5. A line's weight plays no part.
double takeawayUnitsOf(const core::List<core::OrderItem>& lines) {
  double units = 0;
  for (const auto& line : lines) {
    if (line.takeaway) units += static_cast<double>(line.quantity);
  }
  return units;
}

}  // namespace

// The table and the room are kept in local optionals because the calculation receives plain
// pointers to them, null when there is none. An order that is not dine-in passes zero units and
// zero sums, so its lines do not enter the charge.
double TerminalOrderFacts::_serviceChargeOf(const CurrentOrderState& state) const {
  const auto table = _currentTable();
  const auto room = _currentRoom();
  const BranchSettings settings = _branchSettings();
  if (_orderTypeOf(state) != core::OrderType::dineIn) {
    return computeServiceCharge(room ? &*room : nullptr, 0, settings, table ? &*table : nullptr, 0,
                                0);
  }
  return computeServiceCharge(room ? &*room : nullptr, takeawayUnitsOf(_cartItems(state)), settings,
                              table ? &*table : nullptr, _dineInSubtotalOf(state),
                              _takeawaySubtotalOf(state));
}

// The same calculation as _serviceChargeOf with the dine-in sum set to 0, which leaves the
// takeaway lines of a dine-in order as its only basis. The arguments must stay in step with that
// method, or the part would no longer match the whole.
double TerminalOrderFacts::_takeawayServiceChargeOf(const CurrentOrderState& state) const {
  const auto table = _currentTable();
  const auto room = _currentRoom();
  const BranchSettings settings = _branchSettings();
  const bool dineIn = _orderTypeOf(state) == core::OrderType::dineIn;
  return computeServiceCharge(
      room ? &*room : nullptr, dineIn ? takeawayUnitsOf(_cartItems(state)) : 0, settings,
      table ? &*table : nullptr, 0, dineIn ? _takeawaySubtotalOf(state) : 0);
}

double TerminalOrderFacts::_servicePercentOf(const CurrentOrderState& state) const {
  if (_orderTypeOf(state) != core::OrderType::dineIn) return 0;
  const auto table = _currentTable();
  const auto room = _currentRoom();
  return serviceChargeTotalPercent(room ? &*room : nullptr, _branchSettings(),
                                   table ? &*table : nullptr);
}

// Uses the branch settings alone; _roomServicePercentOf below uses only the room and the table.
double TerminalOrderFacts::_branchServicePercentOf(const CurrentOrderState& state) const {
  if (_orderTypeOf(state) != core::OrderType::dineIn) return 0;
  return branchServicePercent(_branchSettings());
}

double TerminalOrderFacts::_roomServicePercentOf(const CurrentOrderState& state) const {
  if (_orderTypeOf(state) != core::OrderType::dineIn) return 0;
  const auto table = _currentTable();
  const auto room = _currentRoom();
  return placeServicePercent(room ? &*room : nullptr, table ? &*table : nullptr);
}

// Held at zero when the discount exceeds the bill: 50,000 plus a charge of 5,000 less 60,000 gives
// 0, not -5,000. The delivery fee is not added here; _figuresOf reports it beside the total.
double TerminalOrderFacts::_totalOf(const CurrentOrderState& state) const {
  const double discount = state.order ? state.order->discount : 0;
  return std::max(0.0, _subtotalOf(state) + _serviceChargeOf(state) - discount);
}

// Built from the raw settings on each call, so changed settings apply at the next reading.
core::DeliveryTerms TerminalOrderFacts::_deliveryTerms() const {
  return core::DeliveryTerms::fromSettings(_branchSettings().raw());
}

// One basis feeds the fee, the free mark and the minimum warning, so all three judge the same
// order by the same numbers. The type is only recorded here, and the delivery terms receive it
// with the rest.
TerminalOrderFacts::DeliveryBasis TerminalOrderFacts::_deliveryBasisOf(
    const CurrentOrderState& state) const {
  DeliveryBasis basis;
  basis.isDelivery = _orderTypeOf(state) == core::OrderType::delivery;
  for (const auto& line : _cartItems(state)) {
    // Quantities are summed over all lines, and a line without a weight adds nothing to the
    // weight.
    basis.units += line.quantity;
    basis.weight += line.weight.value_or(0);
  }
  // The discount counts against the amount, while the service charge is left out: 80,000 of lines
  // with 5,000 off gives 75,000.
  basis.amount = _subtotalOf(state) - (state.order ? state.order->discount : 0.0);
  return basis;
}

double TerminalOrderFacts::_deliveryFeeOf(const CurrentOrderState& state) const {
  const DeliveryBasis b = _deliveryBasisOf(state);
  return _deliveryTerms().feeFor(b.isDelivery, b.units, b.amount, b.weight);
}

bool TerminalOrderFacts::_deliveryIsFreeOf(const CurrentOrderState& state) const {
  const DeliveryBasis b = _deliveryBasisOf(state);
  return _deliveryTerms().isFreeFor(b.isDelivery, b.units, b.amount, b.weight);
}

std::optional<QString> TerminalOrderFacts::_deliveryMinWarningOf(
    const CurrentOrderState& state) const {
  const DeliveryBasis b = _deliveryBasisOf(state);
  const auto shortfall =
      _deliveryTerms().minimumShortfall(b.isDelivery, b.units, b.amount, b.weight);
  if (!shortfall) return std::nullopt;
  QString minimum;
  // The warning names the required minimum, not how much is missing. An amount is written as
  // currency; a quantity of 3 is written as "3" with the unit for pieces, or for kilograms when
  // the terms go by weight.
  if (shortfall->byAmount) {
    minimum = text(core::NumExt::currency(shortfall->minimum));
  } else {
    minimum = plainNumber(shortfall->minimum) + u' ' +
              l10n().text(shortfall->unit == core::DeliveryQuantityUnit::weight ? kKg : kPcs);
  }
  return l10n().text(kMinimumOrder) + minimum;
}

QString TerminalOrderFacts::_formatCurrency(double amount) {
  return text(core::formatCurrency(amount));
}

// Everything is derived from the one state passed in, so the receipt's rows agree with each other.
// A missing order gives zero sums and no discount.
ReceiptFigures TerminalOrderFacts::_figuresOf(const CurrentOrderState& state) const {
  return {
      .subtotal = _subtotalOf(state),
      .dineInSubtotal = _dineInSubtotalOf(state),
      .takeawaySubtotal = _takeawaySubtotalOf(state),
      .serviceCharge = _serviceChargeOf(state),
      .deliveryFee = _deliveryFeeOf(state),
      .deliveryIsFree = _deliveryIsFreeOf(state),
      .deliveryMinWarning = _deliveryMinWarningOf(state),
      .takeawayServiceCharge = _takeawayServiceChargeOf(state),
      .servicePercent = _servicePercentOf(state),
      .tax = 0,
      .discount = state.order ? state.order->discount : 0,
      .total = _totalOf(state),
  };
}

// --- Ownership and place -------------------------------------------------------

core::OrderType TerminalOrderFacts::_orderTypeOf(const CurrentOrderState& state) const {
  // The order's type wins as soon as there is an order, even if the terminal was opened for
  // another type.
  return state.order ? state.order->orderType : m_basis.orderType;
}

bool TerminalOrderFacts::_splitsTakeaway(const CurrentOrderState& state) const {
  return _orderTypeOf(state) == core::OrderType::dineIn;
}

// Reads the current state itself instead of taking one. The table, the room and the service charge
// that depends on them therefore follow the live order, even when a caller passes an older state
// to a money method. An empty table id on the order counts as none and falls back to the basis.
std::optional<std::string> TerminalOrderFacts::_effectiveTableId() const {
  const CurrentOrderState state = _orderState();
  if (state.order && state.order->tableId && !state.order->tableId->empty()) {
    return state.order->tableId;
  }
  return m_basis.tableId;
}

namespace {

// Gives none for a missing or empty id, for a list that is not there and for an id not found in
// it. The table is returned as a copy, independent of the list.
std::optional<core::RestaurantTable> tableWithId(
    const std::optional<std::vector<core::RestaurantTable>>& tables,
    const std::optional<std::string>& id) {
  if (!id || id->empty() || !tables) return std::nullopt;
  for (const auto& table : *tables) {
    if (table.id == *id) return table;
  }
  return std::nullopt;
}

}  // namespace

std::optional<core::RestaurantTable> TerminalOrderFacts::_currentTable() const {
  return tableWithId(m_container.read(tablesProvider), _effectiveTableId());
}

std::optional<core::Room> TerminalOrderFacts::_roomOfTable(
    const std::optional<std::string>& id) const {
  const auto table = tableWithId(m_container.read(tablesProvider), id);
  if (!table) return std::nullopt;
  // Tables of older plans name their room only by section.
  const std::string key =
      table->roomId && !table->roomId->empty() ? *table->roomId : table->section;
  // An empty roomId counts as missing. With no roomId and section "r2", the room whose id is "r2"
  // is taken; the section is compared with ids, not with names.
  if (key.empty()) return std::nullopt;
  const auto& rooms = m_container.read(roomsProvider);
  if (!rooms) return std::nullopt;
  for (const auto& room : *rooms) {
    if (room.id == key) return room;
  }
  return std::nullopt;
}

std::optional<core::Room> TerminalOrderFacts::_currentRoom() const {
  return _roomOfTable(_effectiveTableId());
}

// The basis number is used when the table cannot be found, for instance while the list of tables
// is absent.
std::optional<int64_t> TerminalOrderFacts::_effectiveTableNumber() const {
  if (const auto table = _currentTable()) return table->number;
  return m_basis.tableNumber;
}

// Without a loaded list of employees the owner is simply unknown, and the callers below handle
// that as none.
std::optional<core::User> TerminalOrderFacts::_orderOwner(
    const std::optional<std::string>& waiterId) const {
  const std::vector<core::User> employees =
      m_container.read(employeesProvider).valueOr(std::vector<core::User>());
  const core::User* owner = employeeFor(waiterId, employees);
  // The pointer can refer into the local list, so the user is copied out before that list is
  // destroyed.
  return owner ? std::optional<core::User>(*owner) : std::nullopt;
}

bool TerminalOrderFacts::_isReadOnlyFor(const std::optional<std::string>& waiterId) const {
  return !canEditOrder(m_basis.user, waiterId);
}

// Concerns only a user who is a waiter: "w1" looking at an order of "w2" gives true, while an
// unassigned order, an own order or a user of another role gives false.
bool TerminalOrderFacts::_isForeignWaiterFor(const std::optional<std::string>& waiterId) const {
  return waiterId && !waiterId->empty() && m_basis.user.role == core::UserRole::waiter &&
         *waiterId != m_basis.user.id;
}

std::optional<QString> TerminalOrderFacts::_waiterNameFor(
    const std::optional<std::string>& waiterId) const {
  const auto owner = _orderOwner(waiterId);
  return owner ? std::optional<QString>(text(owner->name)) : std::nullopt;
}

// An unknown or missing owner is captioned with the general word for a waiter.
QString TerminalOrderFacts::_ownerRoleCaption(const std::optional<std::string>& waiterId,
                                              const AppLocalizations& l10n) const {
  const auto owner = _orderOwner(waiterId);
  return owner ? localized(l10n, owner->role) : l10n.text(kWaiter);
}

// A room whose name is only spaces counts as unnamed, and the kind of order is shown instead, as
// it is when there is no room.
QString TerminalOrderFacts::_locationLabel() const {
  if (const auto room = _currentRoom()) {
    const QString name = text(room->name).trimmed();
    if (!name.isEmpty()) return name;
  }
  const CurrentOrderState state = _orderState();
  return orderKindLabel(l10n(), _orderTypeOf(state),
                        state.order ? state.order->source : core::OrderSource::own);
}

// A label of only spaces counts as none, so _tableLabel can go on to the number.
std::optional<QString> TerminalOrderFacts::_effectiveTableLabel() const {
  const auto table = _currentTable();
  if (!table || !table->label) return std::nullopt;
  const QString label = text(*table->label).trimmed();
  return label.isEmpty() ? std::nullopt : std::optional<QString>(label);
}

// A table labelled "VIP" with number 7 shows "VIP"; without a label it shows the table word and 7.
// None is left only when there is no number either.
std::optional<QString> TerminalOrderFacts::_tableLabel() const {
  if (auto label = _effectiveTableLabel()) return label;
  if (const auto number = _effectiveTableNumber()) {
    return l10n().text(kTable) + QString::number(*number);
  }
  return std::nullopt;
}

QString TerminalOrderFacts::_placeBreadcrumb() const {
  const QString location = _locationLabel();
  const auto table = _tableLabel();
  return table ? location + QStringLiteral(" → ") + *table : location;
}

// The creation time in the local zone, padded to two digits: five past nine is "09:05".
std::optional<QString> TerminalOrderFacts::_openedAtLabel(const core::Order* order) {
  if (!order) return std::nullopt;
  const auto civil = order->createdAt.toLocal().civil();
  return QStringLiteral("%1:%2")
      .arg(civil.hour, 2, 10, QLatin1Char('0'))
      .arg(civil.minute, 2, 10, QLatin1Char('0'));
}

// --- Footer --------------------------------------------------------------------

TerminalFooterPhase TerminalOrderFacts::_footerPhase(const CurrentOrderState& state) const {
  // Ownership makes the footer read-only only while this setting is on. With no order the waiter
  // is none and the status counts as draft.
  const bool forceClose = m_container.read(forceCloseOrdersProvider);
  const bool forcedReadOnly =
      forceClose && _isReadOnlyFor(state.order ? state.order->waiterId : std::nullopt);
  return terminalFooterPhase(forcedReadOnly, _branchSettings().serviceMode(), _orderTypeOf(state),
                             state.order ? state.order->status : core::OrderStatus::draft);
}

// The counterpart of the forced read-only case in _footerPhase: for an order the user may not
// edit, payment is blocked here while the setting is off, and the footer turns read-only while it
// is on. Both read the same provider, so a change to one condition has to be weighed against the
// other.
bool TerminalOrderFacts::_payBlockedByOwnership(const CurrentOrderState& state) const {
  return _isReadOnlyFor(state.order ? state.order->waiterId : std::nullopt) &&
         !m_container.read(forceCloseOrdersProvider);
}

QString TerminalOrderFacts::_orderWord() const {
  return l10n().text(kOrder);
}

}  // namespace cashier
