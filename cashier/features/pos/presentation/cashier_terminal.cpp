#include "cashier/features/pos/presentation/cashier_terminal.h"

#include <QEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/domain/employee_names.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/message_bar_margin.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/core/ws/ws_payload_read.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/features/auth/providers/auth_providers.h"
#include "cashier/features/floor_plan/providers/rooms_provider.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/pos/domain/can_edit_order.h"
#include "cashier/features/pos/domain/cart_signature.h"
#include "cashier/features/pos/domain/current_order_state.h"
#include "cashier/features/pos/domain/order_rules.h"
#include "cashier/features/pos/presentation/panels/cart_panel.h"
#include "cashier/features/pos/presentation/panels/order_screen_mobile.h"
#include "cashier/features/pos/presentation/panels/terminal_overflow_menu.h"
#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"
#include "cashier/features/pos/presentation/terminal_add_flow.h"
#include "cashier/features/pos/presentation/terminal_dialog_host.h"
#include "cashier/features/pos/presentation/terminal_flow_texts.h"
#include "cashier/features/pos/presentation/terminal_menu_area.h"
#include "cashier/features/pos/presentation/terminal_scanner.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/settings/domain/branch_settings.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "cashier/l10n/labels.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/order_error_text.h"
#include "core/utils/money.h"
#include "core/ws/ws_message.h"
#include "ui_kit/pos_button.h"

namespace cashier {

namespace {

constexpr LocalizedText kConflict{
    "Another cashier modified this order. Reloaded latest version.",
    "Другой кассир изменил заказ. Загружена обновлённая версия.",
    "Boshqa kassir buyurtmani o'zgartirdi. Yangilangan versiya yuklandi.",
    "Бошқа кассир буюртмани ўзгартирди. Янгиланган версия юкланди."};
constexpr LocalizedText kLockedAnonymous{"Another cashier is editing this order. Please wait.",
                                         "Заказ редактирует другой кассир. Пожалуйста, подождите.",
                                         "Buyurtmani boshqa kassir tahrirlamoqda. Iltimos kuting.",
                                         "Буюртмани бошқа кассир таҳрирламоқда. Илтимос кутинг."};
constexpr LocalizedText kLockedBy{
    "%1 is editing this order. Please wait.", "Заказ редактирует %1. Пожалуйста, подождите.",
    "Buyurtmani %1 tahrirlamoqda. Iltimos kuting.", "Буюртмани %1 таҳрирламоқда. Илтимос кутинг."};
constexpr LocalizedText kLockTaken{
    "Your edit lock was taken — the order is being force-closed at another terminal.",
    "Блокировка редактирования перешла к другому терминалу — заказ закрывают принудительно.",
    "Tahrir qulfi boshqa terminalga o'tdi — buyurtma majburiy yopilmoqda.",
    "Таҳрир қулфи бошқа терминалга ўтди — буюртма мажбурий ёпилмоқда."};
constexpr LocalizedText kClosedElsewhere{
    "The order was closed on another terminal", "Заказ закрыт на другом терминале",
    "Buyurtma boshqa terminalda yopildi", "Буюртма бошқа терминалда ёпилди"};
constexpr LocalizedText kCancelledElsewhere{
    "The order was cancelled on another terminal", "Заказ отменён на другом терминале",
    "Buyurtma boshqa terminalda bekor qilindi", "Буюртма бошқа терминалда бекор қилинди"};
// %1: the delivery platform's name.
constexpr LocalizedText kCancelledByPlatform{"%1 cancelled the order", "Заказ отменён сервисом %1",
                                             "Buyurtmani %1 bekor qildi",
                                             "Буюртмани %1 бекор қилди"};
constexpr LocalizedText kMinimumOrder{
    "Minimum order: ", "Минимальный заказ: ", "Minimal buyurtma: ", "Минимал буюртма: "};
constexpr LocalizedText kKg{"kg", "кг", "kg", "кг"};
constexpr LocalizedText kPcs{"pcs", "шт", "dona", "дона"};
constexpr LocalizedText kOrder{"Order", "Заказ", "Buyurtma", "Буюртма"};
constexpr LocalizedText kWaiter{"Waiter", "Официант", "Ofitsant", "Официант"};
constexpr LocalizedText kTable{"Table ", "Стол ", "Stol ", "Стол "};

const QColor kErrorRed = QColor::fromRgba(0xFFEF4444);
constexpr std::chrono::seconds kErrorDuration{3};
constexpr std::chrono::seconds kNoticeDuration{2};

QString text(const std::string& value) {
  return QString::fromStdString(value);
}

// A plain number: whole ones without decimals.
QString plainNumber(double value) {
  if (std::floor(value) == value && std::fabs(value) < 1e15) {
    return QString::number(static_cast<int64_t>(value));
  }
  return QString::number(value, 'g', 15);
}

}  // namespace

CashierTerminal::CashierTerminal(Consumer& consumer, Inputs inputs, QWidget* parent)
    : QWidget(parent),
      m_consumer(consumer),
      m_inputs(std::move(inputs)),
      m_cartTab(CartTab::dineIn),
      m_root(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("CashierTerminal"));
  m_root->setContentsMargins(0, 0, 0, 0);
  m_root->setSpacing(0);
  const CurrentOrderState& first = m_consumer.read(currentOrderProvider);
  if (first.order) m_cleanSignature = cleanSignatureFor(*first.order);

