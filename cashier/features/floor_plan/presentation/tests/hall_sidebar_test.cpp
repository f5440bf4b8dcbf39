// The hall sidebar in a till's window: its width, each row's counter and
// name by the keys of their pieces, the selected row, and a tap's ripple and
// answer; and its picture with rooms at depths 0 to 2.
#include <gtest/gtest.h>

#include <QTest>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/features/floor_plan/presentation/hall_sidebar.h"
#include "cashier/features/floor_plan/presentation/tests/hall_till.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using K = HallBucketKind;

// The tests index rows by position in this list, so its order matters. The last four values of an
// entry are depth, busy tables, all tables and open orders: "VIP" is at depth 1 with 2 of 4 busy.
// Takeaway has no open order count, delivery has 7.
std::vector<HallBucket> buckets() {
  return {
      {K::allRooms, std::nullopt, "Barcha zallar", 0, 5, 14, 0},
      {K::room, "hall", "Asosiy zal", 0, 3, 8, 0},
      {K::room, "vip", "VIP", 1, 2, 4, 0},
      {K::room, "cabin", "Kabina 2 \u2014 uzun nomli xona", 2, 0, 2, 0},
      {K::takeaway, std::nullopt, "Olib ketish", 0, 0, 0, std::nullopt},
      {K::delivery, std::nullopt, "Yetkazib berish", 0, 0, 0, 7},
  };
}

class SidebarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sidebar = new HallSidebar(
        {.buckets = buckets(), .selectedIndex = 1, .onSelected = [this](const HallBucket& b) {
           // Copied before setInputs runs, since b is only a reference to a bucket and the inputs
           // are about to be replaced.
           tapped.push_back(b);
           // The hall marks the tapped row at once.
           HallSidebar::Inputs next = sidebar->inputs();
           // The first tap gives 1 + 1 = 2, the row that the tap test clicks.
           next.selectedIndex = static_cast<int>(tapped.size()) + 1;
           sidebar->setInputs(std::move(next));
         }});
    auto* hall = new QHBoxLayout;
    hall->setContentsMargins(12, 12, 12, 12);
    hall->addWidget(sidebar);
    hall->addStretch(1);
    // The page's layout is the column HallTill made, with its card on top. The cast is needed
    // because a plain QLayout has no addLayout with a stretch; the stretch of 1 gives this row the
    // height left over.
    qobject_cast<QBoxLayout*>(till.page->layout())->addLayout(hall, 1);
    till.show(1366, 768);
    // Read once the window has its size. It belongs to that size only, so a test that resizes the
    // window asks again.
    scale = s(sidebar, 1);
  }

  // A missing row or piece is noted as a failure and an empty part comes back, so the caller's
  // other checks still run. Row 2 with "counter" looks up "hall-sidebar-counter-2".
  PaintedPart part(int row, const char* piece) {
    HallSidebarRow* shown = sidebar->row(row);
    EXPECT_NE(shown, nullptr) << row;
    const QString key =
        QStringLiteral("hall-sidebar-") + QString::fromUtf8(piece) + u'-' + QString::number(row);
    const auto found = shown ? shown->part(key) : std::nullopt;
    EXPECT_TRUE(found) << key.toStdString();
    return found.value_or(PaintedPart{});
  }

  HallTill till;
  HallSidebar* sidebar = nullptr;
  std::vector<HallBucket> tapped;
  double scale = 1;
};

TEST_F(SidebarTest, IsAFifthOfTheWindowWithinItsScaledBounds) {
  EXPECT_EQ(sidebar->objectName(), QStringLiteral("hall-sidebar-surface"));
  // A fifth of 1366 is 273.2. Widget widths are whole pixels, hence the tolerance of 1.
  EXPECT_NEAR(sidebar->width(), std::clamp(1366 * 0.2, 240 * scale, 380 * scale), 1.0);
  till.show(2400, 1000);
  // A fifth of 2400 is 480, so here the upper bound is expected to decide. The scale is asked for
  // inside the wait because the stored one dates from the smaller window.
  EXPECT_TRUE(test_support::waitUntil(
      [&] { return std::abs(sidebar->width() - 380 * s(sidebar, 1)) <= 1; }));
}

