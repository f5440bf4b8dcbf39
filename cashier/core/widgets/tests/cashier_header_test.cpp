// The desktop top bar, offscreen, at the window sizes of real tills.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/core/widgets/cashier_header.h"
#include "cashier/features/settings/providers/window_mode_provider.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/fake_window_port.h"
#include "test_support/paint_count.h"
#include "test_support/screenshot.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

using Options = CashierHeader::Options;

// A window of a till with the bar at its top and the window mode on a fake
// window.
class HeaderTest : public ::testing::Test {
 protected:
  // Builds a new window on each call and returns the header in it. Assigning `window` destroys the
  // former window with its widgets, so pointers from an earlier call, or from find() before it,
  // dangle afterwards. The locale is written each time as well, so a call without one resets what
  // an earlier call chose.
  CashierHeader* show(Options options, QSize size = {1280, 800},
                      std::optional<AppLocale> locale = std::nullopt) {
    container.read(localeProvider.notifier()).setState(std::move(locale));
    window = std::make_unique<QWidget>();
    ui_kit::AppTheme::light().applyTo(window.get());
    window->setAutoFillBackground(true);
    window->resize(size);
    auto* column = new QVBoxLayout(window.get());
    column->setContentsMargins(0, 0, 0, 0);
    auto* header = makeConsumerWidget<CashierHeader>(container, std::move(options), window.get());
    column->addWidget(header);
    // The stretch takes the spare height, so the bar stays at the top with its own height, which
    // the tests measure.
    column->addStretch();
    window->show();
    // Tests read positions and sizes right after this call, so the window has to be exposed and
    // its pending layout events handled first.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QCoreApplication::processEvents();
    return header;
  }

  // Looks a widget up by object name in the current window; nullptr when the header made none,
  // which is how the tests prove that something is absent.
  QWidget* find(const QString& key) const { return window->findChild<QWidget*>(key); }
  // Gathers the names that start with "header", nested titles and icons included. Being a set, it
  // says nothing about the order on screen and hides a name used twice.
  std::set<QString> cells() const {
    std::set<QString> keys;
    for (auto* w : window->findChildren<QWidget*>()) {
      if (w->objectName().startsWith(QStringLiteral("header"))) keys.insert(w->objectName());
    }
    return keys;
  }

  // The order of these members matters: the store reads its folder from `dir`, the controller
  // works on `port`, the container holds the controller and the widgets use the container.
  // Destruction runs backwards, so the widgets go first and the folder last.
  test_support::TempDir dir;
  std::shared_ptr<test_support::FakeWindowPort> port =
      std::make_shared<test_support::FakeWindowPort>();
  std::shared_ptr<WindowModeController> windowMode = std::make_shared<WindowModeController>(
      port, std::make_shared<Preferences>(
                std::make_shared<CrashSafePrefsStore>([d = dir.path()] { return d; })));
  ProviderContainer container{{windowModeProvider.overrideWithValue(windowMode)}};
  std::unique_ptr<QWidget> window;
};

