// The hall's grid: its sizing, what a card shows, its states without cards,
// and a bill that reaches one table's cell alone.
#include "cashier/features/floor_plan/tests/hall_screen_fixture.h"

#include <map>

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ws/ws_client.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/features/floor_plan/presentation/floor_plan_screen.h"
#include "cashier/features/floor_plan/presentation/hall_grid.h"
#include "cashier/features/floor_plan/presentation/mobile_table_card.h"
#include "cashier/features/floor_plan/presentation/table_card.h"
#include "cashier/features/pos/tests/orders_fixture.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "test_support/quiet_loop.h"
#include "ui_kit/app_theme.h"

namespace cashier::floor_test {
namespace {

using namespace std::chrono_literals;

TEST(HallGridSizing, SplitsTheWidthIntoColumnsAndRows) {
  struct Case {
    const char* name;
    std::optional<int64_t> columns;
    double ratio;
    int expectedColumns;
    double expectedRow;
  };
  const std::vector<Case> cases{
      {"as many as fit", std::nullopt, 1.5, 6, 132},
      {"lowered to the setting", 4, 1.5, 4, (1000.0 - 3 * 12) / 4 / 1.5},
      {"no ratio keeps the least height", 4, 0, 4, 132},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PosSettings settings;
    settings.tableGap = 12;
    settings.tableColumns = c.columns;
    settings.tableAspectRatio = c.ratio;
    const HallGridSizing sizing = hallGridSizing(1000, 1280, false, settings, 1);
    EXPECT_EQ(sizing.columns, c.expectedColumns);
    EXPECT_NEAR(sizing.rowHeight, c.expectedRow, 0.01);
  }
}

TEST(HallTableCard, ShowsBillsOwnerAndReservationAsTheTableStands) {
  const AppLocalizationsEn en;
  const PosSettings settings;
  core::RestaurantTable busy = tableOf("t2", "r1", 2);
  busy.status = core::TableStatus::occupied;
  const auto bill = [](const std::string& id, double total) {
    core::Order o = sampleOrder(id);
    o.total = total;
    return o;
  };
  TableCard::Inputs one =
      hallTableCardInputs(en, {.table = busy, .bills = {bill("a", 1000)}}, settings);
  EXPECT_EQ(one.billCountLabel, std::nullopt) << "no badge for one bill";
  EXPECT_EQ(one.ownerLabel, QStringLiteral("—"));
  TableCard::Inputs three = hallTableCardInputs(
      en, {.table = busy, .bills = {bill("a", 1000), bill("b", 2000), bill("c", 3000)}}, settings);
  EXPECT_EQ(three.billCountLabel, QStringLiteral("3"));
  EXPECT_EQ(three.totalLabel, QStringLiteral("6\u00A0000"));
  EXPECT_EQ(three.elapsedLabel, std::nullopt) << "no busy time without the flag's figure";
  const TableCard::Inputs free =
      hallTableCardInputs(en, {.table = tableOf("t1", "r1", 1)}, settings);
  EXPECT_EQ(free.ownerLabel, QStringLiteral("Free"));
  EXPECT_EQ(free.totalLabel, QStringLiteral("—"));
  const core::DateTime at = core::DateTime::local(2025, 3, 5, 19, 0);
  const TableCard::Inputs reserved =
      hallTableCardInputs(en,
                          {.table = tableOf("t1", "r1", 1),
                           .state = ReservationTableState::reservedFree,
                           .reservedAt = at},
                          settings);
  EXPECT_EQ(reserved.statusLabel, QStringLiteral("RESERVED"));
  EXPECT_EQ(reserved.noteColor, QColor::fromRgba(0xFFEF4444));
  const TableCard::Inputs blocked = hallTableCardInputs(
      en, {.table = busy, .state = ReservationTableState::blockedOccupied, .reservedAt = at},
      settings);
  EXPECT_EQ(blocked.statusLabel, QStringLiteral("ORDER")) << "keeps the occupied colours";
  EXPECT_EQ(blocked.noteColor, QColor::fromRgba(0xFF3B82F6));
  EXPECT_EQ(tableCapacityText(tableOf("t1", "r1", 1), true), QStringLiteral("0/4"))
      << "no guests yet over its four seats";
}

TEST_F(HallScreenTest, TheGridSaysWhyItHasNoCardsAndOffersRetryOnlyAfterAFailure) {
  struct Case {
    const char* name;
    HallGrid::Model model;
    const char* label;
    QString text;
  };
  const std::vector<Case> cases{
      {"a long error is cut",
       {.phase = HallGrid::Phase::failed, .error = QString(300, QLatin1Char('x'))},
       "hall-grid-error-text",
       QString(240, QLatin1Char('x')) + QStringLiteral("…")},
      {"a short error stands whole",
       {.phase = HallGrid::Phase::failed, .error = QStringLiteral("timeout")},
       "hall-grid-error-text",
       QStringLiteral("timeout")},
      {"nothing of mine",
       {.phase = HallGrid::Phase::shown, .myTables = true},
       "hall-grid-empty-text",
       QStringLiteral("You have no active tables")},
      {"nothing matches",
       {.phase = HallGrid::Phase::shown},
       "hall-grid-empty-text",
       QStringLiteral("No tables match the current filter")},
  };
  int retries = 0;
  auto stage = std::make_unique<QWidget>();
  ui_kit::AppTheme::light().applyTo(stage.get());
  auto* column = new QVBoxLayout(stage.get());
  auto* scope = makeConsumerWidget<PosSettingsScope>(*container);
  column->addWidget(scope);
  auto* grid = new HallGrid(
      *container, [](const core::RestaurantTable&) {}, [&] { ++retries; });
  scope->setChild(grid);
  stage->resize(1000, 700);
  stage->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(stage.get()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid->setModel(c.model);
    auto* label = grid->findChild<QLabel*>(QString::fromLatin1(c.label));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), c.text);
    EXPECT_EQ(grid->builtCells(), 0);
    auto* retry = grid->findChild<QAbstractButton*>(QStringLiteral("hall-grid-retry"));
    EXPECT_EQ(retry != nullptr, c.model.phase == HallGrid::Phase::failed);
    if (retry) {
      const int before = retries;
      retry->click();
      EXPECT_EQ(retries, before + 1);
    }
    test_support::waitUntilQuiet();
  }

