/*
 * Drives a shown Navigator with synthetic mouse input and compares its route stack, widget
 * geometry, paint counts and grabbed images. follow() turns the task a push returns into an
 * Outcome that a test can poll, because a route leaves the stack at once while its task finishes
 * on a later turn of the event loop. Frame supplies an 800 by 600 window on a fake clock, and the
 * expected coordinates are worked out from that size. The tests of pictured dialogs run one scene
 * twice, first with a live dim and then with the picture, and require equal images.
 */
#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
#include <QtWidgets/qtestsupport_widgets.h>
#include <QCoreApplication>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cashier/core/ui/bottom_inset_scope.h"
#include "cashier/core/ui/frame_pacer.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/navigator_key.h"
#include "cashier/core/ui/overlay_layer.h"
#include "cashier/core/ui/post_frame.h"
#include "cashier/core/ui/screen_guard.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

// What a route's task ended with, once it has.
struct Outcome {
  // Needed beside the result, because a dismissed route ends with nullopt, and that alone cannot
  // tell a finished task from a waiting one.
  bool done = false;
  RouteResult result;
};

// The task and the outcome are passed as parameters, not captured: parameters are moved into the
// coroutine's frame, while captures would die with the temporary lambda at the end of the
// statement. A QCoro task runs without being awaited, so the one the lambda returns can be
// dropped. The shared pointer keeps the outcome valid for whichever ends last, the coroutine or
// the test.
std::shared_ptr<Outcome> follow(QCoro::Task<RouteResult> task) {
  auto outcome = std::make_shared<Outcome>();
  [](QCoro::Task<RouteResult> t, std::shared_ptr<Outcome> o) -> QCoro::Task<> {
    // Written before the flag, so whoever sees done as true can read the result.
    o->result = co_await t;
    o->done = true;
  }(std::move(task), outcome);
  return outcome;
}

// Made without a parent; the caller hands it to a route or to the overlay. The fixed size is what
// lets the tests predict positions to the pixel.
QWidget* panel(int width, int height, const char* name) {
  auto* widget = new QLabel(QString::fromUtf8(name));
  widget->setObjectName(QString::fromUtf8(name));
  widget->setFixedSize(width, height);
  return widget;
}

// A shown navigator with its first page, on virtual time.
struct Frame {
  // The home page is pushed before the window is shown, so the stack is never empty while visible.
  // The check is an EXPECT because gtest's ASSERT macros return from the function and cannot be
  // used in a constructor.
  Frame() {
    navigator.resize(800, 600);
    first = follow(navigator.push(pageRoute(new QWidget, QStringLiteral("home"))));
    navigator.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&navigator));
  }

  // Lists the routes from the bottom of the stack to the top, so home comes first.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (auto* route : navigator.routes()) out.push_back(route->name().toStdString());
    return out;
  }

  // The order of these members matters: timers is built from clock and navigator from timers. They
  // are destroyed in reverse, so the navigator goes while its timers and clock still exist.
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  Navigator navigator{timers};
  std::shared_ptr<Outcome> first;
};

// A point of the dimmed backdrop, away from every panel.
const QPoint kOutside(5, 5);

// The 300 by 200 panel sits in the middle of the 800 by 600 window, covering x 250 to 549 and y
// 200 to 399, so the point (5, 5) lies on the barrier alone.
TEST(Navigator, ADialogClosesOnATapOutsideOnlyWhenDismissible) {
  Frame frame;
  auto* content = panel(300, 200, "pinned");
  auto pinned = follow(frame.navigator.push(
      dialogRoute(content, {.barrierDismissible = false, .name = QStringLiteral("pinned")})));
  QWidget* barrier = content->parentWidget();
  EXPECT_EQ(content->geometry().center(), frame.navigator.rect().center());
  QTest::mouseClick(barrier, Qt::LeftButton, {}, kOutside);
  // QTest delivers the click to the widget it is given, so the barrier gets this one although the
  // panel covers that point.
  QTest::mouseClick(barrier, Qt::LeftButton, {}, content->geometry().center());
  EXPECT_EQ(frame.names(), (std::vector<std::string>{"home", "pinned"}));

  auto* other = panel(300, 200, "loose");
  auto loose = follow(frame.navigator.push(dialogRoute(other, {.name = QStringLiteral("loose")})));
  // With no position given, the click lands in the middle of the label. A plain QLabel ignores the
  // press and Qt passes it on to the parent, so the barrier has to tell a tap within the dialog
  // from one beside it.
  QTest::mouseClick(other, Qt::LeftButton);
  EXPECT_EQ(frame.names().size(), 3u) << "a tap on the dialog itself";
  QTest::mouseClick(other->parentWidget(), Qt::LeftButton, {}, kOutside);
  EXPECT_EQ(frame.names(), (std::vector<std::string>{"home", "pinned"}));
  // The name is already gone from the stack here, but the awaiting code has not been resumed. Code
  // that pops a route must not expect its result within the same call.
  EXPECT_FALSE(loose->done) << "completes on a later turn";
  ASSERT_TRUE(test_support::waitUntil([&] { return loose->done; }));
  EXPECT_EQ(loose->result, std::nullopt);

  // Being closed to taps does not stop code from popping the dialog, and the value given to pop
  // becomes the route's result.
  frame.navigator.pop(QVariant(42));
  ASSERT_TRUE(test_support::waitUntil([&] { return pinned->done; }));
  EXPECT_EQ(pinned->result, RouteResult(QVariant(42)));
}

