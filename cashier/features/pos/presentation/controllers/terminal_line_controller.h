#pragma once

#include <QPointer>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <qcorotask.h>

#include "cashier/core/async/widget_coroutine.h"
#include "core/models/order_item.h"
#include "core/records/list.h"
#include "ui_kit/icons.h"

namespace cashier {

class ProviderContainer;
class TerminalNotices;
class TerminalOrderFacts;
class TerminalSaveController;

/// A line with a weight of its own, changed in tenths of a kilogram.
[[nodiscard]] bool isWeighedLine(const core::OrderItem& line);
/// Where the line with that id stands in `lines`, if it does.
[[nodiscard]] std::optional<size_t> indexOfLine(const core::List<core::OrderItem>& lines,
                                                const std::string& id);

/// What the line actions need of the screen: the guest count it was opened
/// with and a redraw of the cart once a sent line went.
struct TerminalLineHost {
  std::optional<int64_t> guests{};
  std::function<void()> redrawCart{};
};

/// What the cashier does to one line of the order: its quantity, weight,
/// removal and guest, and the one approval rule every reduction goes through.
class TerminalLineController : public WidgetPart {
 public:
  /// Who approved a reduction and why; none from `_authorizeItemReduction`
  /// means nobody did and nothing may change.
  struct ReductionApproval {
    std::optional<std::string> approver{};
    /// The kitchen's policy refused and a forced PIN overrode it.
    bool kitchenCancelOverride = false;
    std::optional<std::string> reason{};
  };

  TerminalLineController(ProviderContainer& container, QWidget* terminal,
                         const TerminalOrderFacts& facts, TerminalNotices& notices,
                         TerminalSaveController& saves, TerminalLineHost host);

  QCoro::Task<std::optional<ReductionApproval>> _authorizeItemReduction(
      core::OrderItem line, int64_t newQuantity, std::optional<double> newWeight,
      ui_kit::Icon icon = ui_kit::Icon::removeCircleOutline);
  /// `step` in whole units, or in tenths of a kilogram for a weighed line.
  QCoro::Task<> _onUpdateQuantity(size_t index, int64_t step);
  QCoro::Task<> _onEditQuantity(size_t index);
  QCoro::Task<> _onEditWeight(size_t index);
  QCoro::Task<> _onRemoveItem(size_t index);
  QCoro::Task<> _openMoveToGuestModal(size_t index);

 private:
  ProviderContainer& m_container;
  QPointer<QWidget> m_terminal;
  const TerminalOrderFacts& m_facts;
  TerminalNotices& m_notices;
  TerminalSaveController& m_saves;
  TerminalLineHost m_host;
};

}  // namespace cashier