// Options with bills, tabs and tools whose callbacks append a word to `calls`. The callbacks hold
// the vector by reference, so it must outlive the header. The cancel tool has no onTap, the second
// bill has no onLongPress and overflowMenu stays unset; the tests below rely on the first of
// these.
Options everything(std::vector<std::string>& calls) {
  auto note = [&calls](std::string what) { return [&calls, what] { calls.push_back(what); }; };
  return {
      .title = QStringLiteral("Table 4"),
      .subtitle = QStringLiteral("Hall · 3 guests"),
      .onBack = note("back"),
      .onHome = note("home"),
      .homeTooltip = QStringLiteral("Workspace"),
      .onLock = note("lock"),
      .onLockLongPress = note("lock long"),
      .lockTooltip = QStringLiteral("Lock"),
      .tabs = {{.id = HeaderTabId::hall,
                .icon = ui_kit::Icon::gridView,
                .label = QStringLiteral("Floor plan"),
                .selected = true,
                .onTap = note("hall")},
               {.id = HeaderTabId::allTables,
                .icon = ui_kit::Icon::tableRestaurant,
                .label = QStringLiteral("All tables"),
                .onTap = note("all")}},
      .bills = {{.id = QStringLiteral("o1"),
                 .label = QStringLiteral("Bill 1"),
                 .amount = QStringLiteral("120 000 UZS"),
                 .active = true,
                 .onTap = note("bill o1"),
                 .onLongPress = note("rename o1")},
                {.id = QStringLiteral("o2"),
                 .label = QStringLiteral("Bill 2"),
                 .amount = QStringLiteral("45 000 UZS"),
                 .onTap = note("bill o2")}},
      .onNewBill = note("new bill"),
      .newBillLabel = QStringLiteral("New bill"),
      .tools = {{.id = QStringLiteral("discount"),
                 .icon = ui_kit::Icon::badge,
                 .label = QStringLiteral("Discount"),
                 .onTap = note("discount"),
                 .tone = HeaderToolTone::positive},
                {.id = QStringLiteral("cancel_order"),
                 .icon = ui_kit::Icon::close,
                 .label = QStringLiteral("Cancel"),
                 .tone = HeaderToolTone::danger}},
  };
}

// The first header gets only a title and a subtitle. Comparing the whole set of names shows that
// the fullscreen and lock cells appear even without callbacks, while back, home, bill, tab and
// tool cells do not. The second header has content for those as well.
TEST_F(HeaderTest, DrawsOnlyTheCellsThatHaveSomethingToDo) {
  show({.title = QStringLiteral("Workspace"), .subtitle = QStringLiteral("Choose an action")});
  EXPECT_EQ(cells(), (std::set<QString>{
                         QStringLiteral("headerTitleBlock"), QStringLiteral("headerTitle"),
                         QStringLiteral("headerSubtitle"), QStringLiteral("headerFullscreenCell"),
                         QStringLiteral("headerFullscreenOff"), QStringLiteral("headerLockCell")}));

  std::vector<std::string> calls;
  auto options = everything(calls);
  // Made without a parent: the header moves the button into its overflow cell, and from then on it
  // is deleted with its parent.
  options.overflowMenu = new QToolButton;
  show(std::move(options));
  for (const char* key :
       {"headerBackCell", "headerBillGroup", "headerBill_o1", "headerBill_o2", "headerNewBillCell",
        "headerTab_hall", "headerTab_allTables", "headerTool_discount", "headerTool_cancel_order",
        "headerOverflowCell", "headerHomeCell", "headerFullscreenCell", "headerLockCell"}) {
    SCOPED_TRACE(key);
    EXPECT_NE(find(QString::fromUtf8(key)), nullptr);
  }
  EXPECT_EQ(find(QStringLiteral("headerHomeCell"))->toolTip(), QStringLiteral("Workspace"));
  test_support::saveScreenshot(*window, "header_cashier_bills_tools");

  // The order of the cells from left to right.
  std::vector<int> xs;
  for (const char* key : {"headerBackCell", "headerTitleBlock", "headerBillGroup", "headerTab_hall",
                          "headerTab_allTables", "headerTool_discount", "headerOverflowCell",
                          "headerHomeCell", "headerFullscreenCell", "headerLockCell"}) {
    auto* cell = find(QString::fromUtf8(key));
    // Cells may sit in different parent widgets, so their own x values cannot be compared; each is
    // mapped to the window first.
    xs.push_back(cell->mapTo(window.get(), QPoint(0, 0)).x());
  }
  EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end()));
  // The last cell starts at 1280 - 96 = 1184, so exactly one cell's width of 96 remains up to the
  // window's right edge.
  EXPECT_EQ(find(QStringLiteral("headerLockCell"))->mapTo(window.get(), QPoint(0, 0)).x(),
            1280 - 96);
}

