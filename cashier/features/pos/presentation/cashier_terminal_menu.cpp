// The terminal's parts: the add flow behind the menu's cards, the scanner
// reading codes into it, the controllers of the screen's flows and the frames
// that show them.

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
#include "cashier/features/pos/presentation/controllers/terminal_header_tools.h"
#include "cashier/features/pos/presentation/controllers/terminal_layout.h"
#include "cashier/features/pos/presentation/controllers/terminal_line_bar.h"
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

// Builds the parts of the terminal screen and connects them. A part handed over by reference must
// already exist, which fixes the order of construction: the dialog host before the add flow, the
// exits before the payment, the payment before the order actions, and the layout at the end. Links
// that point the other way are callbacks that look up m_layout, m_combos or m_lines when they run,
// so those parts can be made later. Such callbacks must not run before this method has finished.
// Making one part anew on its own would leave others with references to the old one.
void CashierTerminal::_startMenuSide() {
  ProviderContainer& container = m_consumer.container();
  // The tab, the active guest and the waiting note are owned by the layout and read through it at
  // the time of the call, so the dialogs see their current values without keeping a copy.
  TerminalDialogHost::CartState cart{
      .takeawayTab = [this] { return m_layout->cartTab() == CartTab::takeaway; },
      .activeGuest = [this] { return m_layout->activeGuest(); },
      .pendingOrderNote = [this]() -> std::optional<std::string> {
        // An unset note stays unset, while a note that is set is converted to a UTF-8 std::string,
        // even when it is empty.
        const std::optional<QString>& note = m_layout->pendingOrderNote();
        if (!note) return std::nullopt;
        return note->toStdString();
      },
      .clearPendingOrderNote = [this] { m_layout->setPendingOrderNote(std::nullopt); },
  };
  // The host and the combo controller depend on each other: combos need the add flow, which needs
  // this host. The last callback breaks the circle by reaching m_combos only when a combo is
  // picked.
  m_dialogHost = std::make_unique<TerminalDialogHost>(
      container, this, std::move(cart),
      [this](const QString& text, std::optional<std::chrono::milliseconds> duration) {
        m_notices._showErrorSnack(text, duration);
      },
      [this](const core::Product& product) { spawn(m_combos->_addComboToCart(product)); });
  // The host is dereferenced here, so it has to be built first. The rest are the values the screen
  // was opened with.
  m_addFlow =
      std::make_unique<TerminalAddFlow>(container, this, *m_dialogHost,
                                        TerminalInputs{.user = m_inputs.user,
                                                       .orderType = m_inputs.orderType,
                                                       .tableId = m_inputs.tableId,
                                                       .guests = m_inputs.guests,
                                                       .reservation = m_inputs.reservation});
  // removeLine hands back what _onRemoveItem returns instead of passing it to spawn, so the combo
  // flow can wait for the removal to end before it goes on.
  m_combos = std::make_unique<TerminalComboController>(
      container, this, m_facts, *m_addFlow,
      TerminalComboHost{
          .takeawayTab = [this] { return m_layout->cartTab() == CartTab::takeaway; },
          .activeGuest = [this] { return m_layout->activeGuest(); },
          .showError = [this](const QString& text) { m_notices._showErrorSnack(text); },
          .removeLine = [this](size_t index) { return m_lines->_onRemoveItem(index); },
      });
  // Built ahead of the payment controller, which takes it by reference. confirmIfDraft likewise
  // returns its result to the exit flow, which can hold back until the question about the draft is
  // answered.
  m_exit = std::make_unique<TerminalExitController>(
      container, this, m_facts, m_notices,
      TerminalExitHost{.onBack = m_inputs.onBack,
                       .onSwitchUser = m_inputs.onSwitchUser,
                       .confirmIfDraft = [this] { return m_save._confirmIfDraft(); }});
  // The bill flow reaches the save state through three callbacks: it can ask whether the cart is
  // dirty, forget the clean signature, and save and send to the kitchen before the bill changes.
  // Forgetting sets the signature to nullopt, so no saved cart is left to compare with.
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
  // Needs the payment controller, so it comes after it. The waiting order note and the active
  // guest are both read and written through the layout, which keeps a single copy of each for this
  // controller and the dialog host.
  m_orderActions = std::make_unique<TerminalOrderActionsController>(
      container, this, m_facts, m_notices, m_save, *m_payment,
      TerminalOrderActionsHost{
          .guests = m_inputs.guests,
          .pendingOrderNote = [this] { return m_layout->pendingOrderNote(); },
          .setPendingOrderNote =
              [this](std::optional<QString> note) { m_layout->setPendingOrderNote(note); },
          .activeGuest = [this] { return m_layout->activeGuest(); },
          .setActiveGuest =
              [this](std::optional<int64_t> guest) { m_layout->setActiveGuest(guest); },
          .redrawCart = [this] { m_layout->_redrawCart(); }});
  m_lines = std::make_unique<TerminalLineController>(
      container, this, m_facts, m_notices, m_save,
      TerminalLineHost{.guests = m_inputs.guests,
                       .redrawCart = [this] { m_layout->_redrawCart(); }});
  // The scanner is made before the layout, so the callback tests m_layout as well as the menu
  // area, and does nothing while either is absent.
  m_scanner = std::make_unique<TerminalScanner>(container, this, *m_addFlow, [this] {
    if (TerminalMenuArea* area = m_layout ? m_layout->menuArea() : nullptr) area->clearSearch();
  });
  // Takes the line and order-action controllers by reference, so both must exist by now.
  m_lineBar = std::make_unique<TerminalLineBar>(
      container, m_facts, m_notices, *m_lines, *m_orderActions,
      TerminalLineBarHost{
          .guests = m_inputs.guests,
          .takeawayTab = [this] { return m_layout->cartTab() == CartTab::takeaway; },
          .redrawCart = [this] { m_layout->_redrawCart(); }});
  // Gathers four finished controllers behind the header's buttons. The camera scan is a coroutine
  // nobody waits for, so its callback passes it to spawn.
  m_headerTools = std::make_unique<TerminalHeaderTools>(
      container, this, m_facts,
      TerminalHeaderTools::Flows{.bills = *m_bills,
                                 .orderActions = *m_orderActions,
                                 .prechecks = *m_precheck,
                                 .exits = *m_exit},
      TerminalHeaderHost{.tableId = m_inputs.tableId,
                         .user = m_inputs.user,
                         .currentShift = m_inputs.currentShift,
                         .onChangeOrderType = m_inputs.onChangeOrderType,
                         .onCloseShift = m_inputs.onCloseShift,
                         .showTakeaway = [this] { m_layout->setCartTab(CartTab::takeaway); },
                         .scanWithCamera = [this] { spawn(m_scanner->_scanProduct()); }});
  // Comes last because it takes nearly all the parts above by reference. The bill controller and
  // the dialog host are not among them: they are reached through the header tools and the add
  // flow. Once this pointer is set, the callbacks that go through m_layout may be used.
  m_layout = std::make_unique<TerminalLayout>(m_consumer, this, m_root, m_inputs.tableId,
                                              TerminalLayout::Flows{.facts = m_facts,
                                                                    .saves = m_save,
                                                                    .addFlow = *m_addFlow,
                                                                    .scanner = *m_scanner,
                                                                    .combos = *m_combos,
                                                                    .exits = *m_exit,
                                                                    .prechecks = *m_precheck,
                                                                    .payments = *m_payment,
                                                                    .orderActions = *m_orderActions,
                                                                    .lines = *m_lines,
                                                                    .lineBar = *m_lineBar,
                                                                    .headerTools = *m_headerTools});
}

}  // namespace cashier