// Sheets are 200 high at the bottom of a 600 high window, so they rest at y 400. A release closes
// one when it was dragged by more than half its height, here 100.
TEST(Navigator, ASheetIsDraggedDownToCloseOnlyWhenDragIsOn) {
  Frame frame;
  auto* stiff = panel(800, 200, "stiff");
  auto stiffDone = follow(frame.navigator.push(sheetRoute(
      stiff, {.enableDrag = false, .isDismissible = false, .name = QStringLiteral("stiff")})));
  QWidget* stiffPanel = stiff->parentWidget();
  EXPECT_EQ(stiffPanel->geometry(), QRect(0, 400, 800, 200));
  // A drag of 180 out of 200 would be far enough to close a sheet that allows dragging.
  QTest::mousePress(stiff, Qt::LeftButton, {}, {400, 10});
  QTest::mouseMove(stiff, {400, 190});
  QTest::mouseRelease(stiff, Qt::LeftButton, {}, {400, 190});
  // The sheet begins at y 400, so y 100 on the barrier is well outside it.
  QTest::mouseClick(stiffPanel->parentWidget(), Qt::LeftButton, {}, {400, 100});
  EXPECT_EQ(frame.names().size(), 2u) << "neither a drag nor a tap outside closes it";
  EXPECT_EQ(stiffPanel->geometry(), QRect(0, 400, 800, 200));

  auto* loose = panel(800, 200, "loose");
  auto looseDone =
      follow(frame.navigator.push(sheetRoute(loose, {.name = QStringLiteral("loose")})));
  QWidget* loosePanel = loose->parentWidget();
  // From y 10 to y 60 is a drag of 50, which puts the panel at 400 + 50 = 450.
  QTest::mousePress(loose, Qt::LeftButton, {}, {400, 10});
  QTest::mouseMove(loose, {400, 60});
  EXPECT_EQ(loosePanel->y(), 450) << "follows the drag";
  QTest::mouseRelease(loose, Qt::LeftButton, {}, {400, 60});
  EXPECT_EQ(loosePanel->y(), 400) << "springs back from less than half its height";
  // This drag is 120 long, past the half height of 100, so letting go closes the sheet. It counts
  // as a dismissal, and the result is nullopt.
  QTest::mousePress(loose, Qt::LeftButton, {}, {400, 10});
  QTest::mouseMove(loose, {400, 130});
  QTest::mouseRelease(loose, Qt::LeftButton, {}, {400, 130});
  EXPECT_EQ(frame.names(), (std::vector<std::string>{"home", "stiff"}));
  ASSERT_TRUE(test_support::waitUntil([&] { return looseDone->done; }));
  EXPECT_EQ(looseDone->result, std::nullopt);
}