// Nine clicks leave eight entries, in the order of the clicks, because the cancel tool has no
// action: it stays visible but disabled. The second half holds the button down to reach the
// long-press actions.
TEST_F(HeaderTest, EachCellCallsItsOwnActionAndAToolWithoutOneIsInert) {
  std::vector<std::string> calls;
  auto options = everything(calls);
  show(std::move(options));
  for (const char* key : {"headerBackCell", "headerBill_o2", "headerNewBillCell", "headerTab_hall",
                          "headerTab_allTables", "headerTool_discount", "headerTool_cancel_order",
                          "headerHomeCell", "headerLockCell"}) {
    QTest::mouseClick(find(QString::fromUtf8(key)), Qt::LeftButton);
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"back", "bill o2", "new bill", "hall", "all",
                                             "discount", "home", "lock"}));
  EXPECT_FALSE(find(QStringLiteral("headerTool_cancel_order"))->isEnabled());
  EXPECT_TRUE(find(QStringLiteral("headerTool_cancel_order"))->isVisible());

  calls.clear();
  for (const char* key : {"headerLockCell", "headerBill_o1"}) {
    auto* cell = find(QString::fromUtf8(key));
    // The count before the press tells when this cell's own long press has fired, whatever the
    // cells before it have added.
    const size_t before = calls.size();
    QTest::mousePress(cell, Qt::LeftButton);
    ASSERT_TRUE(test_support::waitUntil([&] { return calls.size() > before; }, 3s)) << key;
    // Released only after the long press has fired. The exact list below then also proves that the
    // release adds no ordinary tap: neither "lock" nor "bill o1" may follow.
    QTest::mouseRelease(cell, Qt::LeftButton);
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"lock long", "rename o1"}));
}

// The filter counts paints of the window and of the tool. A press may only schedule a repaint, so
// the count is still zero when mousePress returns and rises once the event loop runs. Painting
// directly in the press handler would break the first expectation.
TEST_F(HeaderTest, APressedCellIsPaintedWithTheNextFrameAndNotAtOnce) {
  std::vector<std::string> calls;
  show(everything(calls));
  QWidget* tool = find(QStringLiteral("headerTool_discount"));
  test_support::PaintCount count;
  window->installEventFilter(&count);
  tool->installEventFilter(&count);
  // A change elsewhere in the window waits for the frame too.
  window->update();

  QTest::mousePress(tool, Qt::LeftButton);
  EXPECT_EQ(count.paints, 0);
  QCoreApplication::processEvents();
  EXPECT_GT(count.paints, 0);
  // Completes the click, so the tap action has to run although the cell was repainted between
  // press and release.
  QTest::mouseRelease(tool, Qt::LeftButton);
  EXPECT_EQ(calls, std::vector<std::string>{"discount"});
}

// No tools are given, so the overflow cell must come from the menu button alone. The header takes
// the button over: it becomes a child of the cell and is sized to 52 by 52 inside a cell 96 wide.
TEST_F(HeaderTest, TheOverflowMenuAloneMakesAToolGroup) {
  auto* menu = new QToolButton;
  menu->setObjectName(QStringLiteral("terminal-overflow"));
  show({.title = QStringLiteral("Table 4"), .subtitle = {}, .overflowMenu = menu});
  auto* cell = find(QStringLiteral("headerOverflowCell"));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(menu->parentWidget(), cell);
  EXPECT_EQ(menu->size(), QSize(52, 52));
  EXPECT_EQ(cell->width(), 96);
}

