// The mobile order screen on its own over the settings holder: its two
// arrangements, the pager's swipe and motion, the switch and the footer.
#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
#include <QAbstractButton>
#include <QLabel>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <string>
#include <vector>

#include "cashier/features/pos/presentation/panels/cart_panel.h"
#include "cashier/features/pos/presentation/panels/order_screen_mobile.h"
#include "cashier/features/pos/presentation/tests/line_panels_fixture.h"
#include "test_support/screenshot.h"
#include "ui_kit/pos_button.h"

namespace cashier {
namespace {

using line_panels::LinePanelsTest;

// One unit at 28000, so the line's total equals its unit price. The product id is derived from the
// line id, which gives each line a product of its own unless the caller overwrites it.
core::OrderItem item(std::string id, std::string name, bool takeaway = false) {
  core::OrderItem line;
  line.id = id;
  line.productId = "p-" + id;
  line.productName = std::move(name);
  line.quantity = 1;
  line.unitPrice = 28000;
  line.totalPrice = 28000;
  line.takeaway = takeaway;
  return line;
}

// Puts a real cart panel into the screen, with plain widgets for the header and the menu, and
// plays the part of the owner that stores the page.
class OrderScreenMobileTest : public LinePanelsTest {
 protected:
  void SetUp() override {
    // Has to come first: the lines below already lay out the fixture's page.
    LinePanelsTest::SetUp();
    auto* box = new QVBoxLayout(page);
    // Without margins the screen fills the page exactly, which is the condition show() waits for.
    box->setContentsMargins(0, 0, 0, 0);
    auto* header = new QLabel(QStringLiteral("Table 4"));
    header->setObjectName(QStringLiteral("test-header"));
    header->setMinimumHeight(48);
    menu = new QWidget;
    menu->setObjectName(QStringLiteral("test-menu"));
    cart = new CartPanel;
    screen = new OrderScreenMobile(header, menu, cart);
    box->addWidget(screen);
    // An upright phone size, so each test begins in the arrangement with one page at a time.
    show(390, 844);
    screen->setInputs(inputs(0));
  }

  void TearDown() override {
    // Waits for running animations too, so none of them is still moving widgets when the base
    // fixture takes the window down.
    test_support::waitUntilQuiet(test_support::Animations::awaited);
    LinePanelsTest::TearDown();
  }

  // A resize reaches the nested layouts only as events are handled, so this waits until the screen
  // has followed; measuring sooner could read the old geometry.
  void show(int width, int height) {
    window.resize(width, height);
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return screen->size() == page->size() && page->width() == width; }));
  }

  // What the terminal passes: it stores each reported page and rebuilds.
  OrderScreenMobile::Inputs inputs(int page, const AppLocalizations& l10n = line_panels::kEn) {
    // Holds a pointer to the localizations, so the object passed in has to outlive the screen's
    // use of it. No footer actions are set here; a test that wants enabled buttons adds them
    // itself.
    return {.l10n = &l10n,
            .totalLabel = QStringLiteral("Total"),
            .totalText = QStringLiteral("84 000 UZS"),
            .primaryLabel = QStringLiteral("Save"),
            .secondaryLabel = QStringLiteral("Pay"),
            .page = page,
            .onPageChanged = [this, &l10n](int to) {
              // Records the page first and then passes it back in, which closes the loop: the
              // screen reports, the owner stores, and the new inputs move the highlight.
              reported.push_back(to);
              screen->setInputs(inputs(to, l10n));
            }};
  }

  QVariantAnimation* motion() const { return screen->pageController()->motion(); }
  // Jumps to the end of the animation instead of waiting for it, then handles the events that its
  // end has posted.
  void finishMotion() {
    motion()->setCurrentTime(motion()->duration());
    QCoreApplication::processEvents();
  }
  QAbstractButton* segment(const char* key) const {
    return screen->findChild<QAbstractButton*>(QString::fromLatin1(key));
  }

  QWidget* menu = nullptr;
  CartPanel* cart = nullptr;
  OrderScreenMobile* screen = nullptr;
  // Pages in the order reported; a test compares the whole list, so an extra report fails it as
  // well.
  std::vector<int> reported;
};

