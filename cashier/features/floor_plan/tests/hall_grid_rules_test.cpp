// The hall's grid sizing and what a table's card shows, as rules over the
// settings and the table alone.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <QColor>
#include <QString>

#include "cashier/features/floor_plan/presentation/hall_grid.h"
#include "cashier/features/floor_plan/presentation/mobile_table_card.h"
#include "cashier/features/floor_plan/presentation/table_card.h"
#include "cashier/features/floor_plan/tests/floor_plan_fixture.h"
#include "cashier/features/pos/tests/orders_fixture.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"

namespace cashier::floor_test {
namespace {

TEST(HallGridSizing, SplitsTheWidthIntoColumnsAndRows) {
  struct Case {
    const char* name;
    std::optional<int64_t> columns;
    double ratio;
    int expectedColumns;
    double expectedRow;
  };
  // The width is 1000 and the gap 12. Four columns leave (1000 - 36) / 4 = 241 for a cell, and at
  // ratio 1.5 that gives a row of about 160.67. Six columns leave about 156.67, which would give a
  // row of only 104.4, so the least height of 132 holds instead. A ratio of 0 stands for no ratio:
  // it must not be divided by, and it also ends at 132.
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
    // The expected row can be an endless fraction, as 160.666… is, so it is compared within a
    // hundredth.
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
  // The badge counts the bills and the total adds them up: 1000 + 2000 + 3000 shows as 6 000. The
  // thousands are split by a no-break space, U+00A0, so a plain space in the expected text would
  // not match.
  TableCard::Inputs three = hallTableCardInputs(
      en, {.table = busy, .bills = {bill("a", 1000), bill("b", 2000), bill("c", 3000)}}, settings);
  EXPECT_EQ(three.billCountLabel, QStringLiteral("3"));
  EXPECT_EQ(three.totalLabel, QStringLiteral("6\u00A0000"));
  EXPECT_EQ(three.elapsedLabel, std::nullopt) << "no busy time without the flag's figure";
  // Without bills the total is a dash, not a zero, and the owner's place says that the table is
  // free.
  const TableCard::Inputs free =
      hallTableCardInputs(en, {.table = tableOf("t1", "r1", 1)}, settings);
  EXPECT_EQ(free.ownerLabel, QStringLiteral("Free"));
  EXPECT_EQ(free.totalLabel, QStringLiteral("—"));
  const core::DateTime at = core::DateTime::local(2025, 3, 5, 19, 0);
  // The table is the same free one as above. The reservation state and its time alone turn the
  // label to RESERVED.
  const TableCard::Inputs reserved =
      hallTableCardInputs(en,
                          {.table = tableOf("t1", "r1", 1),
                           .state = ReservationTableState::reservedFree,
                           .reservedAt = at},
                          settings);
  EXPECT_EQ(reserved.statusLabel, QStringLiteral("RESERVED"));
  EXPECT_EQ(reserved.noteColor, QColor::fromRgba(0xFFEF4444));
  // Here the table is occupied as well as reserved. The occupied status wins the label, and the
  // reservation shows in the note, whose colour differs from the one on a free table.
  const TableCard::Inputs blocked = hallTableCardInputs(
      en, {.table = busy, .state = ReservationTableState::blockedOccupied, .reservedAt = at},
      settings);
  EXPECT_EQ(blocked.statusLabel, QStringLiteral("ORDER")) << "keeps the occupied colours";
  EXPECT_EQ(blocked.noteColor, QColor::fromRgba(0xFF3B82F6));
  // The first figure is the guests seated and the second the seats, so a table nobody sits at
  // still shows its size.
  EXPECT_EQ(tableCapacityText(tableOf("t1", "r1", 1), true), QStringLiteral("0/4"))
      << "no guests yet over its four seats";
}

}  // namespace
}  // namespace cashier::floor_test