// New options reach the cells, whether the cells stay (new texts, actions
// and tool states) or are made again.
TEST_F(HeaderTest, NewOptionsDrawAsAFreshHeaderAndCallTheNewActions) {
  // Renders the widget into an image held by value, so a picture outlives the window it was taken
  // from.
  const auto picture = [](QWidget* w) { return w->grab().toImage(); };
  std::vector<std::string> calls;
  // Derives the new options from everything(). Texts, callbacks and tool states differ in both
  // variants; only with `sameCells` false does a bill's amount change too, and that is what makes
  // the header build its cells anew.
  const auto changed = [&calls](bool sameCells) {
    Options o = everything(calls);
    o.title = QStringLiteral("Table 12");
    o.subtitle = QStringLiteral("Terrace · 5 guests");
    o.onBack = [&calls] { calls.push_back("back 2"); };
    o.lockTooltip = QStringLiteral("Lock now");
    // The tool without an action gets one and the other loses it.
    o.tools[0].onTap = {};
    o.tools[1].onTap = [&calls] { calls.push_back("cancel"); };
    if (!sameCells) o.bills[1].amount = QStringLiteral("50 000 UZS");
    return o;
  };
  for (const bool sameCells : {true, false}) {
    SCOPED_TRACE(sameCells);
    // The menu is a button of its own, hidden in both pictures.
    Options made = changed(sameCells);
    auto* menu = new QToolButton;
    made.overflowMenu = menu;
    // The reference: a header created directly with the final options. Its picture is compared
    // later with that of a header which reached the same options through setOptions().
    show(std::move(made));
    menu->hide();
    QCoreApplication::processEvents();
    const QImage fresh = picture(window.get());

    auto* first = new QToolButton;
    first->setObjectName(QStringLiteral("menu-1"));
    Options start = everything(calls);
    start.overflowMenu = first;
    auto* header = show(std::move(start));
    // A QPointer turns null when its widget is deleted. Here that shows whether setOptions() kept
    // the tool cell or replaced it, and that the old menu button is gone.
    const QPointer<QWidget> firstMenu = first;
    const QPointer<QWidget> tool = find(QStringLiteral("headerTool_cancel_order"));
    auto* second = new QToolButton;
    second->setObjectName(QStringLiteral("menu-2"));
    Options next = changed(sameCells);
    next.overflowMenu = second;
    header->setOptions(std::move(next));
    // Lets pending deletions, layouts and repaints happen before the pointers and the new cells
    // are examined.
    QCoreApplication::processEvents();

    // Kept cells leave the pointer set and rebuilt ones clear it, so the two passes of the loop
    // expect opposite results. The menu button, by contrast, is replaced in both.
    EXPECT_EQ(tool.isNull(), !sameCells) << "cells kept only while the make-up stays";
    EXPECT_TRUE(firstMenu.isNull());
    EXPECT_EQ(second->parentWidget(), find(QStringLiteral("headerOverflowCell")));
    EXPECT_EQ(second->size(), QSize(52, 52));
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(find(QStringLiteral("headerLockCell"))->toolTip(), QStringLiteral("Lock now"));
    EXPECT_FALSE(find(QStringLiteral("headerTool_discount"))->isEnabled());
    // Cells kept must show nothing stale: the bar as a fresh one draws it.
    if (sameCells) {
      // The second menu was visible until now, unlike the one in the reference, so it is hidden
      // before the pictures are compared.
      second->hide();
      QCoreApplication::processEvents();
      EXPECT_EQ(picture(window.get()), fresh);
    }

    calls.clear();
    for (const char* key : {"headerBackCell", "headerTool_discount", "headerTool_cancel_order"}) {
      QTest::mouseClick(find(QString::fromUtf8(key)), Qt::LeftButton);
    }
    // Three clicks but two entries: the discount tool has lost its action and cancel has gained
    // one. An old callback left in a cell would show up as "back" or "discount".
    EXPECT_EQ(calls, (std::vector<std::string>{"back 2", "cancel"}));
  }
}