TEST_F(OrderScreenMobileTest, ATapOnTheOtherSegmentMovesThePagesAndReportsOnce) {
  // The menu is already the page shown, so this click must not start a motion or lead to a report.
  QTest::mouseClick(segment("order-screen-tab-menu"), Qt::LeftButton);
  EXPECT_NE(motion()->state(), QAbstractAnimation::Running) << "the page shown starts nothing";

  QTest::mouseClick(segment("order-screen-tab-cart"), Qt::LeftButton);
  ASSERT_EQ(motion()->state(), QAbstractAnimation::Running);
  EXPECT_EQ(motion()->duration(), 220);
  EXPECT_EQ(motion()->easingCurve().type(), QEasingCurve::OutCubic);
  EXPECT_TRUE(reported.empty()) << "reported when the motion ends";
  // Half of the 220 ms. OutCubic gives 1 minus 0.5 cubed there, that is 0.875, which lies between
  // the bounds below; a linear motion would stand at 0.5 and fail.
  motion()->setCurrentTime(110);
  const double halfway = screen->pageController()->position();
  EXPECT_GT(halfway, 0.5) << "eased out: more than half the way at half the time";
  EXPECT_LT(halfway, 1.0);
  finishMotion();
  EXPECT_EQ(reported, std::vector<int>{1});
  // The highlight follows the inputs, so this holds only because the callback passed page 1 back
  // to the screen.
  EXPECT_EQ(segment("order-screen-tab-cart")->property("selected").toBool(), true)
      << "the rebuild moved the highlight";
  // Measured in the screen's coordinates: a left edge at 0 means the pages have come to rest with
  // no part of the menu showing.
  EXPECT_EQ(cart->mapTo(screen, QPoint(0, 0)).x(), 0) << "the cart fills the pager";
}

TEST_F(OrderScreenMobileTest, ADragFromTheMenuToTheCartReportsOnce) {
  QWidget* pager = screen->findChild<QWidget*>(QStringLiteral("order-screen-pager"));
  ASSERT_NE(pager, nullptr);
  const int y = pager->height() / 2;
  const int right = pager->width() - 20;
  // The press goes to the menu widget and not to the pager, because a finger lands on the page's
  // content and the swipe has to work from there.
  QTest::mousePress(menu, Qt::LeftButton, {}, QPoint(right, y));
  // Many small moves instead of one leap: with a pager 390 wide they run 340, 310 and so on down
  // to 70.
  for (int x = right - 30; x > 60; x -= 30) QTest::mouseMove(menu, QPoint(x, y));
  EXPECT_GT(screen->pageController()->position(), 0.5) << "the pages follow the finger";
  QTest::mouseRelease(menu, Qt::LeftButton, {}, QPoint(60, y));
  finishMotion();
  EXPECT_EQ(reported, std::vector<int>{1});
  EXPECT_EQ(screen->shownPage(), 1);

  // A short pull back springs to where it was and reports nothing.
  reported.clear();
  QTest::mousePress(cart, Qt::LeftButton, {}, QPoint(40, 40));
  // 30 pixels to the right, towards the menu, which is too little to turn the page.
  QTest::mouseMove(cart, QPoint(70, 40));
  QTest::mouseRelease(cart, Qt::LeftButton, {}, QPoint(70, 40));
  finishMotion();
  EXPECT_TRUE(reported.empty());
  EXPECT_EQ(screen->shownPage(), 1);
}