// The stack grows to home, orders, a, b, c. Going back to the page takes off c, b and a and stops
// at orders, the topmost page, not at home.
TEST(Navigator, PoppingToThePageClosesModalRoutesButNeverTheFirstRoute) {
  Frame frame;
  auto& nav = frame.navigator;
  (void)nav.push(pageRoute(new QWidget, QStringLiteral("orders")));
  std::vector<std::shared_ptr<Outcome>> modal;
  modal.push_back(
      follow(nav.push(dialogRoute(panel(200, 100, "a"), {.name = QStringLiteral("a")}))));
  modal.push_back(
      follow(nav.push(dialogRoute(panel(200, 100, "b"), {.name = QStringLiteral("b")}))));
  modal.push_back(
      follow(nav.push(sheetRoute(panel(800, 100, "c"), {.name = QStringLiteral("c")}))));
  nav.popToPage();
  EXPECT_EQ(frame.names(), (std::vector<std::string>{"home", "orders"}));
  // The wait is for the last outcome alone; the loop after it requires the other two to have
  // completed by the same moment.
  ASSERT_TRUE(test_support::waitUntil([&] { return modal.back()->done; }));
  for (const auto& outcome : modal) EXPECT_TRUE(outcome->done);

  // The first pop takes off orders and reports true. The second finds home alone, leaves it there
  // and reports false.
  EXPECT_TRUE(nav.pop());
  EXPECT_FALSE(nav.pop());
  nav.popToPage();
  // The predicate accepts no route, so nothing but the rule about the first route stops this from
  // emptying the stack.
  nav.popUntil([](const Route&) { return false; });
  EXPECT_EQ(frame.names(), (std::vector<std::string>{"home"}));
  // Completions arrive on a later turn, so the loop is run once to give a mistaken completion of
  // home the chance to show.
  QCoreApplication::processEvents();
  EXPECT_FALSE(frame.first->done);
}

// Writes each notification as "what route other". The last word is the neighbour below for a push,
// pop or remove, the old route for a replacement, and "-" when there is none.
class Recorder : public RouteObserver {
 public:
  std::vector<std::string> seen;

  void didPush(Route& route, Route* previous) override { note("push", route, previous); }
  void didPop(Route& route, Route* previous) override { note("pop", route, previous); }
  void didRemove(Route& route, Route* previous) override { note("remove", route, previous); }
  void didReplace(Route& route, Route& old) override { note("replace", route, &old); }

 private:
  void note(const char* what, Route& route, Route* other) {
    seen.push_back(std::string(what) + " " + route.name().toStdString() + " " +
                   (other ? other->name().toStdString() : "-"));
  }
};

// Home was pushed by the Frame before the recorder was added, so the list starts with floor.
TEST(Navigator, TellsItsObserversOfEveryChange) {
  Frame frame;
  auto& nav = frame.navigator;
  Recorder recorder;
  nav.addObserver(&recorder);
  (void)nav.push(pageRoute(new QWidget, QStringLiteral("floor")));
  (void)nav.push(dialogRoute(panel(100, 100, "dialog"), {.name = QStringLiteral("dialog")}));
  nav.pop();
  // Terminal takes the place of floor in one step, which observers hear as a single replace, not
  // as a pop and a push.
  auto replaced = follow(nav.pushReplacement(pageRoute(new QWidget, QStringLiteral("terminal")),
                                             QVariant(QStringLiteral("moved on"))));
  (void)nav.push(sheetRoute(panel(800, 100, "sheet"), {.name = QStringLiteral("sheet")}));
  // The stack is home, terminal, sheet at this point, so index 1 takes terminal from under the
  // open sheet. The neighbour reported is home, the route below it.
  nav.removeRoute(nav.routes()[1]);
  // Taken off before the last pop, so the closing of the sheet is missing from the expected list.
  nav.removeObserver(&recorder);
  nav.pop();
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{
                               "push floor home",
                               "push dialog floor",
                               "pop dialog floor",
                               "replace terminal floor",
                               "push sheet terminal",
                               "remove terminal home",
                           }));
  EXPECT_EQ(frame.names(), (std::vector<std::string>{"home"}));
}

// Closes every dialog as soon as it is pushed.
class Closer : public RouteObserver {
 public:
  // Calls back into the navigator while it is still announcing the push. The new route must
  // already be on top by then, or the pop would hit another one. Pages are spared.
  void didPush(Route& route, Route*) override {
    if (!route.isPage()) route.navigator()->pop(QVariant(7));
  }
};

// The dialog is gone before push has returned its task, so the result 7 has to be kept for a
// caller who starts awaiting afterwards.
TEST(Navigator, ARouteClosedByAnObserverAsItIsPushedStillCompletes) {
  Frame frame;
  Closer closer;
  frame.navigator.addObserver(&closer);
  auto closed = follow(frame.navigator.push(dialogRoute(panel(100, 100, "brief"))));
  ASSERT_TRUE(test_support::waitUntil([&] { return closed->done; }));
  EXPECT_EQ(closed->result, RouteResult(QVariant(7)));
  // The closer is declared after the frame and is destroyed before it, so it is taken off here to
  // leave the navigator no pointer to a dead observer.
  frame.navigator.removeObserver(&closer);
}