  m_consumer.listen(wsOrderEventsProvider, [this](const AsyncValue<core::WsMessage>& event) {
    // A reconnect shows the last message again while loading; that is no news.
    if (event.isLoading() || event.hasError() || !event.hasValue()) return;
    const core::WsMessage message = *event.value();
    if (!message.payload) return;
    _onRemoteOrderClosure(message);
    _onLockTaken(message);
  });
  m_consumer.listen(currentOrderProvider, [this](const std::optional<CurrentOrderState>& previous,
                                                 const CurrentOrderState& next) {
    const bool first = !m_heardOrder;
    m_heardOrder = true;
    _onOrderChanged(previous, next, first);
  });
  _startMenuSide();
  m_consumer.render([this] {
    (void)m_consumer.watch(appLocalizationsProvider);
    m_builtMobile.reset();
    _buildContent();
  });
}

CashierTerminal::~CashierTerminal() = default;

bool CashierTerminal::showsMobileLayout() const {
  return m_mobile != nullptr;
}
TerminalReceiptColumn* CashierTerminal::receiptColumn() const {
  return m_column;
}
TerminalMenuArea* CashierTerminal::menuArea() const {
  return m_menuArea;
}
OrderScreenMobile* CashierTerminal::mobileScreen() const {
  return m_mobile;
}
CartPanel* CashierTerminal::cartPanel() const {
  return m_cart;
}

bool CashierTerminal::event(QEvent* event) {
  // The layout follows the window it is shown in.
  const auto type = event->type();
  if (type == QEvent::ParentChange || type == QEvent::Show || type == QEvent::Resize ||
      type == PosSettingsChangeEvent::type()) {
    _buildContent();
    _applyColumnWidth();
    // The pinned tools that fit follow the width and the scale.
    if (type == QEvent::Resize || type == PosSettingsChangeEvent::type()) {
      m_headerLook.clear();
      // A new scale asks for a "More actions" button of its size.
      if (type == PosSettingsChangeEvent::type()) m_headerMenu.clear();
      _refreshHeader();
    }
  }
  return QWidget::event(event);
}

const AppLocalizations& CashierTerminal::l10n() const {
  return *m_consumer.read(appLocalizationsProvider);
}

CurrentOrderState CashierTerminal::_orderState() const {
  return m_consumer.read(currentOrderProvider);
}

BranchSettings CashierTerminal::_branchSettings() const {
  return m_consumer.read(branchSettingsProvider);
}

void CashierTerminal::setPendingOrderNote(std::optional<QString> note) {
  m_pendingOrderNote = std::move(note);
  if (m_column) _buildReceiptColumn(_orderState());
  if (m_mobile) _refreshMobile();
}

// --- Order changes and remote events -----------------------------------------

void CashierTerminal::_onOrderChanged(const std::optional<CurrentOrderState>& previous,
                                      const CurrentOrderState& next, bool first) {
  // The first change is judged as the first state seen: a state that came
  // conflicted or locked shows its notice then.
  const CurrentOrderState* before = first || !previous ? nullptr : &*previous;
  if (next.conflictedRecently && (!before || !before->conflictedRecently)) {
    _showErrorSnack(l10n().text(kConflict));
  }
  if (next.lockedByOther && (!before || !before->lockedByOther)) {
    _showErrorSnack(_lockHolderNotice(next));
  }
  if (previous && previous->order && !next.order) {
    if (m_menuArea) m_menuArea->resetChoices();
    m_selectedCategoryId.reset();
    m_showAllProducts = false;
    m_searchQuery.clear();
    m_pendingOrderNote.reset();
    m_cleanSignature.reset();
  }
  if (next.order && (!previous || !previous->order || previous->order->id != next.order->id)) {
    auto signature = cleanSignatureFor(*next.order);
    if (signature != m_cleanSignature || m_activeGuest) {
      m_cleanSignature = std::move(signature);
      m_activeGuest.reset();
    }
  }
}