TEST_F(OrderScreenMobileTest, ALowLandscapeWindowShowsThePanesAndTurningBackThePageHeld) {
  // 900 by 500: a phone on its side (1280 wide is the desktop's already).
  show(800, 1280);
  EXPECT_FALSE(screen->showsPanes());
  show(900, 500);
  // The change of arrangement follows the resize, so it is waited for before the panes are looked
  // up.
  ASSERT_TRUE(test_support::waitUntil([&] { return screen->showsPanes(); }));
  EXPECT_FALSE(segment("order-screen-tab-cart")->isVisible());
  auto* menuPane = screen->findChild<QWidget*>(QStringLiteral("order-screen-menu-pane"));
  auto* cartPane = screen->findChild<QWidget*>(QStringLiteral("order-screen-cart-pane"));
  // The same menu and cart widgets are moved into the panes; they are not built a second time, so
  // whatever state they hold goes with them.
  ASSERT_TRUE(menuPane->isAncestorOf(menu));
  ASSERT_TRUE(cartPane->isAncestorOf(cart));
  EXPECT_TRUE(cartPane->isAncestorOf(screen->primaryButton())) << "the footer under the cart";
  // A ratio of 3 to 2. The tolerance is for whole pixels: 900 less the rule of 1 leaves 899, and
  // 539 to 360 is about 1.497.
  EXPECT_NEAR(double(menuPane->width()) / cartPane->width(), 1.5, 0.02);
  EXPECT_EQ(screen->findChild<QWidget*>(QStringLiteral("order-screen-pane-rule"))->width(), 1);
  EXPECT_FALSE(test_support::saveScreenshot(window, "order_screen_panes_en").empty());

  // The terminal stored the cart meanwhile; portrait again shows it.
  screen->setInputs(inputs(1));
  show(800, 1280);
  ASSERT_TRUE(test_support::waitUntil([&] { return !screen->showsPanes(); }));
  EXPECT_EQ(screen->shownPage(), 1);
  EXPECT_TRUE(segment("order-screen-tab-cart")->property("selected").toBool());
  // A page set from outside is not reported back; only the user's own changes are.
  EXPECT_TRUE(reported.empty());

  // A page out of range from the terminal: the nearer one.
  screen->setInputs(inputs(7));
  // Two pages exist, 0 and 1, so 7 is held at 1 and -3 at 0.
  EXPECT_EQ(screen->shownPage(), 1);
  screen->setInputs(inputs(-3));
  EXPECT_EQ(screen->shownPage(), 0);
}

// The height grows with the interface scale but never shrinks below 44.
TEST_F(OrderScreenMobileTest, SegmentsAndFooterButtonsKeepTheTouchHeight) {
  struct Case {
    double scale;
    int height;
  };
  // At 1.25 the 44 becomes 55; at 0.8 it would be 35.2 and is held at 44.
  for (const Case& c : {Case{0.8, 44}, Case{1.25, 55}}) {
    SCOPED_TRACE(c.scale);
    setScale(c.scale);
    // The inputs are set again after the change of scale so that the screen rebuilds with it.
    screen->setInputs(inputs(0));
    EXPECT_EQ(MenuZakazSwitch::touchTarget(screen), c.height);
    ASSERT_TRUE(
        test_support::waitUntil([&] { return screen->primaryButton()->height() == c.height; }));
    EXPECT_EQ(segment("order-screen-tab-menu")->height(), c.height);
    EXPECT_EQ(screen->secondaryButton()->height(), c.height);
  }
}

TEST_F(OrderScreenMobileTest, TheFooterKeepsItsButtonsAndALongTotalOnOneLine) {
  auto in = inputs(0);
  in.totalText = QStringLiteral("1 234 567 890 123 456 UZS");
  screen->setInputs(in);
  auto* total = screen->findChild<QLabel*>(QStringLiteral("order-screen-total"));
  ASSERT_NE(total, nullptr);
  // Until the layout has run the label has no width, and the checks of its geometry would say
  // nothing.
  ASSERT_TRUE(test_support::waitUntil([&] { return total->width() > 0; }));
  const QFontMetrics metrics(total->font());
  // The height of one text line in the label's own font plus 4 pixels of slack; a wrapped total
  // would need at least two lines.
  EXPECT_LE(total->height(), metrics.height() + 4) << "one line";
  EXPECT_LE(total->geometry().right(), screen->width());
  for (ui_kit::PosButton* button : {screen->primaryButton(), screen->secondaryButton()}) {
    EXPECT_TRUE(button->isVisible());
    // inputs() sets no footer actions, and a button without one stays visible with its label but
    // cannot be pressed.
    EXPECT_FALSE(button->isEnabled()) << "no action: drawn disabled";
    EXPECT_FALSE(button->options().label.isEmpty());
  }
  EXPECT_EQ(screen->primaryButton()->objectName(), QStringLiteral("order-screen-save"));
  EXPECT_EQ(screen->secondaryButton()->objectName(), QStringLiteral("order-screen-pay"));
  EXPECT_FALSE(test_support::saveScreenshot(window, "order_screen_long_total_en").empty());
}

