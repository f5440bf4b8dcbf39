// The hall's grid on screen: its states without cards, the retry it offers
// after a failure and its skeleton while the list first loads.
#include "cashier/features/floor_plan/tests/hall_screen_fixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/features/floor_plan/presentation/hall_grid.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "test_support/quiet_loop.h"
#include "ui_kit/app_theme.h"

namespace cashier::floor_test {
namespace {

using namespace std::chrono_literals;

TEST_F(HallScreenTest, TheGridSaysWhyItHasNoCardsAndOffersRetryOnlyAfterAFailure) {
  struct Case {
    const char* name;
    HallGrid::Model model;
    const char* label;
    QString text;
  };
  // The cut falls after 240 characters and the ellipsis is added to them, so an error of 300 comes
  // out 241 long. The two empty states differ by myTables alone, as both are in the shown phase
  // without any table.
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
  // The retry callback holds this counter by reference. It is declared before the stage so that it
  // outlives the widgets that may call it.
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
  // One grid goes through all the models in turn, failed ones first. The third case therefore also
  // proves that the retry button of the failure is gone once the new model is set, since findChild
  // finds hidden children too.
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
      // The count runs on over the cases, so each click is measured against the value just before
      // it: one click, one call.
      const int before = retries;
      retry->click();
      EXPECT_EQ(retries, before + 1);
    }
    // Whatever the change of model left on the event loop runs before the next model is set.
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
  // The new settings have to be readable before the loading model is set, because the skeleton
  // takes its columns, gap and ratio from them.
  ASSERT_TRUE(test_support::waitUntil([&] { return ps(grid).tableColumns == 4; }));
  grid->setModel({.phase = HallGrid::Phase::loading});
  auto* skeleton = grid->findChild<QWidget*>(QStringLiteral("hall-grid-skeleton"));
  ASSERT_NE(skeleton, nullptr);
  // The width read below means something only once the skeleton has been laid out and shown.
  ASSERT_TRUE(test_support::waitUntil([&] { return skeleton->isVisible(); }));
  const auto boxes = skeleton->findChildren<QWidget*>(QStringLiteral("hall-grid-skeleton-box"));
  ASSERT_EQ(boxes.size(), 12) << "4 columns, 3 rows";
  // Apart from the three gaps of 12 between four columns, 24 of the width lies outside the cells.
  // A skeleton 1000 wide would give (1000 - 24 - 36) / 4 = 235 for a cell and about 156.67 for its
  // height.
  const double cellWidth = (skeleton->width() - 24 - 3 * 12) / 4.0;
  EXPECT_EQ(boxes.front()->height(), qRound(s(grid, 100))) << "100 times the settings scale";
  // The box has a height of its own from the scale, so the ratio is measured two parents up, on
  // the cell. One pixel is allowed for rounding to whole pixels.
  EXPECT_NEAR(boxes.front()->parentWidget()->parentWidget()->height(), cellWidth / 1.5, 1)
      << "the cell keeps the cards' ratio";
}

}  // namespace
}  // namespace cashier::floor_test
