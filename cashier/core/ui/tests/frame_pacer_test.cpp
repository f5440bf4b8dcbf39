#include "cashier/core/ui/frame_pacer.h"

#include <QtWidgets/qtestsupport_widgets.h>
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QVBoxLayout>
#include <QWidget>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "cashier/core/ui/post_frame.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using namespace std::chrono_literals;
using Strings = std::vector<std::string>;

constexpr auto kFrame = FramePacer::kFrameInterval;
// Past the end of any frame begun now, whatever the timers round it to.
constexpr auto kPastTheFrame = 2 * kFrame;

// Remembers the state each of its paints showed.
class Canvas : public QWidget {
 public:
  std::string state;
  Strings painted;

  // A change as a widget makes one: painted with the window's next update.
  void change(const std::string& next) {
    state = next;
    update();
    QCoreApplication::processEvents();
  }
  void repaintAs(const std::string& next) {
    state = next;
    repaint();
  }

 protected:
  void paintEvent(QPaintEvent*) override { painted.push_back(state); }
};

// A shown, paced window on virtual time, a frame after its first paint.
struct PacedWindow {
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  QWidget window;
  Canvas* canvas = new Canvas;

  PacedWindow() {
    (new QVBoxLayout(&window))->addWidget(canvas);
    window.resize(200, 200);
    FramePacer::install(&window, timers);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    timers->advance(kPastTheFrame);
    QCoreApplication::processEvents();
    canvas->painted.clear();
  }
};

TEST(FramePacer, PaintsTheFirstChangeOfAFrameAtOnceAndTheRestTogetherAtItsEnd) {
  struct Step {
    enum { change, repaint, wait, clockBack } kind;
    std::string state;
    std::chrono::microseconds by{};
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    Strings paintedAtOnce;
    Strings paintedAtFrameEnd;
  };
  const std::vector<Case> cases = {
      {"a lone change", {{Step::change, "a"}}, {"a"}, {"a"}},
      {"a burst",
       {{Step::change, "a"}, {Step::change, "b"}, {Step::change, "c"}},
       {"a"},
       {"a", "c"}},
      {"a repaint within the frame waits with the rest",
       {{Step::change, "a"}, {Step::repaint, "b"}},
       {"a"},
       {"a", "b"}},
      {"a change a frame later",
       {{Step::change, "a"}, {Step::wait, "", kFrame}, {Step::change, "b"}},
       {"a", "b"},
       {"a", "b"}},
      // The frame ends a frame after its first paint, not after the held change.
      {"the frame's end",
       {{Step::change, "a"}, {Step::wait, "", 10ms}, {Step::change, "b"}, {Step::wait, "", 7ms}},
       {"a", "b"},
       {"a", "b"}},
      {"a clock set back",
       {{Step::change, "a"}, {Step::clockBack, "", 1h}, {Step::change, "b"}},
       {"a", "b"},
       {"a", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PacedWindow paced;
    for (const Step& step : c.steps) {
      switch (step.kind) {
        case Step::change:
          paced.canvas->change(step.state);
          break;
        case Step::repaint:
          paced.canvas->repaintAs(step.state);
          break;
        case Step::wait:
          paced.timers->advance(step.by);
          break;
        case Step::clockBack:
          paced.clock.advance(-step.by);
          break;
      }
    }
    EXPECT_EQ(paced.canvas->painted, c.paintedAtOnce);
    paced.timers->advance(kPastTheFrame);
    QCoreApplication::processEvents();
    EXPECT_EQ(paced.canvas->painted, c.paintedAtFrameEnd);
  }
}

TEST(FramePacer, RunsAPostFrameCallbackAfterTheHeldPaintNotBeforeIt) {
  PacedWindow paced;
  paced.canvas->change("a");
  ASSERT_EQ(paced.canvas->painted, Strings{"a"});

  // The frame the callback asks for comes within a frame of the last paint,
  // so its request is held.
  paced.canvas->state = "b";
  Strings paintedAtCallback{"none"};
  addPostFrameCallback(paced.canvas, [&] { paintedAtCallback = paced.canvas->painted; });
  test_support::runPostedEvents();
  EXPECT_EQ(paced.canvas->painted, Strings{"a"});
  EXPECT_EQ(paintedAtCallback, Strings{"none"});

  paced.timers->advance(kPastTheFrame);
  QCoreApplication::processEvents();
  EXPECT_EQ(paintedAtCallback, (Strings{"a", "b"}));
}

}  // namespace
}  // namespace cashier
