// The phone cart on its own over the settings holder: its tiles' controls and
// what a read-only order leaves of them.
#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
#include <QAbstractButton>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollBar>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "cashier/features/pos/presentation/panels/cart_panel.h"
#include "cashier/features/pos/presentation/panels/cart_panel_rows.h"
#include "cashier/features/pos/presentation/tests/mobile_cart_fixture.h"
#include "test_support/screenshot.h"
#include "ui_kit/elided_label.h"
#include "ui_kit/pos_button.h"

namespace cashier::mobile_cart {
namespace {

// Each expected text has seven places: takeaway, note, weight, minus, quantity, plus and delete. A
// dash means the button does not exist, while "off" means it was clicked and called nothing.
TEST_F(MobileCartTest, EachKindOfLineGetsItsControlsAndHandsBackItsIndex) {
  struct Case {
    const char* name;
    core::List<core::OrderItem> lines;
    bool readOnly;
    size_t index;
    std::string controls;
  };
  // Most cases put the line under test at index 1, so a tile that handed back 0 for whatever line
  // it showed would fail. In "step 1 -1" the 1 is the line and -1 the change.
  const Case cases[] = {
      {"a plain line",
       {item("a"), item("b")},
       false,
       1,
       "takeaway 1 | note 1 | - | step 1 -1 | quantity 1 | step 1 1 | remove 1"},
      {"a combo line keeps its note and delete only",
       {item("a"), comboLine("c", "i1")},
       false,
       1,
       "- | note 1 | - | off | off | off | remove 1"},
      {"a weighed line steps but its quantity is not tapped",
       {weighed("w", 0.5, false)},
       false,
       0,
       "takeaway 0 | note 0 | weight 0 | step 0 -1 | off | step 0 1 | remove 0"},
      {"a line awaiting the scale",
       {item("a"), weighed("w", std::nullopt, true)},
       false,
       1,
       "takeaway 1 | note 1 | weight 1 | step 1 -1 | off | step 1 1 | remove 1"},
      {"read-only leaves nothing that acts",
       {item("a"), weighed("w", 0.5, false)},
       true,
       1,
       "- | off | - | off | off | off | off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto in = recording(c.lines);
    // Every action is still set, so a control that falls silent does so because of this flag.
    in.readOnly = c.readOnly;
    showCart(std::move(in));
    EXPECT_EQ(controls(c.index), c.controls);
  }

  // The dash of a line that waits for its weight, and its amber scale.
  showCart(recording({weighed("w", std::nullopt, true)}));
  QWidget* tile = tileOf(0);
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->findChild<QLabel*>(QStringLiteral("cart-line-total"))->text(),
            QStringLiteral("—"));
}

// The cart holds a dine-in line, a combo and a takeaway line, which gives both tabs and the
// combo's own buttons something to stand for.
TEST_F(MobileCartTest, AReadOnlyOrderStillSwitchesTabsButActsOnNothingElse) {
  auto in = recording({item("a"), comboLine("c", "i1"), item("t", true)});
  in.readOnly = true;
  // The note has text but no action, so it must be shown without its edit button.
  in.onOrderNote = nullptr;
  in.note = QStringLiteral("No onions");
  in.ownerName = QStringLiteral("Bobur");
  // The discount action stays set and there is a discount to show, so only the read-only flag can
  // keep its row from acting.
  in.figures.discount = 5000;
  showCart(std::move(in));

  // Keeps "absent" apart from "nothing", so a control that was never built cannot pass for one
  // that ignores the tap.
  const auto tap = [&](const QString& key) {
    auto* control = cart->findChild<QWidget*>(key);
    if (!control) return std::string("absent");
    calls.clear();
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    return calls.empty() ? std::string("nothing") : calls.front();
  };
  // The tab callback only records the tab here; the inputs are not given again, so the later taps
  // work on the same cart.
  EXPECT_EQ(tap(QStringLiteral("cart-tab-takeaway")), "CartTab.takeaway");
  EXPECT_EQ(tap(QStringLiteral("cart-clear")), "nothing");
  EXPECT_EQ(tap(QStringLiteral("cart-discount-row")), "nothing");
  EXPECT_EQ(tap(QStringLiteral("cart-note")), "nothing");
  EXPECT_EQ(cart->findChild<QWidget*>(QStringLiteral("cart-note-edit")), nullptr);
  // Both buttons must exist and stay silent, unlike the edit button, which must not be there at
  // all.
  for (const char* key : {"cart-combo-minus", "cart-combo-plus"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(tap(QString::fromLatin1(key)), "nothing");
  }
  EXPECT_EQ(cart->findChild<QWidget*>(QStringLiteral("cart-combo-edit")), nullptr);
  EXPECT_EQ(cart->findChild<ui_kit::ElidedLabel*>(QStringLiteral("cart-owner-text"))->text(),
            QStringLiteral("Bobur's order — view only"));
  EXPECT_FALSE(test_support::saveScreenshot(window, "mobile_cart_read_only_en").empty());
}

}  // namespace
}  // namespace cashier::mobile_cart