  // While the list first loads: three rows of the set columns at the cards' ratio.
  updateSettings(grid, [](const PosSettings& old) {
    return old.copyWith([](PosSettings& s) {
      s.tableColumns = 4;
      s.tableGap = 12;
      s.tableAspectRatio = 1.5;
    });
  });
  ASSERT_TRUE(test_support::waitUntil([&] { return ps(grid).tableColumns == 4; }));
  grid->setModel({.phase = HallGrid::Phase::loading});
  auto* skeleton = grid->findChild<QWidget*>(QStringLiteral("hall-grid-skeleton"));
  ASSERT_NE(skeleton, nullptr);
  ASSERT_TRUE(test_support::waitUntil([&] { return skeleton->isVisible(); }));
  const auto boxes = skeleton->findChildren<QWidget*>(QStringLiteral("hall-grid-skeleton-box"));
  ASSERT_EQ(boxes.size(), 12) << "4 columns, 3 rows";
  const double cellWidth = (skeleton->width() - 24 - 3 * 12) / 4.0;
  EXPECT_EQ(boxes.front()->height(), qRound(s(grid, 100))) << "100 times the settings scale";
  EXPECT_NEAR(boxes.front()->parentWidget()->parentWidget()->height(), cellWidth / 1.5, 1)
      << "the cell keeps the cards' ratio";
}

// A bill the server pushes for one table reaches that table's card alone:
// the others are not built again.
TEST_F(HallScreenTest, ABillPushedForOneTableRebuildsThatCellAlone) {
  auto ws = std::make_shared<WsClient>(server.wsUrl().toString().toStdString(), "till-1", timers);
  std::vector<Override> overrides = baseOverrides(client);
  overrides.push_back(wsClientProvider.overrideWithValue(ws));
  container = std::make_unique<ProviderContainer>(std::move(overrides));
  signIn(core::UserRole::cashier);
  mount();
  ws->connect();
  timers->advance(0ms);
  ASSERT_TRUE(server.waitForWsFrames(1));
  test_support::waitUntilQuiet();
  HallGrid* grid = screen->grid();
  const std::vector<std::string> ids{"t1", "t2", "t3", "t4"};
  std::map<std::string, int> before;
  std::map<std::string, QPointer<QWidget>> cells;
  for (const std::string& id : ids) {
    ASSERT_NE(grid->cell(id), nullptr) << id;
    before[id] = grid->cell(id)->builds();
    cells[id] = grid->cell(id)->widget();
  }
  auto* t4 = qobject_cast<TableCard*>(card("t4"));
  ASSERT_NE(t4, nullptr);
  EXPECT_EQ(t4->part(u"table-card-sum")->text, QStringLiteral("—")) << "no bill yet";

  core::Order bill = order("o9", "t4");
  bill.total = 45000;
  pushWithOrder(server, "order.created", bill);
  ASSERT_TRUE(test_support::waitUntil([&] {
    return t4->part(u"table-card-sum")->text != QStringLiteral("—");
  })) << "the bill's total on its table's card";
  test_support::waitUntilQuiet();
  for (const std::string& id : ids) {
    SCOPED_TRACE(id);
    ASSERT_FALSE(cells[id].isNull()) << "the same cell, kept";
    EXPECT_EQ(grid->cell(id)->builds(), before[id] + (id == "t4" ? 1 : 0));
  }
  ws->dispose();
}

}  // namespace
}  // namespace cashier::floor_test