TEST(Navigator, AClosedRouteIsHeardThoughDeferredDeletionsRunFirst) {
  Frame frame;
  // Two ways out for the same dialog: a pop that carries 7, and a removal that carries no value
  // and so ends with nullopt.
  const std::vector<std::pair<const char*, std::function<void()>>> closings = {
      {"popped", [&] { frame.navigator.pop(QVariant(7)); }},
      {"removed", [&] { frame.navigator.removeRoute(frame.navigator.top()); }},
  };
  for (const auto& [name, close] : closings) {
    SCOPED_TRACE(name);
    auto closed = follow(frame.navigator.push(dialogRoute(panel(100, 100, "brief"))));
    close();
    // Runs the pending deleteLater() calls ahead of the completion. The result must therefore not
    // depend on the closed route's widgets still being there.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(test_support::waitUntil([&] { return closed->done; }));
    // The string_view makes this a comparison of text; two plain char pointers would compare as
    // addresses.
    EXPECT_EQ(closed->result, std::string_view(name) == "popped" ? RouteResult(QVariant(7))
                                                                 : RouteResult(std::nullopt));
  }
}

// The frame is held by pointer so that the test can destroy the whole navigator halfway through,
// with a dialog still open.
TEST(Navigator, EndsTheGuardsOfAScreenThatLeftAndCompletesWhatIsLeftWhenItGoes) {
  auto frame = std::make_unique<Frame>();
  auto* screen = new QWidget;
  (void)frame->navigator.push(pageRoute(screen, QStringLiteral("screen")));
  // A child of the screen, not the screen itself, so both the guard and Route::of have to find the
  // route by way of the widget's ancestors.
  auto* inner = new QWidget(screen);
  const LifetimeGuard shown = screenGuard(inner);
  EXPECT_TRUE(shown);
  EXPECT_EQ(Route::of(inner), frame->navigator.top());
  // The event loop does not run between here and the checks below, so the inner widget, which is
  // deleted later, can still be passed to them.
  frame->navigator.pop();
  EXPECT_FALSE(shown) << "at once, though the widget is deleted later";
  EXPECT_FALSE(screenGuard(inner)) << "a guard taken afterwards is dead too";
  EXPECT_EQ(Route::of(inner), nullptr);

  auto waiting = follow(frame->navigator.push(dialogRoute(panel(100, 100, "open"))));
  // Destroys the navigator under the open dialog. Its task still ends with nullopt, but on a later
  // turn, so the code awaiting it does not run inside the destructor. The outcome outlives the
  // frame because it is shared.
  frame.reset();
  EXPECT_FALSE(waiting->done);
  ASSERT_TRUE(test_support::waitUntil([&] { return waiting->done; }));
  EXPECT_EQ(waiting->result, std::nullopt);
}

// Two bars are asked for at once: the first is shown, the second waits its turn. The first leaves
// when its time is up, the second when its action is tapped.
TEST(MessageBarHost, ShowsEachBarForItsDurationAtItsMarginsOneAfterAnother) {
  Frame frame;
  auto* host = MessageBarHost::of(frame.navigator.top()->content());
  ASSERT_EQ(host, &frame.navigator.messageBars());
  EXPECT_EQ(MessageBarHost::of(nullptr), nullptr);
  host->show({.text = QStringLiteral("Printed"),
              .duration = 2s,
              .background = QColor::fromRgba(0xFF10B981),
              .margin = QMargins(16, 0, 16, 41)});
  int undone = 0;
  host->show({.text = QStringLiteral("Order removed"),
              .actionLabel = QStringLiteral("Undo"),
              .onAction = [&] { ++undone; }});
  QWidget* bar = host->current();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->objectName(), QStringLiteral("message-bar"));
  // Margins of 16 left and right leave 800 - 32 = 768 for the bar, and the lower margin of 41 ends
  // it at 559. QRect::bottom() is the last row inside the rectangle, hence the + 1.
  EXPECT_EQ(bar->x(), 16);
  EXPECT_EQ(bar->width(), 800 - 32);
  EXPECT_EQ(bar->geometry().bottom() + 1, 600 - 41);
  EXPECT_EQ(bar->grab().toImage().pixel(bar->width() / 2, 3), 0xFF10B981u);
  EXPECT_EQ(host->waiting(), 1u);

  // Stops one millisecond short of the two seconds and then steps onto them, which pins the exact
  // moment of the change.
  frame.timers->advance(1999ms);
  EXPECT_EQ(host->current(), bar);
  frame.timers->advance(1ms);
  QWidget* next = host->current();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, bar);
  // The second message named no margins and gets 12 on the sides and below, so its width is 800 -
  // 24 = 776.
  EXPECT_EQ(next->geometry(), QRect(12, 600 - 12 - next->height(), 800 - 24, next->height()));
  auto* undo = next->findChild<QWidget*>(QStringLiteral("message-bar-action"));
  ASSERT_NE(undo, nullptr);
  QTest::mouseClick(undo, Qt::LeftButton);
  EXPECT_EQ(undone, 1);
  EXPECT_EQ(host->current(), nullptr);
  // The tap has to cancel the bar's own timer as well, or it would fire later with its bar already
  // gone.
  EXPECT_EQ(frame.timers->activeCount(), 0u);
}

