/*
 * Checks the sizing of framed dialogs, first as plain calculations per window width and then on a
 * real panel. The panel is pushed as a dialog route on a navigator that is resized across the line
 * between the narrow and the wide form. A probe panel records what it is told about the form.
 */
#include <gtest/gtest.h>

#include <QtWidgets/qtestsupport_widgets.h>
#include <QLabel>
#include <QVBoxLayout>
#include <memory>

#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/widgets/dialog_frame.h"
#include "test_support/fake_timer_factory.h"

namespace cashier {
namespace {

// The narrow form takes 95 percent of the window, rounded: 390 gives 370.5, so 371, and 599 gives
// 569. The preferred 520 does not cap it; from 600 on it is the width itself.
TEST(DialogFrame, NarrowBelowSixHundredAndWideFromThere) {
  struct Case {
    int window;
    DialogFrame frame;
  };
  const Case cases[] = {
      {390, {.narrow = true, .width = 371, .margins = QMargins(8, 24, 8, 24)}},
      {599, {.narrow = true, .width = 569, .margins = QMargins(8, 24, 8, 24)}},
      {600, {.narrow = false, .width = 520, .margins = QMargins(40, 40, 40, 40)}},
      {1366, {.narrow = false, .width = 520, .margins = QMargins(40, 40, 40, 40)}},
      // Not sized yet: the wide form, never a card of no width.
      {0, {.narrow = false, .width = 520, .margins = QMargins(40, 40, 40, 40)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    EXPECT_EQ(dialogFrame(c.window, 520), c.frame);
  }
}

// Counts the changes of form it is told of.
class Probe : public FramedDialogPanel {
 public:
  // The body is fixed at 300, so the panel wants more height than the two low windows below can
  // give it.
  Probe() : FramedDialogPanel(520, 16) {
    auto* column = new QVBoxLayout(this);
    auto* body = new QLabel(QStringLiteral("body"));
    body->setFixedHeight(300);
    column->addWidget(body);
  }
  int changes = 0;
  bool narrow = false;

 protected:
  void frameChanged(const DialogFrame& frame) override {
    ++changes;
    narrow = frame.narrow;
  }
};

TEST(DialogFrame, PlacesThePanelInsideTheFrameMarginsAndFollowsTheWindowAcrossTheLine) {
  test_support::FakeClock clock;
  Navigator navigator{std::make_shared<FakeTimerFactory>(clock)};
  navigator.resize(390, 844);
  (void)navigator.push(pageRoute(new QWidget, QStringLiteral("home")));
  navigator.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&navigator));

  auto* probe = new Probe;
  (void)navigator.push(dialogRoute(probe, framedDialogOptions()));
  EXPECT_EQ(probe->geometry().width(), 371) << "0.95 of the window, not cut by wide margins";
  EXPECT_GE(probe->geometry().left(), 8);
  EXPECT_TRUE(probe->narrow);

  // Taller than the window allows: cut to 24 above and below.
  navigator.resize(390, 300);
  // 300 less 24 above and below leaves 252; in the wide form further down, 340 less twice 40
  // leaves 260.
  EXPECT_EQ(probe->geometry().top(), 24);
  EXPECT_EQ(probe->geometry().height(), 252);
  EXPECT_GE(probe->geometry().left(), 8);
  EXPECT_LE(probe->geometry().right(), 390 - 8);

  navigator.resize(1280, 1024);
  EXPECT_EQ(probe->geometry().width(), 520);
  EXPECT_FALSE(probe->narrow);
  // One change on opening as narrow and one on becoming wide. A resize that keeps the form must
  // not be reported.
  EXPECT_EQ(probe->changes, 2);

  navigator.resize(1280, 340);
  EXPECT_EQ(probe->geometry().top(), 40) << "40 all round once wide";
  EXPECT_EQ(probe->geometry().height(), 260);
}

}  // namespace
}  // namespace cashier
