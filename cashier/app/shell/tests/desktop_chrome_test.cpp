// What the frames around a working screen show: the header's fixed layout per
// screen, the desktop header's tabs and titles, and the phone's tab per screen.
#include <gtest/gtest.h>

#include <QSet>
#include <optional>
#include <string>
#include <vector>

#include "cashier/app/shell/desktop_chrome.h"
#include "cashier/app/shell/mobile_shell.h"
#include "cashier/app/shell/tests/desktop_chrome_parts.h"
#include "cashier/l10n/app_localizations.h"

namespace cashier {
namespace {

using Screen = CashierScreen;
using chrome_test::cashierInputs;
using chrome_test::Inputs;
using chrome_test::kAllScreens;
using chrome_test::waiterInputs;

// The header tests compare whole strings, so they pass these English texts in by hand instead of
// relying on a current locale.
const AppLocalizationsEn kEn;

// Pairs each screen with the full spec headerSpecFor must return. A nullopt row states that the
// screen gets no header spec, which is a different answer from a spec with its parts switched off.
TEST(HeaderSpec, EachScreenHasItsFixedSpec) {
  using C = HeaderContent;
  // content, back, lock opens table settings, tabs, home, bills, tools, shell draws
  const auto header = [](C content, bool back, bool lock, bool tabs, bool home, bool bills,
                         bool tools, bool draws) {
    // The values are positional and seven of them are bools in a row. Swapping two still compiles,
    // so the order here has to follow the fields of HeaderSpec.
    return HeaderSpec{content, back, lock, tabs, home, bills, tools, draws};
  };
  // The list screens share one shape: back and home shown, no table settings behind the lock, no
  // bills or tools, drawn by the shell. Just the content and the tabs vary, so a row such as
  // orders reads as list(C::orders, true).
  const auto list = [&](C content, bool tabs) {
    return header(content, true, false, tabs, true, false, false, true);
  };
  // Two rows stand out. The floor plan is the one screen whose lock opens table settings, and the
  // terminal is the one with bills and tools and with shellDraws off.
  const std::vector<std::pair<Screen, std::optional<HeaderSpec>>> cases{
      {Screen::orderType, header(C::home, false, false, false, false, false, false, true)},
      {Screen::floorPlan, header(C::hall, true, true, true, true, false, false, true)},
      {Screen::terminal, header(C::terminal, true, false, false, true, true, true, false)},
      {Screen::reports, list(C::reports, false)},
      {Screen::orders, list(C::orders, true)},
      {Screen::ordersByWaiters, list(C::orders, true)},
      {Screen::myTables, list(C::myTables, true)},
      {Screen::myOrders, list(C::myOrders, true)},
      {Screen::takeawayOrders, list(C::takeawayOrders, false)},
      {Screen::deliveryOrders, list(C::deliveryOrders, false)},
      {Screen::readyDishes, list(C::readyDishes, false)},
      {Screen::login, std::nullopt},
      {Screen::cashDesk, std::nullopt},
      {Screen::queueTabs, std::nullopt},
      {Screen::reservations, std::nullopt},
      {Screen::settings, std::nullopt},
      {Screen::debts, std::nullopt},
  };
  // A screen added to kAllScreens without a row here makes the counts differ and stops the test
  // before the loop. The table has 17 rows now: 11 with a spec and 6 without.
  ASSERT_EQ(cases.size(), kAllScreens.size());
  for (const auto& [screen, expected] : cases) {
    SCOPED_TRACE(cashierScreenName(screen).toStdString());
    EXPECT_EQ(headerSpecFor(screen), expected);
  }
}

// Changes one field at a time on a default spec and expects both operator== and qHash to notice. A
// new field of HeaderSpec needs its own entry in the table, because nothing here finds it by
// itself.
TEST(HeaderSpec, EqualityAndHashCoverEveryField) {
  const HeaderSpec base{};
  using Flip = void (*)(HeaderSpec&);
  // Each flip has to move its field away from the default, or the copy would still equal base.
  // That is why shellDraws goes to false while the other flags go to true.
  const std::vector<std::pair<const char*, Flip>> fields{
      {"content", [](HeaderSpec& s) { s.content = HeaderContent::reports; }},
      {"showBack", [](HeaderSpec& s) { s.showBack = true; }},
      {"lockOpensTableSettings", [](HeaderSpec& s) { s.lockOpensTableSettings = true; }},
      {"showTabs", [](HeaderSpec& s) { s.showTabs = true; }},
      {"showHome", [](HeaderSpec& s) { s.showHome = true; }},
      {"showBills", [](HeaderSpec& s) { s.showBills = true; }},
      {"showTools", [](HeaderSpec& s) { s.showTools = true; }},
      {"shellDraws", [](HeaderSpec& s) { s.shellDraws = false; }},
  };
  QSet<HeaderSpec> seen{base};
  for (const auto& [name, flip] : fields) {
    SCOPED_TRACE(name);
    HeaderSpec changed = base;
    flip(changed);
    EXPECT_NE(changed, base);
    // Unequal values may share a hash in general. The test asks for more with these specs, since a
    // field left out of qHash would show up as an equal hash.
    EXPECT_NE(qHash(changed), qHash(base));
    seen.insert(changed);
  }
  // Eight changed specs and the base make 9 entries. A smaller set would mean that two different
  // flips count as the same spec, which comparing each with base alone would not show.
  EXPECT_EQ(seen.size(), static_cast<qsizetype>(fields.size() + 1));
  // The other half of the hash contract: both screens have the same spec in the table above, so
  // their hashes must agree.
  EXPECT_EQ(qHash(*headerSpecFor(Screen::orders)), qHash(*headerSpecFor(Screen::ordersByWaiters)));
}

// Flattens the tabs into plain strings, so that one vector comparison checks the labels, their
// order and the selection together. A selected tab labelled Queue becomes "Queue*".
std::vector<std::string> labelsOf(const std::vector<HeaderTab>& tabs) {
  std::vector<std::string> labels;
  for (const auto& tab : tabs)
    labels.push_back(tab.label.toStdString() + (tab.selected ? "*" : ""));
  return labels;
}

TEST(DesktopHeader, TabsFollowTheActionsTheShellHandsIn) {
  // Built apart from the table because the flag is set after construction, and because the icon
  // check after the loop uses the same inputs again.
  Inputs fastfood = cashierInputs(Screen::floorPlan);
  fastfood.isFastfood = true;
  struct Case {
    const char* name;
    Inputs inputs;
    std::vector<std::string> tabs;  // a selected tab ends in "*"
    std::string lockTooltip;
    bool lockLongPress;
  };
  // The rows vary role, screen and branch kind. Quick check drops out for the waiter without
  // takeaway, and the fast-food flag turns All tables into Queue. The long press on the lock needs
  // a cashier on the floor plan: the same cashier on the orders screen has the plain tooltip and
  // no long press.
  const std::vector<Case> cases{
      {"a cashier on the floor plan",
       cashierInputs(Screen::floorPlan),
       {"Floor plan*", "All tables", "By staff", "Quick check"},
       "Lock · long-press: table settings",
       true},
      {"a waiter with takeaway",
       waiterInputs(Screen::floorPlan, true),
       {"Floor plan*", "My tables", "My orders", "Quick check"},
       "Lock",
       false},
      {"a waiter without takeaway on their tables",
       waiterInputs(Screen::myTables, false),
       {"Floor plan", "My tables*", "My orders"},
       "Lock",
       false},
      {"a fast-food branch",
       fastfood,
       {"Floor plan*", "Queue", "By staff", "Quick check"},
       "Lock · long-press: table settings",
       true},
      {"the shift's orders",
       cashierInputs(Screen::orders),
       {"Floor plan", "All tables*", "By staff", "Quick check"},
       "Lock",
       false},
      {"the orders by staff",
       cashierInputs(Screen::ordersByWaiters),
       {"Floor plan", "All tables", "By staff*", "Quick check"},
       "Lock",
       false},
      {"a list without tabs", cashierInputs(Screen::takeawayOrders), {}, "Lock", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto options = desktopHeaderOptions(c.inputs, kEn);
    // The lines below dereference options, so the test has to stop here when it is empty.
    ASSERT_TRUE(options.has_value());
    EXPECT_EQ(labelsOf(options->tabs), c.tabs);
    EXPECT_EQ(options->lockTooltip.toStdString(), c.lockTooltip);
    // Compares whether a long-press action is set, without calling it. It has to agree with the
    // tooltip, which mentions the long press in the same rows.
    EXPECT_EQ(static_cast<bool>(options->onLockLongPress), c.lockLongPress);
    EXPECT_TRUE(options->bills.empty());
    EXPECT_TRUE(options->tools.empty());
    EXPECT_FALSE(options->onNewBill);
  }
  // The fast-food queue tab is drawn as a receipt, a restaurant's as a table.
  EXPECT_EQ(desktopHeaderOptions(fastfood, kEn)->tabs[1].icon, ui_kit::Icon::receiptLong);
  EXPECT_EQ(desktopHeaderOptions(cashierInputs(Screen::floorPlan), kEn)->tabs[1].icon,
            ui_kit::Icon::tableRestaurant);
}

TEST(DesktopHeader, TitlesAndCellsOfEachTitledScreen) {
  struct Case {
    Screen screen;
    const char* title;
    const char* subtitle;
    bool back;
    bool home;
  };
  // Home and back are both missing on the order type screen and both present on the others. The
  // reports row differs in another way: its title and subtitle come from the shift user and shift
  // number in the inputs, not from fixed texts.
  const std::vector<Case> cases{
      {Screen::orderType, "Workspace", "Choose an action", false, false},
      {Screen::floorPlan, "Floor plan", "Pick a table and start the order", true, true},
      {Screen::orders, "Shift orders", "View and manage orders", true, true},
      {Screen::takeawayOrders, "Takeaway", "View and manage orders", true, true},
      {Screen::deliveryOrders, "Delivery", "View and manage orders", true, true},
      {Screen::myTables, "My tables", "View and manage orders", true, true},
      {Screen::myOrders, "My orders", "View and manage orders", true, true},
      {Screen::reports, "Dilnoza", "#12", true, true},
      {Screen::readyDishes, "Ready to serve", "View and manage orders", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(cashierScreenName(c.screen).toStdString());
    const auto options = desktopHeaderOptions(cashierInputs(c.screen), kEn);
    ASSERT_TRUE(options.has_value());
    EXPECT_EQ(options->title, QString::fromUtf8(c.title));
    EXPECT_EQ(options->subtitle, QString::fromUtf8(c.subtitle));
    EXPECT_EQ(static_cast<bool>(options->onBack), c.back);
    EXPECT_EQ(static_cast<bool>(options->onHome), c.home);
    // The tooltip is filled in even for the order type screen, where onHome itself is empty.
    EXPECT_EQ(options->homeTooltip, QStringLiteral("Workspace"));
    EXPECT_TRUE(options->onLock);
  }
  // These screens yield no options at all. The terminal does have a header spec, with shellDraws
  // off, but here it answers like the screens without one.
  for (const Screen none : {Screen::terminal, Screen::settings, Screen::cashDesk,
                            Screen::reservations, Screen::debts, Screen::queueTabs}) {
    EXPECT_FALSE(desktopHeaderOptions(cashierInputs(none), kEn))
        << cashierScreenName(none).toStdString();
  }

  // A user name of spaces counts as no name, so the title falls back to the localized word for
  // reports. The number is handled separately and still gives "#7".
  Inputs blank = cashierInputs(Screen::reports);
  blank.shiftUserName = QStringLiteral("   ");
  blank.shiftNumber = QStringLiteral("7");
  // The localizations are a temporary that is gone after this statement, so the title and subtitle
  // checked below must not depend on it.
  const auto reports = desktopHeaderOptions(blank, AppLocalizationsUzCyrl());
  EXPECT_EQ(reports->title, QStringLiteral("Ҳисоботлар"));
  EXPECT_EQ(reports->subtitle, QStringLiteral("#7"));
  // Spaces around the name are trimmed, while the one between first and last name stays.
  Inputs padded = cashierInputs(Screen::reports);
  padded.shiftUserName = QStringLiteral("  Aziz Karimov ");
  EXPECT_EQ(desktopHeaderOptions(padded, kEn)->title, QStringLiteral("Aziz Karimov"));
}

// One call of mobileTabFor and its expected answer; an empty tab means that no tab is marked.
// Where a screen appears below with both values of skips, the value changes the answer for
// queueTabs but not for floorPlan.
struct MobileTabCase {
  bool mobile;
  Screen screen;
  bool skips;
  std::optional<MobileTab> tab;
};

TEST(MobileTabFor, MapsScreensToTheirTabInMobileLayoutsOnly) {
  using T = MobileTab;
  // Desktop rows expect no tab even for screens that have one on a phone. The queue tabs belong to
  // the orders tab normally and to the tables tab when skips is set.
  const std::vector<MobileTabCase> cases{
      {false, Screen::floorPlan, false, std::nullopt},
      {false, Screen::cashDesk, true, std::nullopt},
      {true, Screen::floorPlan, false, T::tables},
      {true, Screen::floorPlan, true, T::tables},
      {true, Screen::queueTabs, true, T::tables},
      {true, Screen::queueTabs, false, T::orders},
      {true, Screen::orders, false, T::orders},
      {true, Screen::ordersByWaiters, true, T::orders},
      {true, Screen::myTables, false, T::orders},
      {true, Screen::myOrders, false, T::orders},
      {true, Screen::takeawayOrders, false, T::takeaway},
      {true, Screen::deliveryOrders, true, T::takeaway},
      {true, Screen::cashDesk, false, T::cashDesk},
      {true, Screen::terminal, false, std::nullopt},
      {true, Screen::orderType, false, std::nullopt},
      {true, Screen::settings, false, std::nullopt},
      {true, Screen::reports, false, std::nullopt},
      {true, Screen::reservations, false, std::nullopt},
      {true, Screen::debts, false, std::nullopt},
      {true, Screen::readyDishes, false, std::nullopt},
      {true, Screen::login, false, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(cashierScreenName(c.screen).toStdString() + (c.mobile ? " mobile" : " desktop") +
                 (c.skips ? " skipping" : ""));
    EXPECT_EQ(mobileTabFor(c.mobile, c.screen, c.skips), c.tab);
  }
  // A tab always leads to a screen that shows that same tab.
  for (const bool skips : {false, true}) {
    // Runs all four tabs with both values of skips. Given the table above, the tables tab may lead
    // to queueTabs with skips set, but without it that screen would mark the orders tab and fail
    // here.
    for (const T tab : {T::tables, T::orders, T::takeaway, T::cashDesk}) {
      EXPECT_EQ(mobileTabFor(true, screenForMobileTab(tab, skips), skips), tab)
          << mobileTabName(tab).toStdString() << (skips ? " skipping" : "");
    }
  }
}

}  // namespace
}  // namespace cashier