// The entry is 120 high and placed by the callback at 600 - 120 = 480. The inset moves the modal
// routes but is a separate setting: inserting the entry does not change it.
TEST(Navigator, KeepsItsOverlayOnTopAndItsModalRoutesClearOfTheBottomInset) {
  Frame frame;
  auto* entry = panel(800, 120, "entry");
  frame.navigator.overlay().insert(entry, [](const QSize& area, const QWidget& e) {
    return QRect(0, area.height() - e.height(), area.width(), e.height());
  });
  auto* sheet = panel(800, 200, "sheet");
  (void)frame.navigator.push(sheetRoute(sheet));
  // The point (400, 550) lies in both the entry and the sheet, so childAt tells which of them is
  // on top.
  EXPECT_EQ(frame.navigator.childAt(400, 550), entry) << "above a route pushed later";
  EXPECT_EQ(entry->geometry(), QRect(0, 480, 800, 120));

  BottomInsetScope::install(&frame.navigator)->setBottomInset(120);
  // The sheet now ends at 600 - 120 = 480, so its top is 480 - 200 = 280.
  EXPECT_EQ(sheet->parentWidget()->geometry(), QRect(0, 280, 800, 200));
  // The scope is fetched through install again, and this call has to undo the inset set through
  // the earlier one.
  BottomInsetScope::install(&frame.navigator)->setBottomInset(0);
  EXPECT_EQ(sheet->parentWidget()->geometry(), QRect(0, 400, 800, 200));

  // A dialog is lifted above the inset, as far as the top, and never squeezed.
  auto* dialog = new QWidget;
  auto* inside = new QVBoxLayout(dialog);
  inside->addWidget(panel(400, 300, "keypad"));
  (void)frame.navigator.push(dialogRoute(dialog, {.name = QStringLiteral("dialog")}));
  // The dialog is a little over 300 high with its layout margins. It fits above an inset of 120,
  // which leaves 480, but not above 400, which leaves 200. In that case it stops 24 from the top
  // and overlaps the inset, keeping its full size.
  for (const int inset : {0, 120, 400}) {
    SCOPED_TRACE(inset);
    BottomInsetScope::install(&frame.navigator)->setBottomInset(inset);
    const QRect placed = dialog->geometry();
    EXPECT_EQ(placed.size(), dialog->sizeHint());
    if (inset < 400) {
      EXPECT_LE(placed.bottom(), 600 - inset) << "above the inset";
    } else {
      EXPECT_EQ(placed.top(), 24) << "as high as it goes";
    }
  }
  BottomInsetScope::install(&frame.navigator)->setBottomInset(0);

  frame.navigator.overlay().remove(entry);
  EXPECT_FALSE(frame.navigator.overlay().contains(entry));
}

TEST(Navigator, IsReachableThroughItsKey) {
  test_support::FakeClock clock;
  auto timers = std::make_shared<FakeTimerFactory>(clock);
  EXPECT_EQ(cashierNavigatorKey().label(), QStringLiteral("cashier-root-navigator"));
  {
    // The inner block ends the navigator's life before the last check: the constructor binds it to
    // the key and the destructor has to unbind it. The key keeps its state between calls, so a
    // stale pointer would reach whoever asks next.
    Navigator root(timers, &cashierNavigatorKey());
    EXPECT_EQ(cashierNavigatorKey().currentNavigator(), &root);
  }
  EXPECT_EQ(cashierNavigatorKey().currentNavigator(), nullptr);
}

// Counts its paints, and what it had painted when a callback ran.
class Canvas : public QWidget {
 public:
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override { ++paints; }
};

