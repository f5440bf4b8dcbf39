// The phone cart on its own over the settings holder: its money rows, its
// empty message, its list that makes rows only as they come into view and
// the width it asks.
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

// Compares the visible money rows as one text, so a missing row, an extra one or a wrong order
// fails as surely as a wrong amount.
TEST_F(MobileCartTest, TheMoneyRowsFollowTheOrder) {
  struct Case {
    const char* name;
    core::OrderType type;
    ReceiptFigures figures;
    // Key and shown amount of each row, in order.
    std::string rows;
  };
  // The service argument is the whole charge, with the takeaway part included. Subtotals and total
  // stay the same in each case, so only service and delivery decide which rows differ.
  const auto figures = [](double service, double takeawayService, double fee, bool free) {
    return ReceiptFigures{.subtotal = 100000,
                          .dineInSubtotal = 70000,
                          .takeawaySubtotal = 30000,
                          .serviceCharge = service,
                          .deliveryFee = fee,
                          .deliveryIsFree = free,
                          .takeawayServiceCharge = takeawayService,
                          .servicePercent = 9.6,
                          .total = 110000};
  };
  // The dine-in service row shows the whole charge less the takeaway part: 10000 - 3000 gives 7
  // 000. With 3000 - 3000 nothing is left and the row goes away, while the discount row stays even
  // at 0.
  const Case cases[] = {
      {"the dine-in service shows above the takeaway's", core::OrderType::dineIn,
       figures(10000, 3000, 0, false),
       "order 70 000 | service 7 000 | takeaway 30 000 | takeaway-service 3 000 | discount 0 | "
       "total 110 000"},
      {"no dine-in service when the takeaway bears it all", core::OrderType::dineIn,
       figures(3000, 3000, 0, false),
       "order 70 000 | takeaway 30 000 | takeaway-service 3 000 | discount 0 | total 110 000"},
      {"free delivery", core::OrderType::delivery, figures(0, 0, 0, true),
       "subtotal 100 000 | delivery Free | discount 0 | total 110 000"},
      {"a fee shows even when the terms make it free", core::OrderType::delivery,
       figures(0, 0, 12000, true),
       "subtotal 100 000 | delivery 12 000 | discount 0 | total 110 000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto in = recording({item("a"), item("b", true)}, c.type);
    in.figures = c.figures;
    showCart(std::move(in));
    std::string rows;
    // Direct children only, so that widgets nested inside a row are not taken for rows of their
    // own.
    for (auto* row : cart->findChild<QWidget*>(QStringLiteral("cart-money"))
                         ->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      auto* value = row->findChild<QLabel*>(QStringLiteral("value"));
      // Children without a value label are not money rows, and a row hidden for this order must
      // not count as shown.
      if (!value || row->isHidden()) continue;
      QString name = row->objectName();
      // The longer prefix goes first, since removing "cart-" before it would leave a stray
      // "total-". For example "cart-discount-row" ends up as "discount".
      name.remove(QStringLiteral("cart-total-"));
      name.remove(QStringLiteral("cart-"));
      name.remove(QStringLiteral("-row"));
      if (name == QStringLiteral("total")) name = QStringLiteral("total");
      QString amount = value->text();
      // Non-breaking spaces become plain ones before the currency code is cut, because the pattern
      // below looks for a plain space followed by three capitals at the end. "Free" does not match
      // and stays whole.
      amount.replace(QChar(0x00A0), u' ');
      amount.remove(QRegularExpression(QStringLiteral(" [A-Z]{3}$")));
      if (!rows.empty()) rows += " | ";
      rows += QString(name + u' ' + amount).toStdString();
    }
    EXPECT_EQ(rows, c.rows);
  }
}

TEST_F(MobileCartTest, WithoutLinesOnlyTheEmptyMessageShows) {
  showCart(recording({}));
  // The header parts must not exist at all, whereas the money block and the list are still there
  // and only hidden, hence the different checks below.
  for (const char* key : {"cart-tab-dine-in", "cart-count-pill", "cart-clear"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(cart->findChild<QWidget*>(QString::fromLatin1(key)), nullptr);
  }
  EXPECT_FALSE(cart->findChild<QWidget*>(QStringLiteral("cart-money"))->isVisible());
  EXPECT_FALSE(cart->lines()->isVisible());
  EXPECT_TRUE(cart->findChild<QWidget*>(QStringLiteral("cart-empty-title"))->isVisible());

  // With lines, a dine-in order always shows both tabs, one side empty.
  showCart(recording({item("a")}));
  // This pointer belongs to the current cart and dies with the next showCart, so it is looked up
  // again for each cart.
  auto* away = cart->findChild<ui_kit::PosButton*>(QStringLiteral("cart-tab-takeaway"));
  ASSERT_NE(away, nullptr);
  // The only line is a dine-in one, so the takeaway tab counts 0.
  EXPECT_TRUE(away->options().label.endsWith(QStringLiteral(" 0")));
  // A takeaway order: the title with its pill, the banner first.
  showCart(recording({item("a"), item("b", true)}, core::OrderType::takeaway));
  EXPECT_NE(cart->findChild<QLabel*>(QStringLiteral("cart-count-pill")), nullptr);
  EXPECT_EQ(cart->findChild<QWidget*>(QStringLiteral("cart-tab-dine-in")), nullptr);
  EXPECT_TRUE(std::holds_alternative<WholeOrderTakeawayRow>(cart->shownRows().front()));
  EXPECT_FALSE(test_support::saveScreenshot(window, "mobile_cart_whole_order_en").empty());
}

TEST_F(MobileCartTest, RowsAreMadeAsTheyComeIntoViewAndKeepTheirIndexes) {
  std::vector<core::OrderItem> built;
  for (int i = 0; i < 300; ++i) {
    if (i % 7 == 3) {
      built.push_back(comboLine("c" + std::to_string(i), "i" + std::to_string(i / 7)));
    } else {
      built.push_back(item("l" + std::to_string(i), i % 5 == 0));
    }
  }
  const core::List<core::OrderItem> lines(std::move(built));
  showCart(recording(lines, core::OrderType::delivery));
  CartRowsView* view = cart->lines();
  EXPECT_GT(view->madeRows(), 0);
  EXPECT_LT(view->madeRows(), 30) << "only the rows in view";

  // Down the whole list: each line's tile taps back the line's own index.
  for (size_t index = 0; index < lines.size(); index += 13) {
    // Steps of 13 visit 24 lines from 0 to 299, combo lines such as 52 among them. The delete
    // action only records, so no line is removed and the later indexes stay valid.
    QWidget* tile = tileOf(index);
    ASSERT_NE(tile, nullptr) << index;
    auto* remove = tile->findChild<QAbstractButton*>(QStringLiteral("cart-line-delete"));
    calls.clear();
    QTest::mouseClick(remove, Qt::LeftButton, {}, remove->rect().center());
    // Exactly one call, so a tap that also reached another row would fail here.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls.front(), "remove " + std::to_string(index));
  }
  // Read after the last scroll, so the bound covers the whole walk: 300 lines and 40 to spare.
  EXPECT_LT(view->madeRows(), 340);
}

TEST_F(MobileCartTest, TheWidthAskedFollowsTheSetting) {
  // A tablet keeps the stored width; a phone's settings ask for none.
  window.resize(800, 1280);
  ASSERT_TRUE(test_support::waitUntil([&] { return !isPhone(page); }));
  struct Case {
    double cartWidth;
    std::optional<int> asked;
  };
  // Only a positive number asks for a width. NaN has its own case because it compares false with
  // everything, so a test for zero or less would not catch it.
  for (const Case& c :
       {Case{400, qRound(s(page, 400))}, Case{0, std::nullopt},
        Case{std::numeric_limits<double>::quiet_NaN(), std::nullopt}, Case{-5, std::nullopt}}) {
    SCOPED_TRACE(c.cartWidth);
    updateSettings(page, [&](const PosSettings& now) {
      return now.copyWith([&](PosSettings& next) { next.cartWidth = c.cartWidth; });
    });
    // The change of settings has to settle before the next cart is made and measured.
    ASSERT_TRUE(test_support::waitUntilQuiet());
    showCart(recording({item("a")}));
    // Without a stored width the cart should ask for just what its layout needs, so that hint is
    // the fallback.
    const int bare = cart->layout()->sizeHint().width();
    EXPECT_EQ(cart->sizeHint().width(), c.asked.value_or(bare));
    // The rule on the left comes with the width only.
    const QImage shot = cart->grab().toImage();
    // Samples the leftmost pixel at half height. Comparing the match with has_value checks both
    // ways: the rule is there with a width and absent without one.
    EXPECT_EQ(shot.pixelColor(0, cart->height() / 2) == ui_kit::AppColors::of(cart).border,
              c.asked.has_value());
  }
}

}  // namespace
}  // namespace cashier::mobile_cart
