/*
 * Builds the action bar under a cart line and keeps track of which line is selected. The selection
 * is held as a line id and turned into a position only when one is asked for, so it follows a line
 * that moves in the list. Bars are built from a snapshot of the order taken by _lineActionsFor,
 * and their buttons pass a position on to the line controller, the order actions or the takeaway
 * toggle. A new selection reaches the screen through the host's redraw. The objects the
 * constructor takes by reference must outlive this one.
 */
#include "cashier/features/pos/presentation/controllers/terminal_line_bar.h"

#include <QString>
#include <cmath>
#include <cstdio>
#include <string>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/features/auth/presentation/permission_gates.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/domain/cart_signature.h"
#include "cashier/features/pos/domain/combo_blocks.h"
#include "cashier/features/pos/domain/current_order_state.h"
#include "cashier/features/pos/domain/kitchen_cancel.h"
#include "cashier/features/pos/presentation/controllers/terminal_line_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_notices.h"
#include "cashier/features/pos/presentation/controllers/terminal_order_actions_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_order_facts.h"
#include "cashier/features/pos/presentation/modals/move_to_guest_modal.h"
#include "cashier/features/pos/presentation/panels/cancel_reason_dialog.h"
#include "cashier/features/pos/presentation/panels/cart_line_actions.h"
#include "cashier/features/pos/presentation/panels/cart_panel.h"
#include "cashier/features/pos/presentation/panels/quantity_input_dialog.h"
#include "cashier/features/pos/presentation/terminal_dialog_host.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/settings/domain/branch_settings.h"
#include "cashier/l10n/pos/line_action_texts.h"
#include "core/models/order_item.h"

namespace cashier {

using namespace line_action_text;

namespace {

QString text(const std::string& value) {
  return QString::fromStdString(value);
}

}  // namespace

TerminalLineBar::TerminalLineBar(ProviderContainer& container, const TerminalOrderFacts& facts,
                                 TerminalNotices& notices, TerminalLineController& lines,
                                 TerminalOrderActionsController& orderActions,
                                 TerminalLineBarHost host)
    : m_container(container),
      m_facts(facts),
      m_notices(notices),
      m_lines(lines),
      m_orderActions(orderActions),
      m_host(std::move(host)) {}

// An action is withheld by leaving its callback unset: a read-only order gets none, a combo gets
// only note and delete, and other lines get what the conditions below allow. A position past the
// end gives no widget, so the caller must expect null.
QWidget* TerminalLineBar::_buildLineActions(std::optional<int64_t> guestCount, size_t index,
                                            bool readOnly, const core::List<core::OrderItem>& lines,
                                            const CurrentOrderState& state) {
  if (index >= lines.size()) return nullptr;
  const core::OrderItem& line = lines[index];
  CartLineActions::Inputs inputs{
      .l10n = &m_facts.l10n(),
      .quantityLabel = text(lineQuantityLabel(line)),
      .takeaway = line.takeaway,
      .hasNote = line.note && !QString::fromStdString(*line.note).trimmed().isEmpty(),
  };
  if (!readOnly) {
    const auto run = [this](QCoro::Task<> task) { spawn(std::move(task)); };
    const bool combo = isComboLine(line);
    const bool weighed = isWeighedLine(line);
    if (!combo) {
      inputs.onMinus = [this, run, index] { run(m_lines._onUpdateQuantity(index, -1)); };
      inputs.onPlus = [this, run, index] { run(m_lines._onUpdateQuantity(index, 1)); };
      if (!weighed)
        inputs.onEnterQuantity = [this, run, index] { run(m_lines._onEditQuantity(index)); };
      // A line still waiting for the scale may have no weight yet and then fails isWeighedLine, so
      // pendingWeigh is tested too; otherwise its first weight could not be entered from here.
      if (weighed || line.pendingWeigh) {
        inputs.onEditWeight = [this, run, index] { run(m_lines._onEditWeight(index)); };
      }
      // Moving needs a second guest: a count of 1, or an unknown one read as 0, withholds the
      // action, and 2 offers it unless the takeaway tab is open or the line is already takeaway.
      if (guestCount.value_or(0) >= 2 && !m_host.takeawayTab() && !line.takeaway) {
        inputs.onMoveToGuest = [this, run, index] { run(m_lines._openMoveToGuestModal(index)); };
      }
      if (m_facts._splitsTakeaway(state)) {
        inputs.onToggleTakeaway = [this, index] {
          _toggleLineTakeaway(static_cast<int64_t>(index));
        };
      }
    }
    inputs.onNote = [this, index] { m_orderActions._showAddNoteDialog(index); };
    inputs.onDelete = [this, run, index] { run(m_lines._onRemoveItem(index)); };
  }
  return new CartLineActions(std::move(inputs));
}

std::optional<int64_t> TerminalLineBar::_guestCountOf(const CurrentOrderState& state) const {
  return state.order && state.order->guestCount ? state.order->guestCount : m_host.guests;
}

std::function<QWidget*(size_t)> TerminalLineBar::_lineActionsFor(const CurrentOrderState& state,
                                                                 bool readOnly) {
  // The lambda owns copies of the lines and the state, so it may run after the caller's state is
  // gone. The index it receives counts in that copied list, and the bar object itself must still
  // exist.
  return [this, guestCount = _guestCountOf(state), readOnly, lines = m_facts._cartItems(state),
          state](size_t index) {
    return _buildLineActions(guestCount, index, readOnly, lines, state);
  };
}

std::optional<size_t> TerminalLineBar::_selectedLineIndex(
    const core::List<core::OrderItem>& lines) const {
  if (!m_selectedLineId) return std::nullopt;
  // A selected line that has left the cart gives none here, though its id stays stored until
  // _selectLine changes it.
  return indexOfLine(lines, *m_selectedLineId);
}

void TerminalLineBar::_selectLine(std::optional<size_t> index) {
  const auto lines = m_facts._cartItems(m_facts._orderState());
  // A position past the end clears the selection just as none does, and the redraw comes last so
  // that it finds the new id.
  if (index && *index < lines.size()) {
    m_selectedLineId = lines[*index].id;
  } else {
    m_selectedLineId.reset();
  }
  m_host.redrawCart();
}

void TerminalLineBar::_toggleLineTakeaway(int64_t index) {
  const auto lines = m_facts._cartItems(m_facts._orderState());
  if (index < 0 || static_cast<size_t>(index) >= lines.size()) return;
  // The flag is read from the current cart, not from the state the bar was built with, so a press
  // inverts what stands now.
  const bool takeaway = lines[static_cast<size_t>(index)].takeaway;
  auto changing = m_notices._mutateLineOrShowError([this, index, takeaway] {
    return m_container.read(currentOrderProvider.notifier()).setItemTakeaway(index, !takeaway);
  });
  spawn(std::move(changing));
}

}  // namespace cashier