// The callback must not run inside the call that registers it, nor before the widget has painted
// again, nor at all once the widget is deleted.
TEST(PostFrameCallback, RunsAfterTheNextPaint) {
  QWidget window;
  auto* canvas = new Canvas;
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(canvas);
  window.resize(200, 200);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // Lets paints left over from showing the window happen now, so they are not taken for the one
  // the callback waits for.
  QCoreApplication::processEvents();
  const int before = canvas->paints;
  // No paint count is negative, so -1 stands for a callback that has not run.
  int paintsAtCallback = -1;
  addPostFrameCallback(canvas, [&] { paintsAtCallback = canvas->paints; });
  EXPECT_EQ(paintsAtCallback, -1);
  // The test never calls update(), so the paint the callback waits for has to come about without
  // the caller asking.
  ASSERT_TRUE(test_support::waitUntil([&] { return paintsAtCallback >= 0; }));
  EXPECT_GT(paintsAtCallback, before);

  bool ran = false;
  auto* gone = new Canvas;
  layout->addWidget(gone);
  addPostFrameCallback(gone, [&] { ran = true; });
  delete gone;
  // The condition is true at once, so this runs the event loop without waiting for a result; a
  // callback that survived the deletion would get its chance here.
  ASSERT_TRUE(test_support::waitUntil([&] {
    QCoreApplication::processEvents();
    return true;
  }));
  EXPECT_FALSE(ran);
}

// A screen that paints something of its own and counts its paints.
class Backdrop : public QWidget {
 public:
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    ++paints;
    QPainter p(this);
    // Building a QColor from a plain RGB number ignores the alpha byte, so the fill is opaque. The
    // text on it adds detail that a shifted or scaled picture would fail to match.
    p.fillRect(rect(), QColor(0x2E7D32));
    p.drawText(rect(), Qt::AlignCenter, QStringLiteral("home, painted below the dialog"));
  }
};

// A shown navigator whose root screen is a backdrop counting its paints.
struct BackdropHome {
  // The clock comes first because the navigator's timers are built from it and must not outlive
  // it. The page is a plain pointer, handed to the navigator by the push.
  test_support::FakeClock clock;
  Navigator navigator{std::make_shared<FakeTimerFactory>(clock)};
  Backdrop* page = new Backdrop;
  // Kept as a flag because the constructor cannot use ASSERT; each test checks it before going on.
  bool exposed = false;

  BackdropHome() {
    navigator.resize(800, 600);
    (void)navigator.push(pageRoute(page, QStringLiteral("home")));
    navigator.show();
    exposed = QTest::qWaitForWindowExposed(&navigator);
  }
};

TEST(Navigator, ADialogPicturingWhatIsBelowLooksTheSameAndRepaintsItselfAlone) {
  QImage live;
  // The order matters: the live pass comes first and stores the image that the pictured pass is
  // compared with.
  for (const bool pictured : {false, true}) {
    SCOPED_TRACE(pictured ? "pictured" : "painted live");
    BackdropHome home;
    ASSERT_TRUE(home.exposed);
    Navigator& navigator = home.navigator;
    Backdrop* page = home.page;
    auto* content = new QLabel(QStringLiteral("dialog"));
    content->setFixedSize(300, 200);
    (void)navigator.push(dialogRoute(content, {.pictureBelow = pictured}));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    const QImage shown = navigator.grab().toImage();
    if (pictured) {
      EXPECT_EQ(shown, live);
    } else {
      live = shown;
    }
    // Read after the grab, because grabbing renders the window and can itself paint the page.
    const int before = page->paints;
    // The loop is run after each change; without that, Qt would merge the three updates into one
    // paint.
    for (int i = 0; i < 3; ++i) {
      content->setText(QStringLiteral("dialog %1").arg(i));
      QCoreApplication::processEvents();
    }
    if (pictured) {
      EXPECT_EQ(page->paints, before) << "the screen below painted for a change in the dialog";
    } else {
      EXPECT_GT(page->paints, before) << "the live dim shows the screen through";
    }
  }
}

// A pictured dialog whose inside is opaque leaves that inside out of its
// picture; once the dialog shrinks, what it uncovers shows the screen below
// as a live dim would.
TEST(Navigator, ADialogLeavingItsOpaqueInsideOutOfThePictureLooksTheSameWhenItShrinks) {
  // Holds two images from the live pass, the dialog open and the dialog shrunk, in that order.
  std::vector<QImage> live;
  for (const bool pictured : {false, true}) {
    SCOPED_TRACE(pictured ? "pictured" : "painted live");
    BackdropHome home;
    ASSERT_TRUE(home.exposed);
    Navigator& navigator = home.navigator;
    auto* content = new QWidget;
    // Makes the content really opaque over its whole area, which is what the inset of 0 in the
    // pictured pass claims.
    content->setAutoFillBackground(true);
    QPalette palette = content->palette();
    palette.setColor(QPalette::Window, QColor(0xFAFAFA));
    content->setPalette(palette);
    content->setFixedSize(400, 300);
    const auto inset = [pictured] { return pictured ? 0 : -1; };
    (void)navigator.push(dialogRoute(content, {.pictureBelow = pictured, .opaqueInset = inset}));
    std::vector<QImage> shown;
    // The first size is the one already set, so it records the opened state. Going from 400 by 300
    // to 200 by 120 in the centre uncovers 100 at each side and 90 above and below, where the
    // screen must appear though the picture had left it out.
    for (const QSize size : {QSize(400, 300), QSize(200, 120)}) {
      content->setFixedSize(size);
      for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
      shown.push_back(navigator.grab().toImage());
    }
    if (pictured) {
      ASSERT_EQ(shown.size(), live.size());
      EXPECT_EQ(shown[0], live[0]) << "open";
      EXPECT_EQ(shown[1], live[1]) << "shrunk";
    } else {
      live = shown;
    }
  }
}