TEST_F(SidebarTest, CountersShowBusyOfAllOrTheOpenOrders) {
  const std::vector<const char*> counters{"5/14", "3/8", "2/4", "0/2", "\u2014", "7"};
  for (size_t i = 0; i < counters.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(part(static_cast<int>(i), "counter").text, QString::fromUtf8(counters[i]));
    EXPECT_EQ(sidebar->row(static_cast<int>(i))->height(), qRound(86 * scale));
  }
  // The same 3 and 8 are given to a room and to takeaway: the kind of the bucket chooses the text,
  // not the numbers.
  EXPECT_EQ(hallSidebarCounterText({K::room, "r", "Zal", 0, 3, 8, 0}), QStringLiteral("3/8"));
  EXPECT_EQ(hallSidebarCounterText({K::takeaway, std::nullopt, "Olib", 0, 3, 8, std::nullopt}),
            QStringLiteral("\u2014"));
}

TEST_F(SidebarTest, NamesStartFurtherFromTheCounterTheDeeperTheRoom) {
  for (const auto& [row, depth] : {std::pair{1, 0}, std::pair{2, 1}, std::pair{3, 2}}) {
    SCOPED_TRACE(row);
    const PaintedPart counter = part(row, "counter");
    const PaintedPart name = part(row, "name");
    EXPECT_NEAR(counter.rect.width(), 78 * scale, 0.01);
    // Each level adds 14 to a base of 18, before scaling: depth 0 gives 18, depth 1 gives 32,
    // depth 2 gives 46.
    EXPECT_NEAR(name.rect.left() - counter.rect.right(), (depth * 14 + 18) * scale, 0.01);
    EXPECT_NEAR(sidebar->row(row)->width() - name.rect.right(), 18 * scale, 0.01);
  }
  EXPECT_NEAR(part(3, "name").rect.left() - part(3, "counter").rect.right(), 46 * scale, 0.01);
  // A long name is cut to its room.
  EXPECT_TRUE(part(3, "name").text.endsWith(QChar(0x2026)));
}

TEST_F(SidebarTest, TheSelectedRowIsGreen) {
  const PaintedPart counter = part(1, "counter");
  EXPECT_EQ(counter.fill, QColor::fromRgba(0xFF38A169));
  EXPECT_EQ(counter.color, QColor(Qt::white));
  EXPECT_EQ(part(1, "name").color, QColor::fromRgba(0xFF15803D));
  EXPECT_TRUE(sidebar->row(1)->selected());
  // Row 0 is not selected and gives the plain colours to compare with.
  EXPECT_EQ(part(0, "counter").fill, QColor::fromRgba(0xFFF1F5F9));
  EXPECT_EQ(part(0, "counter").color, QColor::fromRgba(0xFF475569));
  EXPECT_EQ(part(0, "name").color, QColor::fromRgba(0xFF0F172A));
  EXPECT_DOUBLE_EQ(part(0, "name").pixelSize, 18 * scale);
}

TEST_F(SidebarTest, ATapRipplesAndHandsOverItsBucket) {
  HallSidebarRow* row = sidebar->row(2);
  QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(120, 40));
  // Fatal, because front() on an empty vector is undefined.
  ASSERT_EQ(tapped.size(), 1u);
  EXPECT_EQ(tapped.front(), buckets()[2]);
  // The tapped row, kept through the new inputs, is now the selected one.
  EXPECT_EQ(sidebar->row(2), row);
  EXPECT_TRUE(row->selected());
  EXPECT_FALSE(sidebar->row(1)->selected());
  ASSERT_NE(row->ripple(), nullptr);
  EXPECT_EQ(row->ripple()->state(), QAbstractAnimation::Running);
  // The row drops its ripple when the animation ends, so a null pointer marks the end.
  EXPECT_TRUE(test_support::waitUntil([&] { return row->ripple() == nullptr; }));

  // Fewer buckets take the surplus rows away.
  std::vector<HallBucket> fewer = buckets();
  fewer.resize(2);
  // Two buckets leave rows 0 and 1, and a row past the end is answered with null.
  sidebar->setInputs({.buckets = fewer, .selectedIndex = 0, .onSelected = {}});
  EXPECT_EQ(sidebar->row(2), nullptr);
  EXPECT_NE(sidebar->row(1), nullptr);
}

TEST_F(SidebarTest, Picture) {
  ASSERT_NE(sidebar->row(5), nullptr);
  // The button stays down while the picture is taken and is let go only afterwards.
  QTest::mousePress(sidebar->row(4), Qt::LeftButton, {}, QPoint(200, 40));
  EXPECT_FALSE(test_support::saveScreenshot(*till.window, "floor_hall_sidebar").empty());
  QTest::mouseRelease(sidebar->row(4), Qt::LeftButton, {}, QPoint(200, 40));
}

}  // namespace
}  // namespace cashier
