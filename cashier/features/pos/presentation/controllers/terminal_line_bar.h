#pragma once

#include <QPointer>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/models/order.h"

namespace core {
struct OrderItem;
}  // namespace core

namespace cashier {

class ProviderContainer;
class TerminalLineController;
class TerminalNotices;
class TerminalOrderActionsController;
class TerminalOrderFacts;
struct CurrentOrderState;

/// What the bar reads off the screen and how the screen shows a new
/// selection.
struct TerminalLineBarHost {
  std::optional<int64_t> guests{};
  std::function<bool()> takeawayTab{};
  std::function<void()> redrawCart{};
};

/// The selected line of the order and the bar under it, in either layout;
/// what the bar does is the line controller's.
class TerminalLineBar {
 public:
  TerminalLineBar(ProviderContainer& container, const TerminalOrderFacts& facts,
                  TerminalNotices& notices, TerminalLineController& lines,
                  TerminalOrderActionsController& orderActions, TerminalLineBarHost host);

  [[nodiscard]] const std::optional<std::string>& selectedLineId() const {
    return m_selectedLineId;
  }
  [[nodiscard]] QWidget* _buildLineActions(std::optional<int64_t> guestCount, size_t index,
                                           bool readOnly, const core::List<core::OrderItem>& lines,
                                           const CurrentOrderState& state);
  /// The order's guest count, else the screen's.
  [[nodiscard]] std::optional<int64_t> _guestCountOf(const CurrentOrderState& state) const;
  /// Builds the bar of a line of `state` with `_buildLineActions`.
  [[nodiscard]] std::function<QWidget*(size_t)> _lineActionsFor(const CurrentOrderState& state,
                                                                bool readOnly);
  [[nodiscard]] std::optional<size_t> _selectedLineIndex(
      const core::List<core::OrderItem>& lines) const;
  /// None clears the selection; the layout shown follows.
  void _selectLine(std::optional<size_t> index);
  void _toggleLineTakeaway(int64_t index);

 private:
  ProviderContainer& m_container;
  const TerminalOrderFacts& m_facts;
  TerminalNotices& m_notices;
  TerminalLineController& m_lines;
  TerminalOrderActionsController& m_orderActions;
  TerminalLineBarHost m_host;
  std::optional<std::string> m_selectedLineId;
};

}  // namespace cashier