// The picture leaves out what lies under a screen's opaque grounds, and only
// that: a see-through ground, one under an effect, a hidden one, and the part
// of a ground outside its parent let what is below show as the live dim does.
TEST(Navigator, ADialogOverAScreenOfOpaqueGroundsLooksTheSamePictured) {
  // Builds a child that fills its rectangle with the given colour. Whether that ground truly hides
  // what is below depends on the colour's alpha and on how the caller places, hides or fades it.
  const auto filled = [](QWidget* parent, QRect at, QColor color) {
    auto* ground = new QWidget(parent);
    ground->setGeometry(at);
    ground->setAutoFillBackground(true);
    QPalette palette = ground->palette();
    palette.setColor(QPalette::Window, color);
    ground->setPalette(palette);
    return ground;
  };
  QImage live;
  for (const bool pictured : {false, true}) {
    SCOPED_TRACE(pictured ? "pictured" : "painted live");
    test_support::FakeClock clock;
    Navigator navigator{std::make_shared<FakeTimerFactory>(clock)};
    navigator.resize(800, 600);
    auto* page = new QWidget;
    filled(page, {40, 40, 320, 240}, QColor(0x1565C0));
    // Half transparent, and laid over a corner of the blue ground, so both the ground and the page
    // below must show through it.
    filled(page, {300, 200, 300, 250}, QColor(200, 40, 40, 128));
    auto* holder = new QWidget(page);
    holder->setGeometry(500, 20, 250, 150);
    // The ground asks for 300 by 300 at (100, 50) in a holder of 250 by 150, so 150 by 100 of it
    // is visible. Counting the rest as opaque would leave a hole in the picture.
    filled(holder, {100, 50, 300, 300}, QColor(0xF9A825));
    // Covers the whole page but is hidden. If it were counted as a ground, nothing of the screen
    // would be pictured.
    filled(page, {0, 0, 800, 600}, QColor(Qt::black))->hide();
    auto* faded = filled(page, {60, 380, 200, 160}, QColor(0x2E7D32));
    auto* effect = new QGraphicsOpacityEffect(faded);
    effect->setOpacity(0.5);
    // The widget still fills itself with an opaque colour, but the effect draws it at half
    // strength, so its fill alone proves nothing. The widget takes ownership of the effect.
    faded->setGraphicsEffect(effect);
    (void)navigator.push(pageRoute(page, QStringLiteral("home")));
    navigator.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&navigator));
    auto* content = new QLabel(QStringLiteral("dialog"));
    content->setFixedSize(200, 100);
    (void)navigator.push(dialogRoute(content, {.pictureBelow = pictured}));
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();

    const QImage shown = navigator.grab().toImage();
    if (pictured) {
      EXPECT_EQ(shown, live);
    } else {
      live = shown;
    }
  }
}

// A pictured dialog opened in a turn that follows a repaint already asked
// for (one dialog closing as the next opens) paints the screen below once,
// for its picture, not first under a live dim.
TEST(Navigator, ADialogPicturedAfterARepaintAskedForPaintsTheScreenBelowOnce) {
  BackdropHome home;
  ASSERT_TRUE(home.exposed);
  Navigator& navigator = home.navigator;
  Backdrop* page = home.page;
  // Settles the first paints, so that the count taken next starts from a quiet window.
  QCoreApplication::processEvents();
  const int before = page->paints;

  page->update();
  // Queued, so the push happens in the event loop after the repaint was asked for. Calling it
  // directly would put both in the same turn and miss the case.
  QMetaObject::invokeMethod(
      &navigator,
      [&navigator] {
        (void)navigator.push(dialogRoute(panel(300, 200, "dialog"), {.pictureBelow = true}));
      },
      Qt::QueuedConnection);
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(page->paints, before + 1);
}

