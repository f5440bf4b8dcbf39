#pragma once

// The terminal over a cached menu of products and combos that a test sets,
// with taps on the combo dialog and reads of the order's combo lines.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/models/combo.h"
#include "core/models/product.h"

#include "cashier/features/pos/tests/terminal_combos_menu.h"
#include "cashier/features/pos/tests/terminal_fixture.h"

namespace cashier {

class ComboTest : public TerminalTest {
 protected:
  ComboTest();
  ~ComboTest() override;

  void SetUp() override;
  void TearDown() override;

  std::vector<Override> moreOverrides() override;

  // A container whose cached menu is `products` and `combos`.
  void rebuildMenu();

  // A confirmed order of two guests unless told otherwise.
  void openOrder(std::vector<core::OrderItem> lines = {}, std::optional<int64_t> guests = 2);

  // On the desktop layout, or on a phone showing its cart: the window's first
  // size may come after the first paint.
  CashierTerminal& showTerminal(bool phone = false);

  void run(QCoro::Task<> task);
  void waitForEngine();
  QWidget* comboModal();
  void tap(QWidget* within, const QString& name);
  void choose(std::vector<const char*> options);

  std::vector<core::OrderItem> lines();
  std::set<std::string> instances();
  // The lines of the combo instance `id`, "product unit×quantity" in order.
  std::vector<std::string> describe(const std::string& id);

  std::vector<core::Product> products;
  std::vector<core::Combo> combos;

 private:
  std::unique_ptr<ComboMenuFeeds> m_menu;
};

}  // namespace cashier
