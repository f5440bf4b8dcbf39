// Pictures of the terminal for people to look at, in the four languages.
#include <gtest/gtest.h>

#include "cashier/features/pos/presentation/controllers/terminal_layout.h"
#include "cashier/features/pos/presentation/panels/order_screen_mobile.h"
#include "cashier/features/pos/tests/terminal_fixture.h"
#include "test_support/screenshot.h"
#include "ui_kit/pos_button.h"

#include <qtestmouse.h>
#include <QAbstractButton>
#include <QVariantAnimation>

namespace cashier {
namespace {

// The last two share a language code and differ by script alone.
const AppLocale kLocales[] = {
    {"en", std::nullopt}, {"ru", std::nullopt}, {"uz", std::nullopt}, {"uz", "Cyrl"}};

// Gives "uz" and "uz_Cyrl" for the two Uzbek entries. Without the script both would write to the
// same picture names, and gtest rejects duplicate parameter names; it also takes just letters,
// digits and underscores there.
std::string suffixOf(const AppLocale& locale) {
  return locale.languageCode + (locale.scriptCode ? "_" + *locale.scriptCode : "");
}

class TerminalScreens : public TerminalTest, public ::testing::WithParamInterface<AppLocale> {
 protected:
  void SetUp() override {
    // Set ahead of the base SetUp, so whatever that builds already has the language of this run.
    locale = GetParam();
    TerminalTest::SetUp();
    core::RestaurantTable table;
    table.id = "t4";
    table.number = 4;
    table.roomId = "r1";
    core::Room room;
    room.id = "r1";
    room.name = "Main hall";
    tables = std::vector{table};
    rooms = std::vector{room};
    employees = {employeeWith("w2", core::UserRole::waiter, "Bobur Karimov"),
                 employeeWith("c1", core::UserRole::cashier, "Dilnoza")};
    setSettings(R"({"serviceChargeEnabled": true, "serviceChargeRate": 10})");
    // The tables, rooms, employees and settings were filled in after the base SetUp, so the
    // fixture is built again to take them up.
    rebuild();
  }

  // The waiter decides what the picture shows: "c1" is the viewing cashier's own order, "w2" makes
  // the same order read-only.
  core::Order twoGuestsAndTakeaway(const std::string& waiter) {
    core::Order order = sampleOrder("o1");
    order.orderNumber = "A-0142";
    order.tableId = "t4";
    order.guestCount = 2;
    order.waiterId = waiter;
    // A fixed time keeps the pictures the same from run to run.
    order.createdAt = core::DateTime::local(2025, 3, 5, 12, 40, 0);
    order.note = "No onions for guest 2";
    // Guest 1 has lines a and b, guest 2 has c and d, and e is takeaway without a guest, so each
    // kind of section appears.
    order.items = core::List<core::OrderItem>(std::vector<core::OrderItem>{
        lineOf("a", 48000, 1, 1), lineOf("b", 12000, 2, 1), lineOf("c", 52000, 1, 2),
        lineOf("d", 9000, 3, 2), lineOf("e", 30000, 1, std::nullopt, true)});
    const char* names[] = {"Plov", "Tea", "Shashlik", "Bread", "Samsa box"};
    std::vector<core::OrderItem> lines(order.items.begin(), order.items.end());
    // Names go to lines by position, so a sixth line needs a sixth name or this reads past the
    // array.
    for (size_t i = 0; i < lines.size(); ++i) lines[i].productName = names[i];
    order.items = core::List<core::OrderItem>(std::move(lines));
    return order;
  }

  std::string name(const char* what) {
    return "terminal_" + std::string(what) + "_" + suffixOf(locale);
  }
};

TEST_P(TerminalScreens, WriteThePictures) {
  const core::User cashier = employeeWith("c1", core::UserRole::cashier, "Dilnoza");
  open(twoGuestsAndTakeaway("c1"), 1);
  auto inputs = inputsFor(cashier);
  inputs.tableId = "t4";
  inputs.tableNumber = 4;
  inputs.onChangeOrderType = [] {};
  show(inputs, 1280, 800);
  // Row 0 is the header of guest 1 and row 1 is "Plov", which makes "Tea" row 2.
  clickRow(2);  // the selection shows on "Tea"
  EXPECT_FALSE(test_support::saveScreenshot(*navigator, name("desktop_1280")).empty());
  navigator->resize(1920, 1080);
  settle();
  EXPECT_FALSE(test_support::saveScreenshot(*navigator, name("desktop_1920")).empty());

  close();
  open(twoGuestsAndTakeaway("w2"), 1);
  show(inputs, 1280, 800);
  // Makes sure the picture really shows the read-only state before it is saved under that name.
  EXPECT_NE(terminal->findChild<QWidget*>(QStringLiteral("terminal-read-only-banner")), nullptr);
  EXPECT_FALSE(test_support::saveScreenshot(*navigator, name("read_only_1280")).empty());

  close();
  open(twoGuestsAndTakeaway("c1"), 1);
  CashierTerminal& mobile = show(inputs, 800, 1000);
  // A width of 800 must switch to the mobile layout; the tab and page lookups below exist in that
  // layout only.
  ASSERT_TRUE(mobile.parts().layout.showsMobileLayout());
  EXPECT_FALSE(test_support::saveScreenshot(*navigator, name("mobile_menu_800")).empty());
  auto* cartTab = mobile.findChild<QAbstractButton*>(QStringLiteral("order-screen-tab-cart"));
  ASSERT_NE(cartTab, nullptr);
  QTest::mouseClick(cartTab, Qt::LeftButton);
  // The pages move over their motion; the screenshot shows where it ends.
  QVariantAnimation* motion = mobile.parts().layout.mobileScreen()->pageController()->motion();
  // Jumps the animation to its end instead of waiting for it, so the picture never catches a page
  // halfway.
  motion->setCurrentTime(motion->duration());
  settle();
  // Page 1 is the cart. Both the screen and the inputs the terminal hands it must agree, or a
  // later refresh could bring the old page back.
  EXPECT_EQ(mobile.parts().layout.mobileScreen()->shownPage(), 1);
  EXPECT_EQ(mobile.parts().layout.mobileScreen()->inputs().page, 1)
      << "the terminal holds the page shown";
  EXPECT_FALSE(test_support::saveScreenshot(*navigator, name("mobile_cart_800")).empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, TerminalScreens, ::testing::ValuesIn(kLocales),
                         [](const auto& info) { return suffixOf(info.param); });

}  // namespace
}  // namespace cashier
