// The phone cart on its own over the settings holder: its tiles' controls,
// what a read-only order leaves of them, its money rows and its list that
// makes rows only as they come into view.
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
#include "cashier/features/pos/presentation/tests/line_panels_fixture.h"
#include "test_support/screenshot.h"
#include "ui_kit/elided_label.h"
#include "ui_kit/pos_button.h"

namespace cashier {
namespace {

using line_panels::LinePanelsTest;

core::OrderItem item(std::string id, bool takeaway = false) {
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

core::OrderItem comboLine(std::string id, std::string instance, bool takeaway = false) {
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

class MobileCartTest : public LinePanelsTest {
 protected:
  void SetUp() override {
    LinePanelsTest::SetUp();
    window.resize(390, 844);
    ASSERT_TRUE(test_support::waitUntil([&] { return isPhone(page); }));
  }

  // Every action given, each writing what it was called with.
  CartPanel::Inputs recording(core::List<core::OrderItem> lines,
                              core::OrderType type = core::OrderType::dineIn) {
    CartPanel::Inputs in{.l10n = &line_panels::kEn, .lines = std::move(lines), .orderType = type};
    const auto say = [this](std::string what) { calls.push_back(std::move(what)); };
    in.onCartTab = [say](CartTab tab) { say(toString(tab)); };
    in.onClearCart = [say] { say("clear"); };
    in.onOrderNote = [say] { say("order note"); };
    in.onDiscount = [say] { say("discount"); };
    in.onUpdateQuantity = [say](size_t i, int step) {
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

  CartPanel* showCart(CartPanel::Inputs inputs) {
    delete cart;
    cart = new CartPanel(page);
    cart->setGeometry(page->rect());
    cart->show();
    cart->setInputs(std::move(inputs));
    EXPECT_TRUE(test_support::waitUntil(
        [&] { return cart->lines()->viewport()->height() > 0 || cart->inputs().lines.empty(); }));
    calls.clear();
    return cart;
  }

  // The widget of the list's row for the line at `index`, scrolled into view.
  QWidget* tileOf(size_t index) {
    CartRowsView* view = cart->lines();
    for (int r = 0; r < view->rows()->rowCount(); ++r) {
      if (view->rows()->at(r).id != "line:" + std::to_string(index)) continue;
      view->scrollTo(view->rows()->index(r, 0));
      QCoreApplication::processEvents();
      return view->rowWidget(r);
    }
    return nullptr;
  }

  // For each control of a tile: "-" absent, "off" without action, or what a
  // tap on it called.
  std::string controls(size_t index) {
    QWidget* tile = tileOf(index);
    if (!tile) return "no tile";
    std::string out;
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

  std::vector<std::string> calls;
  CartPanel* cart = nullptr;
};

TEST_F(MobileCartTest, EachKindOfLineGetsItsControlsAndHandsBackItsIndex) {
  struct Case {
    const char* name;
    core::List<core::OrderItem> lines;
    bool readOnly;
    size_t index;
    std::string controls;
  };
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

TEST_F(MobileCartTest, AReadOnlyOrderStillSwitchesTabsButActsOnNothingElse) {
  auto in = recording({item("a"), comboLine("c", "i1"), item("t", true)});
  in.readOnly = true;
  in.onOrderNote = nullptr;
  in.note = QStringLiteral("No onions");
  in.ownerName = QStringLiteral("Bobur");
  in.figures.discount = 5000;
  showCart(std::move(in));

  const auto tap = [&](const QString& key) {
    auto* control = cart->findChild<QWidget*>(key);
    if (!control) return std::string("absent");
    calls.clear();
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    return calls.empty() ? std::string("nothing") : calls.front();
  };
  EXPECT_EQ(tap(QStringLiteral("cart-tab-takeaway")), "CartTab.takeaway");
  EXPECT_EQ(tap(QStringLiteral("cart-clear")), "nothing");
  EXPECT_EQ(tap(QStringLiteral("cart-discount-row")), "nothing");
  EXPECT_EQ(tap(QStringLiteral("cart-note")), "nothing");
  EXPECT_EQ(cart->findChild<QWidget*>(QStringLiteral("cart-note-edit")), nullptr);
  for (const char* key : {"cart-combo-minus", "cart-combo-plus"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(tap(QString::fromLatin1(key)), "nothing");
  }
  EXPECT_EQ(cart->findChild<QWidget*>(QStringLiteral("cart-combo-edit")), nullptr);
  EXPECT_EQ(cart->findChild<ui_kit::ElidedLabel*>(QStringLiteral("cart-owner-text"))->text(),
            QStringLiteral("Bobur's order — view only"));
  EXPECT_FALSE(test_support::saveScreenshot(window, "mobile_cart_read_only_en").empty());
}

TEST_F(MobileCartTest, TheMoneyRowsFollowTheOrder) {
  struct Case {
    const char* name;
    core::OrderType type;
    ReceiptFigures figures;
    // Key and shown amount of each row, in order.
    std::string rows;
  };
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
    for (auto* row : cart->findChild<QWidget*>(QStringLiteral("cart-money"))
                         ->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      auto* value = row->findChild<QLabel*>(QStringLiteral("value"));
      if (!value || row->isHidden()) continue;
      QString name = row->objectName();
      name.remove(QStringLiteral("cart-total-"));
      name.remove(QStringLiteral("cart-"));
      name.remove(QStringLiteral("-row"));
      if (name == QStringLiteral("total")) name = QStringLiteral("total");
      QString amount = value->text();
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
  for (const char* key : {"cart-tab-dine-in", "cart-count-pill", "cart-clear"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(cart->findChild<QWidget*>(QString::fromLatin1(key)), nullptr);
  }
  EXPECT_FALSE(cart->findChild<QWidget*>(QStringLiteral("cart-money"))->isVisible());
  EXPECT_FALSE(cart->lines()->isVisible());
  EXPECT_TRUE(cart->findChild<QWidget*>(QStringLiteral("cart-empty-title"))->isVisible());

  // With lines, a dine-in order always shows both tabs, one side empty.
  showCart(recording({item("a")}));
  auto* away = cart->findChild<ui_kit::PosButton*>(QStringLiteral("cart-tab-takeaway"));
  ASSERT_NE(away, nullptr);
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
    QWidget* tile = tileOf(index);
    ASSERT_NE(tile, nullptr) << index;
    auto* remove = tile->findChild<QAbstractButton*>(QStringLiteral("cart-line-delete"));
    calls.clear();
    QTest::mouseClick(remove, Qt::LeftButton, {}, remove->rect().center());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls.front(), "remove " + std::to_string(index));
  }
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
  for (const Case& c :
       {Case{400, qRound(s(page, 400))}, Case{0, std::nullopt},
        Case{std::numeric_limits<double>::quiet_NaN(), std::nullopt}, Case{-5, std::nullopt}}) {
    SCOPED_TRACE(c.cartWidth);
    updateSettings(page, [&](const PosSettings& now) {
      return now.copyWith([&](PosSettings& next) { next.cartWidth = c.cartWidth; });
    });
    ASSERT_TRUE(test_support::waitUntilQuiet());
    showCart(recording({item("a")}));
    const int bare = cart->layout()->sizeHint().width();
    EXPECT_EQ(cart->sizeHint().width(), c.asked.value_or(bare));
    // The rule on the left comes with the width only.
    const QImage shot = cart->grab().toImage();
    EXPECT_EQ(shot.pixelColor(0, cart->height() / 2) == ui_kit::AppColors::of(cart).border,
              c.asked.has_value());
  }
}

}  // namespace
}  // namespace cashier