// The pictures people look at: both pages on a phone, a dine-in cart with a
// takeaway line, two folded copies of a combo, in English and Uzbek Latin.
TEST_F(OrderScreenMobileTest, ScreenshotsInTwoLanguages) {
  for (const AppLocalizations* l10n :
       std::vector<const AppLocalizations*>{&line_panels::kEn, &line_panels::kUz}) {
    // Compares addresses, not contents, as the list holds pointers to exactly these two objects.
    const std::string lang = l10n == &line_panels::kEn ? "en" : "uz";
    core::List<core::OrderItem> lines{item("a", "Lag'mon"), item("b", "Osh", true),
                                      item("c", "A very long dish name that never fits the tile")};
    // The two copies share product and combo name and differ only in the instance id, which is
    // what keeps them apart as two combos.
    for (const char* instance : {"i1", "i2"}) {
      auto part = item(std::string("k") + instance, "Burger");
      part.productId = "p-burger";
      part.comboInstanceId = instance;
      part.comboName = "Lunch box";
      // added() gives back a new list, so the result has to be assigned.
      lines = lines.added(part);
    }
    // Takes any arguments and does nothing, so one lambda fits callbacks with different
    // parameters.
    const auto say = [](auto&&...) {};
    // The figures agree with the five lines of 28000: 140000 in all, 28000 of it takeaway and
    // 112000 dine-in. The service charge is 10 percent of the dine-in part alone, 11200, which
    // makes the total 151200.
    CartPanel::Inputs in{.l10n = l10n,
                         .lines = lines,
                         .figures = {.subtotal = 140000,
                                     .dineInSubtotal = 112000,
                                     .takeawaySubtotal = 28000,
                                     .serviceCharge = 11200,
                                     .servicePercent = 10,
                                     .total = 151200},
                         .ownerName = QStringLiteral("Dilnoza"),
                         .note = QStringLiteral("Birthday table, bring the cake at 20:00")};
    in.onCartTab = say;
    in.onUpdateQuantity = say;
    in.onEditQuantity = say;
    in.onToggleTakeaway = say;
    in.onRemoveItem = say;
    in.onItemNote = say;
    in.onAddComboCopy = say;
    in.onRemoveComboInstance = say;
    in.onEditComboInstance = say;
    in.onDiscount = [] {};
    in.onClearCart = [] {};
    in.onOrderNote = [] {};
    cart->setInputs(in);
    auto screenInputs = inputs(0, *l10n);
    screenInputs.onPrimary = [] {};
    screenInputs.onSecondary = [] {};
    screen->setInputs(screenInputs);
    EXPECT_FALSE(test_support::saveScreenshot(window, "order_screen_menu_" + lang).empty());
    QTest::mouseClick(segment("order-screen-tab-cart"), Qt::LeftButton);
    finishMotion();
    EXPECT_FALSE(test_support::saveScreenshot(window, "order_screen_cart_" + lang).empty());
    // Only the tab changes; the same inputs are sent again, so both cart pictures show the same
    // lines and figures.
    in.cartTab = CartTab::takeaway;
    cart->setInputs(in);
    EXPECT_FALSE(
        test_support::saveScreenshot(window, "order_screen_cart_takeaway_" + lang).empty());
    // Returns to the menu page, so the next language starts from there.
    screen->setInputs(inputs(0, *l10n));
  }
}

}  // namespace
}  // namespace cashier
