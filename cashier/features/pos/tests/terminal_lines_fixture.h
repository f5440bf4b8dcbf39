#pragma once

// The terminal over an order of this till's waiter, on the desktop's receipt
// or on the phone's cart, with the selected line's action bar, its dialogs
// and the approver's PIN.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cashier/features/pos/tests/terminal_fixture.h"

namespace cashier {

class CartLineActions;

inline constexpr const char* kEdit = "orders.orders.edit";
inline constexpr const char* kDelete = "orders.orders.delete";

core::OrderItem weighedLine(std::string id, double kg, double perKg);

core::OrderItem fired(core::OrderItem line, int64_t firedQuantity, std::string status = "PENDING");

enum class Layout { desktop, phone };

const char* nameOf(Layout layout);

class LineActionsTest : public TerminalTest {
 protected:
  // The kitchen lets sent lines go unless a case says otherwise.
  void SetUp() override;

  void openOrder(std::vector<core::OrderItem> lines,
                 core::OrderStatus status = core::OrderStatus::confirmed,
                 std::optional<int64_t> guests = std::nullopt);

  // On the desktop, or on a phone showing its cart: the window's first size
  // may come after the first paint.
  CashierTerminal& showTerminal();

  // A tap on the line in the receipt column, or on its row in the phone's
  // cart, on the tab that shows it.
  void select(size_t index);
  CartLineActions* bar();
  // The names of the bar's buttons, in order.
  std::vector<std::string> buttons();
  void press(const char* name);

  QWidget* dialog(const char* name);
  void tap(QWidget* within, const QString& name);
  QString approvalMessage();
  // An approver holding `permissions` types the PIN.
  void approveAs(const std::string& id, std::vector<std::string> permissions);
  void waitForEngine();

  std::optional<core::OrderItem> lineNow(const std::string& id);
  std::vector<PosRequest> patches();

  Layout layout = Layout::desktop;
};

}  // namespace cashier
