// The move-table dialog: which tables it offers and in what order, its three
// sizes, its views of a floor plan loading, failing and changing while open.
#include "cashier/features/pos/presentation/tests/reassign_modals_fixture.h"

#include <algorithm>

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/features/floor_plan/providers/rooms_provider.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/pos/presentation/modals/move_table_modal.h"

namespace cashier::reassign {
namespace {

using core::TableStatus;
using Tables = std::vector<core::RestaurantTable>;

// Reduces tables to their ids, keeping the order, so one comparison checks both which tables are
// offered and how they are sorted.
std::vector<std::string> idsOf(const Tables& tables) {
  std::vector<std::string> out;
  for (const auto& t : tables) out.push_back(t.id);
  return out;
}

// One floor serves all the cases. Status ranks before number: r1 has number 1 yet follows f12,
// because free tables come first, then reserved, then occupied. The filter looks for digits
// anywhere in the number, so "1" keeps 1, 10, 12 and 21 and drops 2 and 3.
TEST(MovableTables, FilterAndSortAsOneTable) {
  const Tables floor = {
      table("f3", 3, TableStatus::free),
      table("o2", 2, TableStatus::occupied),
      table("r1", 1, TableStatus::reserved),
      table("f1", 1, TableStatus::free, "r2"),
      table("f10", 10, TableStatus::free, std::nullopt, "r2"),
      table("f12", 12, TableStatus::free, "ghost"),
      table("o21", 21, TableStatus::occupied, "r2"),
  };
  struct Case {
    const char* name;
    std::optional<std::string> own;
    std::optional<std::string> roomId;
    const char* filter;
    std::vector<std::string> shown;
  };
  // The room cases rest on how each table is placed. f10 has no room but the section "r2", so it
  // counts under r2. f12 names the room "ghost", so it is listed only while no room is chosen.
  // With f10 as the own table and r2 as the room, f1 and o21 remain.
  const std::vector<Case> cases = {
      {"free first, by number within a status",
       std::nullopt,
       std::nullopt,
       "",
       {"f1", "f3", "f10", "f12", "r1", "o2", "o21"}},
      {"digits inside the number",
       std::nullopt,
       std::nullopt,
       "1",
       {"f1", "f10", "f12", "r1", "o21"}},
      {"letters find nothing", std::nullopt, std::nullopt, "ab", {}},
      {"a table without a room counts under its section",
       std::nullopt,
       "r2",
       "",
       {"f1", "f10", "o21"}},
      {"an unknown room id only shows under all", std::nullopt, "r1", "", {"f3", "r1", "o2"}},
      {"the own table never shows, its room chosen too", "f10", "r2", "", {"f1", "o21"}},
      {"the own table never shows under all", "f1", std::nullopt, "1", {"f10", "f12", "r1", "o21"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(idsOf(movableTables(floor, c.own, c.roomId, QString::fromLatin1(c.filter))), c.shown);
  }
}

// The frame is a pure result of window size, monoblock flag and bar metrics, so it is compared as
// a value, size and margins together, with no widget built.
TEST(MoveTableFrameTest, TheThreeSizeCasesAsATable) {
  // A phone's bars, as the window reports them.
  const SystemBarDialogMetrics phoneBars = systemBarDialogMetrics(844, QMarginsF(0, 47, 0, 34), 8);
  struct Case {
    const char* name;
    QSize window;
    bool monoblock;
    SystemBarDialogMetrics bars;
    MoveTableFrame frame;
  };
  // The phone margins add the gap of 8 to each bar: 47 + 8 = 55 above and 34 + 8 = 42 below. The
  // monoblock figures fit 78% of the width and 88% of the height: 1280x800 gives 998x704. At
  // 1024x768 that share of the width would be about 799, so 820 shows the lower bound at work,
  // while 676 still follows the height.
  const std::vector<Case> cases = {
      {"phone: by the window less its bars",
       QSize(390, 844),
       false,
       phoneBars,
       {QSize(374, 717), QMargins(8, 55, 8, 42)}},
      {"narrow tablet without bars",
       QSize(700, 1000),
       false,
       systemBarDialogMetrics(1000, QMarginsF(), 8),
       {QSize(672, 900), QMargins(8, 8, 8, 8)}},
      {"monoblock in landscape",
       QSize(1280, 800),
       true,
       {},
       {QSize(998, 704), QMargins(40, 24, 40, 24)}},
      {"monoblock at the floor of its width",
       QSize(1024, 768),
       true,
       {},
       {QSize(820, 676), QMargins(40, 24, 40, 24)}},
      {"desktop", QSize(1920, 1080), false, {}, {QSize(900, 800), QMargins(40, 24, 40, 24)}},
      {"desktop at the floor of its size",
       QSize(800, 600),
       false,
       {},
       {QSize(560, 520), QMargins(40, 24, 40, 24)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(moveTableFrame(c.window, c.monoblock, c.bars), c.frame);
  }
}

// Runs the dialog over a page with real routes. The lists in `rooms` and `tables` stand for the
// floor plan; a test may replace them before openModal(), but once the dialog is open it has to go
// through changeTables() or invalidate the provider itself.
class MoveTableModalTest : public ReassignModalsTest {
 protected:
  void SetUp() override {
    ReassignModalsTest::SetUp();
    rooms = std::vector<core::Room>{room("r1", "Asosiy zal"), room("r2", "Terrasa")};
    // Four tables can be offered, since "own" is the table being moved. t4 and t1 share the number
    // 1 but differ in status and room, so a sort by number alone would not give the expected
    // order.
    tables = Tables{table("t3", 3, TableStatus::free), table("t2", 2, TableStatus::occupied),
                    table("t1", 1, TableStatus::reserved), table("t4", 1, TableStatus::free, "r2"),
                    table("own", 5, TableStatus::occupied)};
  }

  // Opens the dialog for the table "own" and keeps its pending result in `shown`, replacing that
  // of an earlier dialog. With no `source` the dialog reads the providers; a test that needs a
  // fixed view of the floor plan passes its own.
  MoveTableModal* openModal(MoveTableModal::ViewSource source = {}) {
    auto* modal = makeConsumerWidget<MoveTableModal>(
        *container, std::optional<std::string>("own"),
        [this](const core::RestaurantTable& t) {
          picked.push_back(t);
          // The page is the first route, so more than one route at this moment means the dialog is
          // still up while the pick is handed over.
          stillOpenAtPick = navigator->routes().size() > 1;
        },
        page, std::move(source));
    shown = open(modal, moveTableDialogOptions(page));
    return modal;
  }

  // Setting the list alone tells nobody; invalidating the provider is what makes an open dialog
  // read it again. The redraw may come later, so callers wait for the cards they expect.
  void changeTables(Tables next) {
    tables = std::move(next);
    container->invalidate(tablesProvider);
  }

  // The cards in the grid's reading order.
  std::vector<std::string> cards() const {
    std::vector<QWidget*> found;
    for (auto* card : navigator->findChildren<QAbstractButton*>()) {
      if (card->objectName().startsWith(QStringLiteral("move-table-card-"))) found.push_back(card);
    }
    // findChildren follows the object tree, not the screen, hence the sort by row and then by
    // column. The positions are relative to the parent widget, so this relies on the cards sharing
    // one.
    std::sort(found.begin(), found.end(), [](QWidget* a, QWidget* b) {
      return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    std::vector<std::string> out;
    // The prefix "move-table-card-" is 16 characters long, so what follows is the table id:
    // "move-table-card-t3" gives "t3".
    for (auto* card : found) out.push_back(card->objectName().mid(16).toStdString());
    return out;
  }

  // Unlike cards(), the chips are not sorted by position: they come as findChildren returns them,
  // and the tests compare that order. The list is empty when no room row is drawn.
  std::vector<std::string> roomChips() const {
    std::vector<std::string> out;
    for (auto* chip : navigator->findChildren<QAbstractButton*>()) {
      if (chip->objectName().startsWith(QStringLiteral("move-table-room-"))) {
        out.push_back(chip->objectName().mid(16).toStdString());
      }
    }
    return out;
  }

  std::shared_ptr<test_support::TaskResult<RouteResult>> shown;
  std::vector<core::RestaurantTable> picked;
  // Starts as true so that the check for false can pass only after the callback has really run
  // with the dialog gone.
  bool stillOpenAtPick = true;
};

TEST_F(MoveTableModalTest, AStatusChangeMovesTheCardAndATapClosesBeforeThePick) {
  openModal();
  ASSERT_TRUE(test_support::waitUntil([&] { return !cards().empty(); }));
  // Free tables 1 and 3 come first, then the reserved 1, then the occupied 2; "own" is left out.
  EXPECT_EQ(cards(), (std::vector<std::string>{"t4", "t3", "t1", "t2"}));
  EXPECT_EQ(roomChips(), (std::vector<std::string>{"all", "r1", "r2"}));
  shot("move_table_1920x1080_en");

  // Table 3 is taken while the dialog is open: it goes to the end in red.
  Tables next = *tables;
  // Index 0 is t3 in the list from SetUp. Once occupied, it sorts behind t2, because 3 follows 2
  // within that status.
  next[0].status = TableStatus::occupied;
  changeTables(next);
  ASSERT_TRUE(test_support::waitUntil([&] {
    return cards() == std::vector<std::string>{"t4", "t1", "t2", "t3"};
  }));
  auto* moved = part(QStringLiteral("move-table-card-t3"));
  EXPECT_EQ(moved->property("status").toString(), QStringLiteral("ORDER"));
  EXPECT_EQ(moved->property("background").value<QColor>(), QColor(0xFFFEF2F2));

  tap(QStringLiteral("move-table-card-t3"));
  ASSERT_TRUE(test_support::waitUntil([&] { return shown->done; }));
  ASSERT_EQ(picked.size(), 1U);
  EXPECT_EQ(picked[0].id, "t3") << "an occupied table may be chosen";
  EXPECT_FALSE(stillOpenAtPick) << "the dialog closes before the pick is handed on";
  // The first star takes the finished task's value and the test is on the route result inside it.
  // The chosen table travels through the callback alone.
  EXPECT_FALSE(*shown->value) << "the dialog itself closes with nothing";
}

TEST_F(MoveTableModalTest, TheNumberFilterAndTheRoomChipsNarrowTheGrid) {
  tables = Tables{table("a1", 1, TableStatus::free), table("a2", 2, TableStatus::free),
                  table("a10", 10, TableStatus::free), table("a12", 12, TableStatus::reserved),
                  table("b21", 21, TableStatus::occupied, "r2")};
  openModal();
  auto* filter = part<QLineEdit>(QStringLiteral("move-table-filter"));
  ASSERT_NE(filter, nullptr);
  // The spaces around the digit must not count: " 1 " finds 1, 10, 12 and 21 and leaves out 2. The
  // checks follow without a wait, so the grid has to be redrawn while the key is handled.
  QTest::keyClicks(filter, QStringLiteral(" 1 "));
  EXPECT_EQ(cards(), (std::vector<std::string>{"a1", "a10", "a12", "b21"}));
  tap(QStringLiteral("move-table-room-r2"));
  EXPECT_EQ(cards(), (std::vector<std::string>{"b21"}));
  EXPECT_TRUE(part(QStringLiteral("move-table-room-r2"))->property("selected").toBool());
  tap(QStringLiteral("move-table-room-all"));
  // Going back to all rooms lifts only the room choice. The number filter still holds, which is
  // why four of the five tables show.
  EXPECT_EQ(cards().size(), 4U);

  filter->clear();
  QTest::keyClicks(filter, QStringLiteral("ab"));
  EXPECT_TRUE(cards().empty());
  auto* none = part<QLabel>(QStringLiteral("move-table-empty"));
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->text(), QStringLiteral("Stol topilmadi"));
  shot("move_table_empty");
}

// Feeds the dialog hand-made views instead of the providers, so each mix of loading, failed and
// listed can be drawn in turn within one open dialog.
TEST_F(MoveTableModalTest, TheThreeViewsOfTheFloorPlan) {
  using TablesView = FloorListView<core::RestaurantTable>;
  using RoomsView = FloorListView<core::Room>;
  MoveTableViews views;
  views.tables.state = TablesView::State::loading;
  views.rooms.state = RoomsView::State::loading;
  // The source captures `views` by reference and returns a copy at each call, so assigning to
  // `views` later changes what the next redraw sees.
  auto* modal = openModal([&views](Consumer&) { return views; });
  struct Step {
    const char* name;
    TablesView tablesView;
    RoomsView roomsView;
    const char* notice;
    std::size_t cards;
    std::size_t chips;
  };
  const TablesView list{.state = TablesView::State::list, .items = *tables};
  // Four cards are the five tables less the own one; three chips are "all" plus two rooms. The two
  // lists fail apart: without tables the chips stay, and without rooms the cards stay and no error
  // is shown.
  const std::vector<Step> steps = {
      {"loading", {}, {}, "move-table-loading", 0, 0},
      {"tables failed",
       {.state = TablesView::State::failed, .error = QStringLiteral("disk is gone")},
       {.state = RoomsView::State::list, .items = *rooms},
       "move-table-error",
       0,
       3},
      {"rooms failed",
       list,
       {.state = RoomsView::State::failed, .error = QStringLiteral("x")},
       nullptr,
       4,
       0},
      {"both there", list, {.state = RoomsView::State::list, .items = *rooms}, nullptr, 4, 3},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    views = {.rooms = step.roomsView, .tables = step.tablesView};
    // A filter change draws the dialog again from the views as they are now.
    auto* filter = part<QLineEdit>(QStringLiteral("move-table-filter"));
    // Two real changes of text are needed, as clearing a field that is already empty signals
    // nothing. The field ends empty, so the counts below are of the unfiltered grid.
    filter->setText(QStringLiteral("x"));
    filter->clear();
    EXPECT_EQ(cards().size(), step.cards);
    EXPECT_EQ(roomChips().size(), step.chips);
    for (const char* key : {"move-table-loading", "move-table-error"}) {
      // The null check has to come first, since a std::string must not be built from a null
      // pointer. Steps without a notice thereby expect both notices to be absent.
      const bool wanted = step.notice != nullptr && std::string(step.notice) == key;
      EXPECT_EQ(part(QString::fromLatin1(key)) != nullptr, wanted) << key;
    }
    if (step.tablesView.state == TablesView::State::failed) {
      EXPECT_EQ(part<QLabel>(QStringLiteral("move-table-error"))->text(),
                QStringLiteral("Xato: disk is gone"));
      shot("move_table_error");
    }
  }
  EXPECT_FALSE(shown->done) << "no view closes the dialog";
  (void)modal;
}

TEST_F(MoveTableModalTest, ProvidersWithoutAListShowLoadingUntilTheListComes) {
  // An empty optional means that no list has come yet, which differs from an empty list: the
  // dialog shows the loading notice, not the one for no table found.
  tables.reset();
  rooms.reset();
  openModal();
  EXPECT_NE(part(QStringLiteral("move-table-loading")), nullptr);
  EXPECT_TRUE(roomChips().empty()) << "no room row while the rooms load";
  rooms = std::vector<core::Room>{room("r1", "Asosiy zal")};
  // Both providers are invalidated, rooms and then tables, since the room row and the grid wait
  // for separate lists.
  container->invalidate(roomsProvider);
  changeTables({table("t9", 9, TableStatus::free)});
  ASSERT_TRUE(test_support::waitUntil([&] { return cards() == std::vector<std::string>{"t9"}; }));
  EXPECT_EQ(part(QStringLiteral("move-table-loading")), nullptr);
  EXPECT_EQ(roomChips(), (std::vector<std::string>{"all", "r1"}));
}

// The grid makes cards only for rows in view, so a widget for m120 exists only after scrolling,
// and the one for m1 is gone by then. Code that looks up a card by key has to bring its row into
// view first.
TEST_F(MoveTableModalTest, ALongFloorMakesTheCardsThatScrollIntoView) {
  Tables many;
  for (int n = 1; n <= 120; ++n) {
    many.push_back(table(("m" + std::to_string(n)).c_str(), n, TableStatus::free));
  }
  tables = many;
  openModal();
  ASSERT_TRUE(test_support::waitUntil([&] { return !cards().empty(); }));
  EXPECT_EQ(cards().front(), "m1");
  EXPECT_LT(cards().size(), many.size()) << "only the rows in view have cards";
  EXPECT_EQ(part(QStringLiteral("move-table-card-m120")), nullptr);

  // The dialog may hold several scroll areas; the one sought has a vertical range above zero,
  // meaning that its content is taller than its view. If several had one, the last found would be
  // taken.
  QScrollBar* bar = nullptr;
  for (auto* scroll : part(QStringLiteral("move-table-modal"))->findChildren<QScrollArea*>()) {
    if (scroll->verticalScrollBar()->maximum() > 0) bar = scroll->verticalScrollBar();
  }
  ASSERT_NE(bar, nullptr);
  // setValue signals the change before it returns, and the cards for the new rows are expected at
  // once, with no wait.
  bar->setValue(bar->maximum());
  ASSERT_NE(part(QStringLiteral("move-table-card-m120")), nullptr);
  EXPECT_EQ(part(QStringLiteral("move-table-card-m1")), nullptr);
  tap(QStringLiteral("move-table-card-m120"));
  ASSERT_TRUE(test_support::waitUntil([&] { return shown->done; }));
  ASSERT_EQ(picked.size(), 1U);
  EXPECT_EQ(picked[0].id, "m120");
}

TEST_F(MoveTableModalTest, TheDialogTakesItsSizeInEachWindowAndLanguage) {
  struct Case {
    int width;
    int height;
    AppLocale locale;
    const char* shot;
  };
  const std::vector<Case> cases = {
      {390, 844, {"en", std::nullopt}, "move_table_390x844_en"},
      {1280, 800, {"ru", std::nullopt}, "move_table_1280x800_ru"},
      {1366, 768, {"en", std::nullopt}, "move_table_1366x768_en"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shot);
    // Size and language are set before the dialog is made, so each case checks how it opens, not
    // how it adapts while open.
    resizeWindow(c.width, c.height);
    setLocale(c.locale);
    auto* modal = openModal();
    // The expected frame comes from the function tested above, with the monoblock flag worked out
    // here: 1280x800 and 1366x768 count as monoblocks, 390x844 does not. The bars are zero, so the
    // phone case has plain margins of 8.
    const MoveTableFrame expected =
        moveTableFrame(QSize(c.width, c.height), c.width >= 1024 && c.height < 900,
                       systemBarDialogMetrics(c.height, QMarginsF(), 8));
    EXPECT_EQ(modal->size(), expected.size);
    // The dialog's position is relative to its parent, so it is mapped to the window before it is
    // held against the window less the margins.
    const QRect inWindow(modal->mapTo(&window, QPoint(0, 0)), modal->size());
    EXPECT_TRUE(window.rect().marginsRemoved(expected.margins).contains(inWindow))
        << "kept inside its margins";
    ASSERT_TRUE(test_support::waitUntil([&] { return cards().size() == 4; }));
    shot(c.shot);
    tap(QStringLiteral("move-table-close"));
    // The dialog has to be finished before the next case opens another, because `shown` is then
    // replaced and the cards are looked up across the whole navigator.
    ASSERT_TRUE(test_support::waitUntil([&] { return shown->done; }));
    EXPECT_TRUE(picked.empty());
  }
}

}  // namespace
}  // namespace cashier::reassign
