#pragma once

// The phone cart on its own over the settings holder: a phone-wide window,
// lines of each kind, a cart whose every action writes what it was called
// with. The bodies live in mobile_cart_fixture.cpp.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cashier/features/pos/presentation/panels/cart_panel.h"
#include "cashier/features/pos/presentation/tests/line_panels_fixture.h"
#include "core/models/order.h"

class QWidget;

namespace cashier::mobile_cart {

core::OrderItem item(std::string id, bool takeaway = false);
core::OrderItem comboLine(std::string id, std::string instance, bool takeaway = false);
core::OrderItem weighed(std::string id, std::optional<double> weight, bool pending);

class MobileCartTest : public line_panels::LinePanelsTest {
 protected:
  void SetUp() override;

  // Every action given, each writing what it was called with.
  CartPanel::Inputs recording(core::List<core::OrderItem> lines,
                              core::OrderType type = core::OrderType::dineIn);

  CartPanel* showCart(CartPanel::Inputs inputs);

  // The widget of the list's row for the line at `index`, scrolled into view.
  QWidget* tileOf(size_t index);

  // For each control of a tile: "-" absent, "off" without action, or what a
  // tap on it called.
  std::string controls(size_t index);

  std::vector<std::string> calls;
  CartPanel* cart = nullptr;
};

}  // namespace cashier::mobile_cart
