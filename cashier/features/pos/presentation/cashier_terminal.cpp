/*
 * Builds the till's order screen as a widget and ties its parts together. The constructor sets up
 * the facts, notices, saving and order watch, handing the earlier ones to the later, then
 * subscribes to order events and to the current order and starts the menu side. From there on
 * changes flow from the providers into m_orderWatch, and window events into m_layout. The actions
 * for the pre-receipt, the kitchen and the payment do no work themselves but forward to the part
 * in charge.
 */
#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/pos/presentation/controllers/terminal_bill_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_combo_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_exit_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_header_tools.h"
#include "cashier/features/pos/presentation/controllers/terminal_layout.h"
#include "cashier/features/pos/presentation/controllers/terminal_line_bar.h"
#include "cashier/features/pos/presentation/controllers/terminal_line_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_order_actions_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_payment_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_precheck_controller.h"

#include <QEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/domain/employee_names.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/message_bar_margin.h"
#include "cashier/core/ui/screen_guard.h"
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
#include "core/utils/money.h"
#include "core/ws/ws_message.h"
#include "ui_kit/pos_button.h"

namespace cashier {

// C++ builds members in the order the class declares them, whatever the order written here.
// m_inputs has to be declared before m_facts, which reads it after the move, and m_facts,
// m_notices and m_save before the members that take them as arguments.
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
                  // The callback is handed over while the members are still being built, so it
                  // looks m_addFlow up at the time of the call and answers none as long as that is
                  // unset.
                  if (!m_addFlow) return std::nullopt;
                  return m_addFlow->_productNameById(id);
                }),
      m_save(consumer.container(), this, m_facts, m_notices),
      m_orderWatch(
          consumer.container(), m_facts, m_notices, m_save,
          {.forgetOrder =
               [this] {
                 // Tested for the same reason: without a layout there is no order on screen to
                 // forget.
                 if (m_layout) m_layout->_forgetOrder();
               },
           .hasActiveGuest = [this] { return m_layout && m_layout->activeGuest().has_value(); },
           .clearActiveGuest =
               [this] {
                 if (m_layout) m_layout->setActiveGuest(std::nullopt);
               },
           .backAfter =
               [this](QCoro::Task<> clearing) { spawn(m_exit->_backAfter(std::move(clearing))); }}),
      m_root(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("CashierTerminal"));
  // Without this the layout would keep the style's default margins and leave a border around the
  // screen. Qt deletes the layout together with the widget it was created on.
  m_root->setContentsMargins(0, 0, 0, 0);
  m_root->setSpacing(0);
  const CurrentOrderState& first = m_consumer.read(currentOrderProvider);
  // An order already open when the screen is built is taken as it stands for the clean state,
  // against which later edits can be told.
  if (first.order) m_save.setCleanSignature(cleanSignatureFor(*first.order));

  m_consumer.listen(wsOrderEventsProvider, [this](const AsyncValue<core::WsMessage>& event) {
    // A reconnect shows the last message again while loading; that is no news.
    if (event.isLoading() || event.hasError() || !event.hasValue()) return;
    m_orderWatch._onOrderEvent(*event.value());
  });
  m_consumer.listen(currentOrderProvider, [this](const std::optional<CurrentOrderState>& previous,
                                                 const CurrentOrderState& next) {
    m_orderWatch._onOrderChanged(previous, next);
  });
  // Runs before the render below, whose callback uses m_layout without a test and so needs it set
  // by then.
  _startMenuSide();
  m_consumer.render([this] {
    (void)m_consumer.watch(appLocalizationsProvider);
    m_layout->_buildContent(true);
  });
}

// Defaulted below the includes that define the controllers, since a smart pointer to a type that
// is merely declared could not delete it.
CashierTerminal::~CashierTerminal() = default;

CashierTerminal::Parts CashierTerminal::parts() {
  // Dereferences the held parts without a test, so they must all exist before the first call.
  // Designated initialisers have to follow the order in which Parts declares its fields.
  return {.facts = m_facts,
          .notices = m_notices,
          .saves = m_save,
          .orderWatch = m_orderWatch,
          .addFlow = *m_addFlow,
          .scanner = *m_scanner,
          .combos = *m_combos,
          .exits = *m_exit,
          .bills = *m_bills,
          .prechecks = *m_precheck,
          .payments = *m_payment,
          .orderActions = *m_orderActions,
          .lines = *m_lines,
          .headerTools = *m_headerTools,
          .lineBar = *m_lineBar,
          .layout = *m_layout};
}

TerminalReceiptColumn* CashierTerminal::receiptColumn() const {
  return m_layout->receiptColumn();
}
TerminalMenuArea* CashierTerminal::menuArea() const {
  return m_layout->menuArea();
}

bool CashierTerminal::event(QEvent* event) {
  // The layout follows the window it is shown in.
  const auto type = event->type();
  if (type == QEvent::ParentChange || type == QEvent::Show || type == QEvent::Resize ||
      type == PosSettingsChangeEvent::type()) {
    // The pinned tools that fit follow the width and the scale.
    if (m_layout) {
      // The first flag is true for a resize and for a change of settings, the second for a change
      // of settings alone; a show or a new parent passes false for both. Events that arrive before
      // the layout exists skip this.
      m_layout->_followWindow(type == QEvent::Resize || type == PosSettingsChangeEvent::type(),
                              type == PosSettingsChangeEvent::type());
    }
  }
  // The base class gets the event in every case, so Qt's own handling of shows, resizes and the
  // rest goes on.
  return QWidget::event(event);
}

// --- The road of a bill ------------------------------------------------------

QCoro::Task<> CashierTerminal::_printPreReceipt() {
  // Not a coroutine itself: the caller receives the very task that m_precheck made and can await
  // its end.
  return m_precheck->_printPreReceipt();
}

QCoro::Task<> CashierTerminal::_saveAndSendToKitchen() {
  return m_save._saveAndSendToKitchen();
}

void CashierTerminal::_showPaymentDialog() {
  m_payment->_showPaymentDialog();
}

}  // namespace cashier

#include "moc_cashier_terminal.cpp"