QString CashierTerminal::_lockHolderNotice(const CurrentOrderState& state) const {
  const auto& name = state.lockedByEmployeeName;
  return name ? l10n().text(kLockedBy).arg(text(*name)) : l10n().text(kLockedAnonymous);
}

void CashierTerminal::_onRemoteOrderClosure(const core::WsMessage& message) {
  if (!message.payload) return;
  const auto& config = m_consumer.read(connectionConfigProvider);
  const std::optional<std::string> deviceId =
      config ? std::optional<std::string>(config->cashierDeviceId) : std::nullopt;
  const CurrentOrderState state = _orderState();
  const std::string orderId = state.order ? state.order->id : std::string();
  const auto status = remoteTerminalClosure(deviceId, orderId, message.payload, message.type);
  if (!status) return;
  const core::OrderSource source = state.order ? state.order->source : core::OrderSource::own;
  QString notice;
  switch (remoteClosureMessage(*status, source)) {
    case RemoteClosureMessage::closedElsewhere:
      notice = l10n().text(kClosedElsewhere);
      break;
    case RemoteClosureMessage::cancelledElsewhere:
      notice = l10n().text(kCancelledElsewhere);
      break;
    case RemoteClosureMessage::cancelledByAggregator:
      // Every delivery platform is named by its own name.
      notice = l10n()
                   .text(kCancelledByPlatform)
                   .arg(localizedOrNull(l10n(), source).value_or(QString()));
      break;
  }
  _showErrorSnack(notice);
  auto clearing = m_consumer.read(currentOrderProvider.notifier()).clear();
  spawn(_backAfter(std::move(clearing)));
}

QCoro::Task<> CashierTerminal::_backAfter(QCoro::Task<> clearing) {
  const LifetimeGuard shown = screenGuard(this);
  co_await clearing;
  if (!shown) co_return;
  if (m_inputs.onBack) m_inputs.onBack();
}

void CashierTerminal::_onLockTaken(const core::WsMessage& message) {
  if (message.type != "order.lockTaken" || !message.payload) return;
  const CurrentOrderState state = _orderState();
  const auto textAt = [&](const char* key) { return payloadString(*message.payload, key); };
  if (!state.order || textAt("orderId") != state.order->id) return;
  const auto& config = m_consumer.read(connectionConfigProvider);
  if (!config || config->cashierDeviceId.empty()) return;
  if (textAt("previousDeviceId") != config->cashierDeviceId) return;
  std::optional<std::string> name;
  if (const auto holder = _waiterNameFor(textAt("newEmployeeId"))) name = holder->toStdString();
  // Shown first: the lock notice of the order change follows it.
  _showErrorSnack(l10n().text(kLockTaken));
  m_consumer.read(currentOrderProvider.notifier()).onLockTakenRemotely(name);
}

// --- Notices -------------------------------------------------------------------

void CashierTerminal::_showErrorSnack(const QString& message,
                                      std::optional<std::chrono::milliseconds> duration) {
  auto* host = MessageBarHost::of(this);
  if (!host) return;
  const CurrentOrderState state = _orderState();
  const ProductNameLookup productName = [this](const QString& id) { return _productNameById(id); };
  host->show({.text = orderErrorSnackText(message, state.lastError.get(), l10n(), productName),
              .duration = duration.value_or(kErrorDuration),
              .background = kErrorRed,
              .margin = snackBarMarginAboveVersionPill(this),
              .floating = true});
}

std::optional<QString> CashierTerminal::_productNameById(const QString& productId) const {
  if (!m_addFlow) return std::nullopt;
  return m_addFlow->_productNameById(productId);
}

