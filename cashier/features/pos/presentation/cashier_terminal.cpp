#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/pos/presentation/controllers/terminal_bill_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_combo_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_exit_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_line_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_order_actions_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_payment_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_precheck_controller.h"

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
#include "cashier/l10n/pos/terminal_flow_texts.h"
#include "cashier/l10n/pos/terminal_screen_texts.h"
#include "core/utils/money.h"
#include "core/ws/ws_message.h"
#include "ui_kit/pos_button.h"

namespace cashier {

using namespace terminal_screen_text;

CashierTerminal::CashierTerminal(Consumer& consumer, Inputs inputs, QWidget* parent)
    : QWidget(parent),
      m_consumer(consumer),
      m_inputs(std::move(inputs)),
      m_facts(consumer.container(), {.orderType = m_inputs.orderType,
                                     .user = m_inputs.user,
                                     .tableId = m_inputs.tableId,
                                     .tableNumber = m_inputs.tableNumber}),
      m_notices(consumer.container(), this, m_facts,
                [this](const QString& id) -> std::optional<QString> {
                  if (!m_addFlow) return std::nullopt;
                  return m_addFlow->_productNameById(id);
                }),
      m_save(consumer.container(), this, m_facts, m_notices),
      m_cartTab(CartTab::dineIn),
      m_root(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("CashierTerminal"));
  m_root->setContentsMargins(0, 0, 0, 0);
  m_root->setSpacing(0);
  const CurrentOrderState& first = m_consumer.read(currentOrderProvider);
  if (first.order) m_save.setCleanSignature(cleanSignatureFor(*first.order));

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

void CashierTerminal::setPendingOrderNote(std::optional<QString> note) {
  m_pendingOrderNote = std::move(note);
  if (m_column) _buildReceiptColumn(m_facts._orderState());
  if (m_mobile) _refreshMobile();
}

// --- Order changes and remote events -----------------------------------------

void CashierTerminal::_onOrderChanged(const std::optional<CurrentOrderState>& previous,
                                      const CurrentOrderState& next, bool first) {
  // The first change is judged as the first state seen: a state that came
  // conflicted or locked shows its notice then.
  const CurrentOrderState* before = first || !previous ? nullptr : &*previous;
  if (next.conflictedRecently && (!before || !before->conflictedRecently)) {
    m_notices._showErrorSnack(m_facts.l10n().text(kConflict));
  }
  if (next.lockedByOther && (!before || !before->lockedByOther)) {
    m_notices._showErrorSnack(m_notices._lockHolderNotice(next));
  }
  if (previous && previous->order && !next.order) {
    if (m_menuArea) m_menuArea->resetChoices();
    m_selectedCategoryId.reset();
    m_showAllProducts = false;
    m_searchQuery.clear();
    m_pendingOrderNote.reset();
    m_save.setCleanSignature(std::nullopt);
  }
  if (next.order && (!previous || !previous->order || previous->order->id != next.order->id)) {
    auto signature = cleanSignatureFor(*next.order);
    if (signature != m_save.cleanSignature() || m_activeGuest) {
      m_save.setCleanSignature(std::move(signature));
      m_activeGuest.reset();
    }
  }
}

void CashierTerminal::_onRemoteOrderClosure(const core::WsMessage& message) {
  if (!message.payload) return;
  const auto& config = m_consumer.read(connectionConfigProvider);
  const std::optional<std::string> deviceId =
      config ? std::optional<std::string>(config->cashierDeviceId) : std::nullopt;
  const CurrentOrderState state = m_facts._orderState();
  const std::string orderId = state.order ? state.order->id : std::string();
  const auto status = remoteTerminalClosure(deviceId, orderId, message.payload, message.type);
  if (!status) return;
  const core::OrderSource source = state.order ? state.order->source : core::OrderSource::own;
  QString notice;
  switch (remoteClosureMessage(*status, source)) {
    case RemoteClosureMessage::closedElsewhere:
      notice = m_facts.l10n().text(kClosedElsewhere);
      break;
    case RemoteClosureMessage::cancelledElsewhere:
      notice = m_facts.l10n().text(kCancelledElsewhere);
      break;
    case RemoteClosureMessage::cancelledByAggregator:
      // Every delivery platform is named by its own name.
      notice = m_facts.l10n()
                   .text(kCancelledByPlatform)
                   .arg(localizedOrNull(m_facts.l10n(), source).value_or(QString()));
      break;
  }
  m_notices._showErrorSnack(notice);
  auto clearing = m_consumer.read(currentOrderProvider.notifier()).clear();
  spawn(m_exit->_backAfter(std::move(clearing)));
}

void CashierTerminal::_onLockTaken(const core::WsMessage& message) {
  if (message.type != "order.lockTaken" || !message.payload) return;
  const CurrentOrderState state = m_facts._orderState();
  const auto textAt = [&](const char* key) { return payloadString(*message.payload, key); };
  if (!state.order || textAt("orderId") != state.order->id) return;
  const auto& config = m_consumer.read(connectionConfigProvider);
  if (!config || config->cashierDeviceId.empty()) return;
  if (textAt("previousDeviceId") != config->cashierDeviceId) return;
  std::optional<std::string> name;
  if (const auto holder = m_facts._waiterNameFor(textAt("newEmployeeId")))
    name = holder->toStdString();
  // Shown first: the lock notice of the order change follows it.
  m_notices._showErrorSnack(m_facts.l10n().text(kLockTaken));
  m_consumer.read(currentOrderProvider.notifier()).onLockTakenRemotely(name);
}

// --- Notices -------------------------------------------------------------------

// --- Money ---------------------------------------------------------------------

QCoro::Task<> CashierTerminal::_printPreReceipt() {
  return m_precheck->_printPreReceipt();
}

QCoro::Task<> CashierTerminal::_saveAndSendToKitchen() {
  return m_save._saveAndSendToKitchen();
}

void CashierTerminal::_showPaymentDialog() {
  m_payment->_showPaymentDialog();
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
  const auto lines = m_facts._cartItems(m_facts._orderState());
  if (index < 0 || static_cast<size_t>(index) >= lines.size()) return;
  const bool takeaway = lines[static_cast<size_t>(index)].takeaway;
  auto changing = m_notices._mutateLineOrShowError([this, index, takeaway] {
    return m_consumer.read(currentOrderProvider.notifier()).setItemTakeaway(index, !takeaway);
  });
  spawn(std::move(changing));
}

}  // namespace cashier

#include "moc_cashier_terminal.cpp"
