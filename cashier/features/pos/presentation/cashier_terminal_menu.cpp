// The terminal's menu side: the menu area of either layout, the add flow
// behind its cards and the scanner reading codes into it.

// First: the menu records, before any Qt header eats the "slots" of a combo.
#include "core/models/combo.h"

#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/pos/presentation/controllers/terminal_line_controller.h"

#include <QLineEdit>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/features/pos/presentation/controllers/terminal_bill_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_combo_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_exit_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_order_actions_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_payment_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_precheck_controller.h"
#include "cashier/features/pos/presentation/panels/cart_panel.h"
#include "cashier/features/pos/presentation/panels/order_screen_mobile.h"
#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"
#include "cashier/features/pos/presentation/terminal_add_flow.h"
#include "cashier/features/pos/presentation/terminal_dialog_host.h"
#include "cashier/features/pos/presentation/terminal_menu_area.h"
#include "cashier/features/pos/presentation/terminal_scanner.h"

namespace cashier {

void CashierTerminal::_startMenuSide() {
  ProviderContainer& container = m_consumer.container();
  TerminalDialogHost::CartState cart{
      .takeawayTab = [this] { return m_cartTab == CartTab::takeaway; },
      .activeGuest = [this] { return m_activeGuest; },
      .pendingOrderNote = [this]() -> std::optional<std::string> {
        if (!m_pendingOrderNote) return std::nullopt;
        return m_pendingOrderNote->toStdString();
      },
      .clearPendingOrderNote = [this] { setPendingOrderNote(std::nullopt); },
  };
  m_dialogHost = std::make_unique<TerminalDialogHost>(
      container, this, std::move(cart),
      [this](const QString& text, std::optional<std::chrono::milliseconds> duration) {
        m_notices._showErrorSnack(text, duration);
      },
      [this](const core::Product& product) { spawn(m_combos->_addComboToCart(product)); });
  m_addFlow =
      std::make_unique<TerminalAddFlow>(container, this, *m_dialogHost,
                                        TerminalInputs{.user = m_inputs.user,
                                                       .orderType = m_inputs.orderType,
                                                       .tableId = m_inputs.tableId,
                                                       .guests = m_inputs.guests,
                                                       .reservation = m_inputs.reservation});
  m_combos = std::make_unique<TerminalComboController>(
      container, this, m_facts, *m_addFlow,
      TerminalComboHost{
          .takeawayTab = [this] { return m_cartTab == CartTab::takeaway; },
          .activeGuest = [this] { return m_activeGuest; },
          .showError = [this](const QString& text) { m_notices._showErrorSnack(text); },
          .removeLine = [this](size_t index) { return m_lines->_onRemoveItem(index); },
      });
  m_exit = std::make_unique<TerminalExitController>(
      container, this, m_facts, m_notices,
      TerminalExitHost{.onBack = m_inputs.onBack,
                       .onSwitchUser = m_inputs.onSwitchUser,
                       .confirmIfDraft = [this] { return m_save._confirmIfDraft(); }});
  m_bills = std::make_unique<TerminalBillController>(
      container, this, m_facts, m_notices,
      TerminalBillHost{.tableId = m_inputs.tableId,
                       .guests = m_inputs.guests,
                       .orderType = m_inputs.orderType,
                       .employeeId = m_inputs.user.id,
                       .isDirty = [this] { return m_save._isDirty(); },
                       .forgetCleanSignature = [this] { m_save.setCleanSignature(std::nullopt); },
                       .saveBeforeBillChange = [this] { return m_save._saveAndSendToKitchen(); }});
  m_precheck = std::make_unique<TerminalPrecheckController>(container, this, m_facts, m_notices,
                                                            m_save, m_inputs.user.id);
  m_payment = std::make_unique<TerminalPaymentController>(container, this, m_facts, m_notices,
                                                          m_save, *m_exit, m_inputs.user);
  m_orderActions = std::make_unique<TerminalOrderActionsController>(
      container, this, m_facts, m_notices, m_save, *m_payment,
      TerminalOrderActionsHost{
          .guests = m_inputs.guests,
          .pendingOrderNote = [this] { return m_pendingOrderNote; },
          .setPendingOrderNote = [this](std::optional<QString> note) { setPendingOrderNote(note); },
          .activeGuest = [this] { return m_activeGuest; },
          .setActiveGuest = [this](std::optional<int64_t> guest) { m_activeGuest = guest; },
          .redrawCart =
              [this] {
                if (m_column) _buildReceiptColumn(m_facts._orderState());
                if (m_mobile) _refreshMobile();
              }});
  m_lines = std::make_unique<TerminalLineController>(
      container, this, m_facts, m_notices, m_save,
      TerminalLineHost{.guests = m_inputs.guests, .redrawCart = [this] {
                         _buildReceiptColumn(m_facts._orderState());
                         _refreshMobile();
                       }});
  m_scanner = std::make_unique<TerminalScanner>(container, this, *m_addFlow, [this] {
    if (m_menuArea) m_menuArea->clearSearch();
  });
}

TerminalMenuArea* CashierTerminal::_buildMenuSide(bool mobile) {
  auto* area = makeConsumerWidget<TerminalMenuArea>(
      m_consumer.container(), mobile,
      TerminalMenuArea::Actions{
          .onProduct =
              [this](const core::Product& product) { spawn(m_addFlow->_addToCart(product)); },
          .onSearchSubmitted =
              [this](const QString& text) { spawn(m_scanner->_onSearchSubmitted(text)); }});
  m_scanner->setSearchField(area->searchField());
  ++m_menuBuilds;
  return area;
}

void CashierTerminal::_scanWithCamera() {
  spawn(m_scanner->_scanProduct());
}

}  // namespace cashier
