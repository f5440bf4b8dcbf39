/*
 * Builds order lines of several kinds and a phone cart whose callbacks only write a short text
 * into the shared calls list. A test passes lines to recording, adjusts the inputs it returns,
 * hands them to showCart and then reads calls after a click. Tiles are looked up on the cart shown
 * last, so showCart must come before tileOf and controls.
 */
#include "cashier/features/pos/presentation/tests/mobile_cart_fixture.h"

#include <QtTest/qtestmouse.h>
#include <QAbstractButton>
#include <QCoreApplication>
#include <utility>

#include "cashier/features/pos/presentation/panels/cart_panel_rows.h"
#include "test_support/wait_until.h"

namespace cashier::mobile_cart {

core::OrderItem item(std::string id, bool takeaway) {
  core::OrderItem line;
  line.id = id;
  line.productId = "p-" + id;
  line.productName = "Dish " + id;
  line.quantity = 2;
  line.unitPrice = 15000;
  line.totalPrice = 30000;
  line.takeaway = takeaway;
  return line;
}

core::OrderItem comboLine(std::string id, std::string instance, bool takeaway) {
  core::OrderItem line = item(std::move(id), takeaway);
  line.comboInstanceId = std::move(instance);
  line.comboName = "Lunch";
  return line;
}

core::OrderItem weighed(std::string id, std::optional<double> weight, bool pending) {
  core::OrderItem line = item(std::move(id));
  line.isWeighted = true;
  line.weight = weight;
  line.pendingWeigh = pending;
  line.quantity = 1;
  return line;
}

void MobileCartTest::SetUp() {
  // The base set-up goes first; the wait then holds each test back until the page counts as a
  // phone.
  LinePanelsTest::SetUp();
  window.resize(390, 844);
  ASSERT_TRUE(test_support::waitUntil([&] { return isPhone(page); }));
}

CartPanel::Inputs MobileCartTest::recording(core::List<core::OrderItem> lines,
                                            core::OrderType type) {
  CartPanel::Inputs in{.l10n = &line_panels::kEn, .lines = std::move(lines), .orderType = type};
  // Each callback keeps a copy of this lambda and with it the fixture pointer, so the inputs must
  // not outlive the test.
  const auto say = [this](std::string what) { calls.push_back(std::move(what)); };
  in.onCartTab = [say](CartTab tab) { say(toString(tab)); };
  in.onClearCart = [say] { say("clear"); };
  in.onOrderNote = [say] { say("order note"); };
  in.onDiscount = [say] { say("discount"); };
  in.onUpdateQuantity = [say](size_t i, int step) {
    // Index first, then the signed step: minus on the second line gives "step 1 -1".
    say("step " + std::to_string(i) + " " + std::to_string(step));
  };
  in.onEditQuantity = [say](size_t i) { say("quantity " + std::to_string(i)); };
  in.onEditWeight = [say](size_t i) { say("weight " + std::to_string(i)); };
  in.onToggleTakeaway = [say](size_t i) { say("takeaway " + std::to_string(i)); };
  in.onRemoveItem = [say](size_t i) { say("remove " + std::to_string(i)); };
  in.onItemNote = [say](size_t i) { say("note " + std::to_string(i)); };
  in.onAddComboCopy = [say](const std::string& id) { say("copy " + id); };
  in.onRemoveComboInstance = [say](const std::string& id) { say("uncopy " + id); };
  in.onEditComboInstance = [say](const std::string& id) { say("edit " + id); };
  return in;
}

CartPanel* MobileCartTest::showCart(CartPanel::Inputs inputs) {
  // Removing the earlier cart keeps a single one under the page; on the first call the pointer is
  // null and delete does nothing.
  delete cart;
  cart = new CartPanel(page);
  cart->setGeometry(page->rect());
  cart->show();
  cart->setInputs(std::move(inputs));
  // An empty cart may never give its list a height, so having no lines ends the wait too.
  EXPECT_TRUE(test_support::waitUntil(
      [&] { return cart->lines()->viewport()->height() > 0 || cart->inputs().lines.empty(); }));
  // Drops whatever was recorded while the cart was being set up.
  calls.clear();
  return cart;
}

QWidget* MobileCartTest::tileOf(size_t index) {
  CartRowsView* view = cart->lines();
  for (int r = 0; r < view->rows()->rowCount(); ++r) {
    // Rows are matched by id because banners and other rows without a line shift the row number
    // away from the line index.
    if (view->rows()->at(r).id != "line:" + std::to_string(index)) continue;
    // A row gets its widget only near the view, so scroll and let events run before asking for it.
    view->scrollTo(view->rows()->index(r, 0));
    QCoreApplication::processEvents();
    return view->rowWidget(r);
  }
  return nullptr;
}

std::string MobileCartTest::controls(size_t index) {
  QWidget* tile = tileOf(index);
  if (!tile) return "no tile";
  std::string out;
  // This order fixes the seven places in the text that tests compare.
  for (const char* key :
       {"cart-line-takeaway", "cart-line-note", "cart-line-weight", "cart-line-minus",
        "cart-line-quantity", "cart-line-plus", "cart-line-delete"}) {
    if (!out.empty()) out += " | ";
    auto* control = tile->findChild<QAbstractButton*>(QString::fromLatin1(key));
    if (!control) {
      out += "-";
      continue;
    }
    calls.clear();
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    out += calls.empty() ? "off" : calls.front();
  }
  return out;
}

}  // namespace cashier::mobile_cart