// The three windows share a width of 1000, so height alone decides the bar's height. It does not
// grow in proportion: 80 is 8 percent of 1000, but 64 and 88 are more and less than 8 percent of
// 700 and 1200.
TEST_F(HeaderTest, TheBarFollowsTheWindowHeightAndTheTitleKeepsItsShareBesideManyBills) {
  struct Case {
    QSize window;
    int bar;
  };
  for (const auto& c : {Case{{1000, 700}, 64}, Case{{1000, 1000}, 80}, Case{{1000, 1200}, 88}}) {
    SCOPED_TRACE(c.window.height());
    auto* header = show({.title = QStringLiteral("Workspace"), .subtitle = {}}, c.window);
    EXPECT_EQ(header->height(), c.bar);
  }

  std::vector<std::string> calls;
  auto options = everything(calls);
  // Together with the two from everything() this makes twelve bills. At 104 each they would need
  // 1248, more than the whole window of 1024.
  for (int i = 3; i <= 12; ++i) {
    options.bills.push_back({.id = QStringLiteral("o%1").arg(i),
                             .label = QStringLiteral("Bill %1").arg(i),
                             .amount = QStringLiteral("1 000 UZS")});
  }
  show(std::move(options), {1024, 768});
  auto* title = find(QStringLiteral("headerTitleBlock"));
  auto* group = find(QStringLiteral("headerBillGroup"));
  // The bills take whole cells of 104; what is left of a cell goes to the title.
  EXPECT_GE(title->width(), 140);
  // With whole cells only, the title gets its minimum of 140 plus a remainder smaller than one
  // cell, so its width is from 140 up to but not including 244.
  EXPECT_LT(title->width(), 140 + 104);
  // Title and bill group share their parent without a gap, so any width the bills cannot use has
  // to end up in the title.
  EXPECT_EQ(title->width() + group->width(), title->parentWidget()->width());
  auto* row = find(QStringLiteral("headerBillRow"));
  // The row holding the bills is wider than the group that shows it, so bills beyond the edge are
  // reached by scrolling rather than squeezed.
  EXPECT_GT(row->width(), group->width()) << "the bills scroll instead";
  test_support::saveScreenshot(*window, "header_many_bills");
}

// A click goes through the mode controller to the fake window, and the new mode comes back to the
// header, which swaps its icon widget and tooltip. The cell is looked up afresh each time instead
// of keeping a pointer across that change.
TEST_F(HeaderTest, TheFullscreenCellFollowsTheWindowMode) {
  auto* header = show({.title = QStringLiteral("Workspace"), .subtitle = {}});
  (void)header;
  EXPECT_EQ(find(QStringLiteral("headerFullscreenCell"))->toolTip(),
            QStringLiteral("Fullscreen (F11)"));
  QTest::mouseClick(find(QStringLiteral("headerFullscreenCell")), Qt::LeftButton);
  // The mode change need not be finished when the click returns, so the test waits for the new
  // icon to appear.
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return find(QStringLiteral("headerFullscreenOn")) != nullptr; }, 5s));
  EXPECT_TRUE(port->fullScreen());
  EXPECT_EQ(find(QStringLiteral("headerFullscreenOff")), nullptr);
  EXPECT_EQ(find(QStringLiteral("headerFullscreenCell"))->toolTip(),
            QStringLiteral("Exit fullscreen (F11)"));

  // The controller belongs to the fixture and is still in fullscreen, so the new header must show
  // the exit text from the start, now in Uzbek Cyrillic.
  show({.title = QStringLiteral("Workspace"), .subtitle = {}}, {1280, 800},
       AppLocale{"uz", "Cyrl"});
  EXPECT_EQ(find(QStringLiteral("headerFullscreenCell"))->toolTip(),
            QStringLiteral("Оддий режимга қайтариш (F11)"));
}