void CashierTerminal::_showNotice(const QString& message) {
  auto* host = MessageBarHost::of(this);
  if (!host) return;
  const int half = window() ? window()->width() / 2 : width() / 2;
  host->show({.text = message,
              .duration = kNoticeDuration,
              .margin = snackBarMarginAboveVersionPill(this, 16, half + 16),
              .floating = true});
}

QCoro::Task<bool> CashierTerminal::_runOrderStep(std::function<QCoro::Task<bool>()> operation,
                                                 LocalizedText fallback) {
  const LifetimeGuard shown = screenGuard(this);
  // Read before the operation starts: its refusals may come before its first wait.
  const std::shared_ptr<const Failure> before = m_consumer.read(currentOrderProvider).lastError;
  auto step = operation();
  const bool done = co_await step;
  if (done || !shown) co_return done;
  const std::shared_ptr<const Failure> after = m_consumer.read(currentOrderProvider).lastError;
  const QString fallbackText = l10n().text(fallback);
  _showErrorSnack(after && after != before ? text(after->message()) : fallbackText);
  co_return false;
}

QCoro::Task<bool> CashierTerminal::_mutateLineOrShowError(
    std::function<QCoro::Task<bool>()> operation) {
  return _runOrderStep(std::move(operation), {"—", "—", "—", "—"});
}

QString CashierTerminal::_viewOnlyText(const std::optional<std::string>& waiterId) const {
  return l10n().text(kViewOnly).arg(_waiterNameFor(waiterId).value_or(QString()));
}

QString CashierTerminal::_orderWord() const {
  return l10n().text(kOrder);
}

// --- Money ---------------------------------------------------------------------

core::List<core::OrderItem> CashierTerminal::_cartItems(const CurrentOrderState& state) {
  return state.order ? state.order->items : core::List<core::OrderItem>();
}

double CashierTerminal::_subtotalOf(const CurrentOrderState& state) const {
  double sum = 0;
  for (const auto& line : _cartItems(state)) sum += line.totalPrice;
  return sum;
}

double CashierTerminal::_takeawaySubtotalOf(const CurrentOrderState& state) const {
  double sum = 0;
  for (const auto& line : _cartItems(state)) {
    if (line.takeaway) sum += line.totalPrice;
  }
  return sum;
}

double CashierTerminal::_dineInSubtotalOf(const CurrentOrderState& state) const {
  return _subtotalOf(state) - _takeawaySubtotalOf(state);
}

namespace {

double takeawayUnitsOf(const core::List<core::OrderItem>& lines) {
  double units = 0;
  for (const auto& line : lines) {
    if (line.takeaway) units += static_cast<double>(line.quantity);
  }
  return units;
}

}  // namespace

