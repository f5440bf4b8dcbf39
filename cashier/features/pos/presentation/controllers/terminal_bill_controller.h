#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <qcorotask.h>

#include "cashier/core/async/widget_coroutine.h"
#include "core/enums/order_enums.h"

namespace core {
struct Order;
}  // namespace core

namespace cashier {

class ProviderContainer;
class TerminalNotices;
class TerminalOrderFacts;
struct CurrentOrderState;

/// What the bills of a table need of the screen: the table it was opened
/// for and whether the bill on screen has unsaved lines, with the save that
/// clears them.
struct TerminalBillHost {
  std::optional<std::string> tableId{};
  std::optional<int64_t> guests{};
  /// The type of a new bill when none is on screen.
  core::OrderType orderType = core::OrderType::dineIn;
  /// Who renames a bill that is not on screen; empty for nobody.
  std::string employeeId{};
  std::function<bool()> isDirty{};
  /// A new bill starts with nothing saved.
  std::function<void()> forgetCleanSignature{};
  /// Saves and sends the bill on screen, ending when that is done.
  std::function<QCoro::Task<>()> saveBeforeBillChange{};
};

/// The bills of the terminal's table: a new bill, a switch to another one
/// and a bill's name. One bill action runs at a time.
class TerminalBillController : public WidgetPart {
 public:
  TerminalBillController(ProviderContainer& container, QWidget* terminal,
                         const TerminalOrderFacts& facts, TerminalNotices& notices,
                         TerminalBillHost host);

  /// Why no new bill may be opened now, or none.
  [[nodiscard]] std::optional<QString> _newBillBlockedReason(const CurrentOrderState& state) const;
  QCoro::Task<> _createNewBill();
  QCoro::Task<> _switchToBill(core::Order bill);
  QCoro::Task<> _renameBill(core::Order bill);
  [[nodiscard]] bool billActionBusy() const { return m_billActionBusy; }

 private:
  QCoro::Task<> _createNewBillInternal();
  QCoro::Task<> _switchToBillInternal(core::Order bill);
  /// "Unsaved changes" before another bill: false to stay on this one.
  QCoro::Task<bool> _leaveUnsavedBill();

  ProviderContainer& m_container;
  QPointer<QWidget> m_terminal;
  const TerminalOrderFacts& m_facts;
  TerminalNotices& m_notices;
  TerminalBillHost m_host;
  bool m_billActionBusy = false;
};

}  // namespace cashier