// Free width is the window less the bills, the fixed cells and the title; the result is how many
// whole tools fit, from 0 to 4. With 524 - 288 - 140 = 96 one tool fits, with 95 none. Room for
// seven is cut to 4, and 500 - 200 - 288 - 140 = -128 gives 0. A tool width of zero or less must
// give 0 too, not a division by zero.
TEST(HeaderToolCapacity, CountsWholeToolsUpToFour) {
  struct Case {
    const char* name;
    double bills, tool, fixed, title, window;
    int tools;
  };
  for (const auto& c : std::vector<Case>{
           {"room for exactly one", 0, 96, 288, 140, 288 + 140 + 96, 1},
           {"a little less than one", 0, 96, 288, 140, 288 + 140 + 95, 0},
           {"room for seven", 200, 96, 288, 140, 288 + 200 + 140 + 7 * 96, 4},
           {"negative free width", 200, 96, 288, 140, 500, 0},
           {"no free width", 0, 96, 288, 140, 428, 0},
           {"tools of no width", 0, 0, 288, 140, 1920, 0},
           {"tools of negative width", 0, -96, 288, 140, 1920, 0},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(headerToolCapacity(c.bills, c.tool, c.fixed, c.title, c.window), c.tools);
  }
}

// A missing, empty or blank name gives "?". Spaces around and between words do not count, and a
// third word is ignored. The emoji takes two QChars, so taking the first QChar of a word would cut
// it in half; the whole character is expected.
TEST(InitialsOf, TakesTheFirstCharactersOfTwoWordsInCapitals) {
  struct Case {
    std::optional<QString> name;
    QString initials;
  };
  for (const auto& c : std::vector<Case>{
           {std::nullopt, QStringLiteral("?")},
           {QString(), QStringLiteral("?")},
           {QStringLiteral("   \t "), QStringLiteral("?")},
           {QStringLiteral("aziza"), QStringLiteral("A")},
           {QStringLiteral("  aziza   karimova "), QStringLiteral("AK")},
           {QStringLiteral("Aziza Karim qizi"), QStringLiteral("AK")},
           {QStringLiteral("ёрқин ўктам"), QStringLiteral("ЁЎ")},
           {QStringLiteral("😀 Smile"), QStringLiteral("😀S")},
       }) {
    // A missing name has no text to print, so the trace uses a marker for it.
    SCOPED_TRACE(c.name.value_or(QStringLiteral("<none>")).toStdString());
    EXPECT_EQ(initialsOf(c.name), c.initials);
  }
}

// Time comes from two sources here: `now` is what the clock reads, and the fake timers decide when
// it reads it. Moving one without the other shows that the text changes on a tick and not by
// itself.
TEST(HeaderClock, ShowsZeroPaddedTimeAndRedrawsEveryTwentySecondsWhileShown) {
  test_support::FakeClock clock;
  auto timers = std::make_shared<FakeTimerFactory>(clock);
  QDateTime now(QDate(2026, 3, 2), QTime(9, 5));
  QWidget window;
  auto* clockWidget = new HeaderClock(
      timers, Qt::black, Qt::gray, [&] { return now; }, std::chrono::seconds(20), &window);
  window.resize(200, 60);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_TRUE(test_support::waitUntil([&] { return !clockWidget->shownText().isEmpty(); }, 5s));
  EXPECT_EQ(clockWidget->shownText(), QStringLiteral("09:05"));

  // The time is already 09:06, but after 19 of the 20 seconds no tick has come, so the old text
  // must still stand. One more second completes the interval.
  now = now.addSecs(60);
  timers->advance(19s);
  QCoreApplication::processEvents();
  EXPECT_EQ(clockWidget->shownText(), QStringLiteral("09:05"));
  timers->advance(1s);
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return clockWidget->shownText() == QStringLiteral("09:06"); }, 5s));

  EXPECT_EQ(timers->activeCount(), 1U);
  // Deleting the widget by hand also takes it out of its parent window, so it is not deleted
  // twice. Its timer must go with it, or the factory would still count one as active.
  delete clockWidget;
  EXPECT_EQ(timers->activeCount(), 0U);
}

}  // namespace
}  // namespace cashier