double CashierTerminal::_serviceChargeOf(const CurrentOrderState& state) const {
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

double CashierTerminal::_takeawayServiceChargeOf(const CurrentOrderState& state) const {
  const auto table = _currentTable();
  const auto room = _currentRoom();
  const BranchSettings settings = _branchSettings();
  const bool dineIn = _orderTypeOf(state) == core::OrderType::dineIn;
  return computeServiceCharge(
      room ? &*room : nullptr, dineIn ? takeawayUnitsOf(_cartItems(state)) : 0, settings,
      table ? &*table : nullptr, 0, dineIn ? _takeawaySubtotalOf(state) : 0);
}

double CashierTerminal::_servicePercentOf(const CurrentOrderState& state) const {
  if (_orderTypeOf(state) != core::OrderType::dineIn) return 0;
  const auto table = _currentTable();
  const auto room = _currentRoom();
  return serviceChargeTotalPercent(room ? &*room : nullptr, _branchSettings(),
                                   table ? &*table : nullptr);
}

double CashierTerminal::_branchServicePercentOf(const CurrentOrderState& state) const {
  if (_orderTypeOf(state) != core::OrderType::dineIn) return 0;
  return branchServicePercent(_branchSettings());
}

double CashierTerminal::_roomServicePercentOf(const CurrentOrderState& state) const {
  if (_orderTypeOf(state) != core::OrderType::dineIn) return 0;
  const auto table = _currentTable();
  const auto room = _currentRoom();
  return placeServicePercent(room ? &*room : nullptr, table ? &*table : nullptr);
}

double CashierTerminal::_totalOf(const CurrentOrderState& state) const {
  const double discount = state.order ? state.order->discount : 0;
  return std::max(0.0, _subtotalOf(state) + _serviceChargeOf(state) - discount);
}

core::DeliveryTerms CashierTerminal::_deliveryTerms() const {
  return core::DeliveryTerms::fromSettings(_branchSettings().raw());
}

CashierTerminal::DeliveryBasis CashierTerminal::_deliveryBasisOf(
    const CurrentOrderState& state) const {
  DeliveryBasis basis;
  basis.isDelivery = _orderTypeOf(state) == core::OrderType::delivery;
  for (const auto& line : _cartItems(state)) {
    basis.units += line.quantity;
    basis.weight += line.weight.value_or(0);
  }
  basis.amount = _subtotalOf(state) - (state.order ? state.order->discount : 0.0);
  return basis;
}

double CashierTerminal::_deliveryFeeOf(const CurrentOrderState& state) const {
  const DeliveryBasis b = _deliveryBasisOf(state);
  return _deliveryTerms().feeFor(b.isDelivery, b.units, b.amount, b.weight);
}

bool CashierTerminal::_deliveryIsFreeOf(const CurrentOrderState& state) const {
  const DeliveryBasis b = _deliveryBasisOf(state);
  return _deliveryTerms().isFreeFor(b.isDelivery, b.units, b.amount, b.weight);
}

std::optional<QString> CashierTerminal::_deliveryMinWarningOf(
    const CurrentOrderState& state) const {
  const DeliveryBasis b = _deliveryBasisOf(state);
  const auto shortfall =
      _deliveryTerms().minimumShortfall(b.isDelivery, b.units, b.amount, b.weight);
  if (!shortfall) return std::nullopt;
  QString minimum;
  if (shortfall->byAmount) {
    minimum = text(core::NumExt::currency(shortfall->minimum));
  } else {
    minimum = plainNumber(shortfall->minimum) + u' ' +
              l10n().text(shortfall->unit == core::DeliveryQuantityUnit::weight ? kKg : kPcs);
  }
  return l10n().text(kMinimumOrder) + minimum;
}

QString CashierTerminal::_formatCurrency(double amount) {
  return text(core::formatCurrency(amount));
}

ReceiptFigures CashierTerminal::_figuresOf(const CurrentOrderState& state) const {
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

core::OrderType CashierTerminal::_orderTypeOf(const CurrentOrderState& state) const {
  return state.order ? state.order->orderType : m_inputs.orderType;
}

bool CashierTerminal::_splitsTakeaway(const CurrentOrderState& state) const {
  return _orderTypeOf(state) == core::OrderType::dineIn;
}

std::optional<std::string> CashierTerminal::_effectiveTableId() const {
  const CurrentOrderState state = _orderState();
  if (state.order && state.order->tableId && !state.order->tableId->empty()) {
    return state.order->tableId;
  }
  return m_inputs.tableId;
}

namespace {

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

std::optional<core::RestaurantTable> CashierTerminal::_currentTable() const {
  return tableWithId(m_consumer.read(tablesProvider), _effectiveTableId());
}

std::optional<core::Room> CashierTerminal::_roomOfTable(
    const std::optional<std::string>& id) const {
  const auto table = tableWithId(m_consumer.read(tablesProvider), id);
  if (!table) return std::nullopt;
  // Tables of older plans name their room only by section.
  const std::string key =
      table->roomId && !table->roomId->empty() ? *table->roomId : table->section;
  if (key.empty()) return std::nullopt;
  const auto& rooms = m_consumer.read(roomsProvider);
  if (!rooms) return std::nullopt;
  for (const auto& room : *rooms) {
    if (room.id == key) return room;
  }
  return std::nullopt;
}

std::optional<core::Room> CashierTerminal::_currentRoom() const {
  return _roomOfTable(_effectiveTableId());
}

std::optional<int64_t> CashierTerminal::_effectiveTableNumber() const {
  if (const auto table = _currentTable()) return table->number;
  return m_inputs.tableNumber;
}

std::optional<core::User> CashierTerminal::_orderOwner(
    const std::optional<std::string>& waiterId) const {
  const std::vector<core::User> employees =
      m_consumer.read(employeesProvider).valueOr(std::vector<core::User>());
  const core::User* owner = employeeFor(waiterId, employees);
  return owner ? std::optional<core::User>(*owner) : std::nullopt;
}

bool CashierTerminal::_isReadOnlyFor(const std::optional<std::string>& waiterId) const {
  return !canEditOrder(m_inputs.user, waiterId);
}

bool CashierTerminal::_isForeignWaiterFor(const std::optional<std::string>& waiterId) const {
  return waiterId && !waiterId->empty() && m_inputs.user.role == core::UserRole::waiter &&
         *waiterId != m_inputs.user.id;
}

std::optional<QString> CashierTerminal::_waiterNameFor(
    const std::optional<std::string>& waiterId) const {
  const auto owner = _orderOwner(waiterId);
  return owner ? std::optional<QString>(text(owner->name)) : std::nullopt;
}

QString CashierTerminal::_ownerRoleCaption(const std::optional<std::string>& waiterId,
                                           const AppLocalizations& l10n) const {
  const auto owner = _orderOwner(waiterId);
  return owner ? localized(l10n, owner->role) : l10n.text(kWaiter);
}

QString CashierTerminal::_locationLabel() const {
  if (const auto room = _currentRoom()) {
    const QString name = text(room->name).trimmed();
    if (!name.isEmpty()) return name;
  }
  const CurrentOrderState state = _orderState();
  return orderKindLabel(l10n(), _orderTypeOf(state),
                        state.order ? state.order->source : core::OrderSource::own);
}

std::optional<QString> CashierTerminal::_effectiveTableLabel() const {
  const auto table = _currentTable();
  if (!table || !table->label) return std::nullopt;
  const QString label = text(*table->label).trimmed();
  return label.isEmpty() ? std::nullopt : std::optional<QString>(label);
}

std::optional<QString> CashierTerminal::_tableLabel() const {
  if (auto label = _effectiveTableLabel()) return label;
  if (const auto number = _effectiveTableNumber()) {
    return l10n().text(kTable) + QString::number(*number);
  }
  return std::nullopt;
}

QString CashierTerminal::_placeBreadcrumb() const {
  const QString location = _locationLabel();
  const auto table = _tableLabel();
  return table ? location + QStringLiteral(" → ") + *table : location;
}

std::optional<QString> CashierTerminal::_openedAtLabel(const core::Order* order) {
  if (!order) return std::nullopt;
  const auto civil = order->createdAt.toLocal().civil();
  return QStringLiteral("%1:%2")
      .arg(civil.hour, 2, 10, QLatin1Char('0'))
      .arg(civil.minute, 2, 10, QLatin1Char('0'));
}

// --- Footer --------------------------------------------------------------------

TerminalFooterPhase CashierTerminal::_footerPhase(const CurrentOrderState& state) const {
  const bool forceClose = m_consumer.read(forceCloseOrdersProvider);
  const bool forcedReadOnly =
      forceClose && _isReadOnlyFor(state.order ? state.order->waiterId : std::nullopt);
  return terminalFooterPhase(forcedReadOnly, _branchSettings().serviceMode(), _orderTypeOf(state),
                             state.order ? state.order->status : core::OrderStatus::draft);
}

bool CashierTerminal::_isDirty() const {
  return isBillDirty(_cartItems(_orderState()), m_cleanSignature);
}

bool CashierTerminal::_canTakePayment() const {
  return m_inputs.user.role != core::UserRole::waiter || ps(this).waiterCanAcceptPayment;
}

bool CashierTerminal::_payBlockedByOwnership(const CurrentOrderState& state) const {
  return _isReadOnlyFor(state.order ? state.order->waiterId : std::nullopt) &&
         !m_consumer.read(forceCloseOrdersProvider);
}

double CashierTerminal::_receiptColumnWidthFor(const QWidget* context,
                                               const PosSettings& settings) {
  if (settings.cartWidth == 400 && formFactorOf(context) == PosFormFactor::desktop) {
    const QWidget* window = context->window();
    return receiptColumnWidth(window ? window->width() : context->width());
  }
  return settings.cartWidth * settings.globalScale;
}

// --- Layouts -------------------------------------------------------------------

void CashierTerminal::_toggleLineTakeaway(int64_t index) {
  const auto lines = _cartItems(_orderState());
  if (index < 0 || static_cast<size_t>(index) >= lines.size()) return;
  const bool takeaway = lines[static_cast<size_t>(index)].takeaway;
  auto changing = _mutateLineOrShowError([this, index, takeaway] {
    return m_consumer.read(currentOrderProvider.notifier()).setItemTakeaway(index, !takeaway);
  });
  spawn(std::move(changing));
}

}  // namespace cashier

#include "moc_cashier_terminal.cpp"
