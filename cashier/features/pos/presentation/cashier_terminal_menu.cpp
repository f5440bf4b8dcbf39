// The terminal's menu side: the menu area of either layout, the add flow
// behind its cards and the scanner reading codes into it.

// First: the menu records, before any Qt header eats the "slots" of a combo.
#include "core/models/combo.h"

#include "cashier/features/pos/presentation/cashier_terminal.h"

#include <QLineEdit>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/features/pos/presentation/panels/cart_panel.h"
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
        _showErrorSnack(text, duration);
      },
      [this](const core::Product& product) { spawn(_addComboToCart(product)); });
  m_addFlow =
      std::make_unique<TerminalAddFlow>(container, this, *m_dialogHost,
                                        TerminalInputs{.user = m_inputs.user,
                                                       .orderType = m_inputs.orderType,
                                                       .tableId = m_inputs.tableId,
                                                       .guests = m_inputs.guests,
                                                       .reservation = m_inputs.reservation});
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