// The picture waits for the window's paint: under a frame pacer holding it,
// a dialog closed before the frame ends pictured nothing, and one left open
// is pictured by the paint the pacer lets through. Either way the screen
// below is painted once.
TEST(Navigator, APicturedDialogIsPicturedByThePaintThatShowsIt) {
  for (const bool closedWithinTheFrame : {true, false}) {
    SCOPED_TRACE(closedWithinTheFrame ? "closed within the frame" : "left open");
    BackdropHome home;
    ASSERT_TRUE(home.exposed);
    Navigator& navigator = home.navigator;
    Backdrop* page = home.page;
    // A factory of its own for the pacer, so the active count below tells of the pacer's hold and
    // not of the navigator's timers.
    auto timers = std::make_shared<FakeTimerFactory>(home.clock);
    FramePacer::install(&navigator, timers);
    // Painted now, so that the next paint waits for the frame's end.
    const int first = page->paints;
    page->update();
    ASSERT_TRUE(test_support::waitUntil([&] { return page->paints > first; }));
    const int before = page->paints;

    (void)navigator.push(dialogRoute(panel(300, 200, "dialog"), {.pictureBelow = true}));
    // An active timer shows that the paint has been asked for and put off, so the dialog is open
    // but not yet on screen.
    ASSERT_TRUE(test_support::waitUntil([&] { return timers->activeCount() > 0; }))
        << "the pacer holds the paint";
    EXPECT_EQ(page->paints, before) << "pictured before any paint showed it";
    if (closedWithinTheFrame) navigator.pop();
    // Two intervals are more than the rest of the current frame, so the held paint is let go
    // wherever in the frame the dialog was pushed.
    timers->advance(2 * FramePacer::kFrameInterval);
    ASSERT_TRUE(test_support::waitUntil([&] { return page->paints > before; }));
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(page->paints, before + 1);
    const auto barriers = navigator.findChildren<QWidget*>(QStringLiteral("modal-barrier"));
    // A visible barrier marked as painting itself opaquely is the sign of a picture: Qt then need
    // not paint the screen below it. A live dim cannot carry that mark, since it is see-through.
    const bool pictured = std::any_of(barriers.begin(), barriers.end(), [](QWidget* barrier) {
      return barrier->isVisible() && barrier->testAttribute(Qt::WA_OpaquePaintEvent);
    });
    EXPECT_EQ(pictured, !closedWithinTheFrame);
  }
}

// Whatever covered part of a screen and goes, the screen is painted again
// once, not a second time when the widget is deleted.
TEST(Navigator, WhatGoesFromAboveAScreenRepaintsItOnce) {
  // Show puts the widget up and returns the action that makes it leave, so the paint count can be
  // taken between the two.
  struct Case {
    const char* name;
    std::function<std::function<void()>(Navigator&, FakeTimerFactory&)> show;
  };
  const std::vector<Case> cases = {
      {"a dialog",
       [](Navigator& navigator, FakeTimerFactory&) -> std::function<void()> {
         (void)navigator.push(dialogRoute(panel(300, 200, "dialog"), {}));
         // The navigator is captured by reference and outlives the returned action, which runs
         // within the same pass of the loop.
         return [&navigator] { navigator.pop(); };
       }},
      {"an overlay",
       [](Navigator& navigator, FakeTimerFactory&) -> std::function<void()> {
         QWidget* entry = panel(800, 120, "entry");
         navigator.overlay().insert(entry);
         return [&navigator, entry] { navigator.overlay().remove(entry); };
       }},
      {"a message bar",
       [](Navigator& navigator, FakeTimerFactory& timers) -> std::function<void()> {
         navigator.messageBars().show({.text = QStringLiteral("Printed"), .duration = 2s});
         // Nothing closes the bar by hand: moving the clock by its whole duration makes it leave
         // on its own.
         return [&timers] { timers.advance(2s); };
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::FakeClock clock;
    auto timers = std::make_shared<FakeTimerFactory>(clock);
    Navigator navigator(timers);
    navigator.resize(800, 600);
    auto* page = new Backdrop;
    (void)navigator.push(pageRoute(page, QStringLiteral("home")));
    navigator.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&navigator));
    const std::function<void()> leave = c.show(navigator, *timers);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // Taken with the covering widget already up and painted, so what is counted is the repaint its
    // leaving causes.
    const int before = page->paints;

    leave();
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::processEvents();
      // Deferred deletions are sent by hand because processEvents() does not carry them out.
      // Repeating the pair lets a repaint caused by the deletion itself show up in the count.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(page->paints, before + 1);
  }
}

}  // namespace
}  // namespace cashier
