// Lists dragged with the mouse, and the wheel over lists that scroll sideways.
#include <gtest/gtest.h>

#include <QtTest/qtestspontaneevent.h>
#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <memory>
#include <vector>

#include "cashier/app/shell/desktop_scroll_behavior.h"

namespace cashier {
namespace {

// Counts the wheel events that reach a widget.
class WheelCounter : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Wheel) ++count;
    return false;
  }
};

// A page that scrolls down, holding a row of buttons that scrolls sideways.
class ScrollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DesktopScrollBehavior::install();
    window = std::make_unique<QWidget>();
    window->resize(400, 300);
    auto* column = new QVBoxLayout(window.get());
    column->setContentsMargins(0, 0, 0, 0);
    page = new QScrollArea(window.get());
    page->setWidgetResizable(true);
    page->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(page);
    auto* content = new QWidget;
    content->setMinimumHeight(1500);
    auto* inner = new QVBoxLayout(content);
    row = new QScrollArea(content);
    row->setFixedHeight(80);
    row->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* buttons = new QWidget;
    auto* line = new QHBoxLayout(buttons);
    for (int i = 0; i < 20; ++i) {
      auto* button = new QPushButton(QStringLiteral("Bill %1").arg(i + 1), buttons);
      button->setFixedSize(100, 40);
      line->addWidget(button);
      if (i == 0) first = button;
    }
    row->setWidget(buttons);
    inner->addWidget(row);
    inner->addStretch();
    page->setWidget(content);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_GT(row->horizontalScrollBar()->maximum(), 0);
  }

  // One mouse-wheel notch (or a tilt) over the middle of `target`, as the
  // window system sends it: passed on to the parents while ignored.
  static bool turn(QWidget* target, QPoint angle) {
    const QPointF local(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(local, target->mapToGlobal(local), QPoint(), angle, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(target, &event);
    return event.isAccepted();
  }

  // A left-button press, moves and release on `target`, at `points` in turn;
  // the screen positions stay put while the list moves beneath them.
  static void drag(QWidget* target, const std::vector<QPoint>& points) {
    const QPoint origin = target->mapToGlobal(QPoint());
    for (size_t i = 0; i < points.size(); ++i) {
      const bool last = i + 1 == points.size();
      const QEvent::Type type = i == 0 ? QEvent::MouseButtonPress
                                : last ? QEvent::MouseButtonRelease
                                       : QEvent::MouseMove;
      const QPointF at(points[i]);
      QMouseEvent event(type, at, QPointF(origin) + at, Qt::LeftButton,
                        last ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
      QSpontaneKeyEvent::setSpontaneous(&event);
      qApp->notify(target, &event);
    }
  }

  std::unique_ptr<QWidget> window;
  QScrollArea* page = nullptr;
  QScrollArea* row = nullptr;
  QPushButton* first = nullptr;
};

TEST_F(ScrollTest, TheWheelScrollsASidewaysListUntilItsEndThenThePage) {
  QScrollBar* across = row->horizontalScrollBar();
  QScrollBar* down = page->verticalScrollBar();
  WheelCounter reached;
  row->viewport()->installEventFilter(&reached);

  EXPECT_TRUE(turn(first, {0, -120}));
  EXPECT_GT(across->value(), 0);
  EXPECT_EQ(down->value(), 0);
  EXPECT_EQ(reached.count, 0) << "claimed before the list's own handling";

  turn(first, {0, 120});
  EXPECT_EQ(across->value(), 0);

  // Already at the end: the page below takes the turn.
  across->setValue(across->maximum());
  turn(first, {0, -120});
  EXPECT_EQ(across->value(), across->maximum());
  EXPECT_GT(down->value(), 0);
  EXPECT_EQ(reached.count, 1);

  // A turn with a sideways part is the toolkit's own.
  across->setValue(0);
  turn(first, {-120, -120});
  EXPECT_EQ(reached.count, 2);
}

TEST_F(ScrollTest, AWheelOverAnUprightListScrollsItAsUsual) {
  turn(page->viewport(), {0, -120});
  EXPECT_GT(page->verticalScrollBar()->value(), 0);
  EXPECT_EQ(row->horizontalScrollBar()->value(), 0);
}

TEST_F(ScrollTest, TheMouseDragsListsAndADragIsNoClick) {
  int clicks = 0;
  QObject::connect(first, &QPushButton::clicked, first, [&clicks] { ++clicks; });
  QTest::mouseClick(first, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);

  // Sideways across the buttons of the row.
  const QPoint from(first->width() - 5, first->height() / 2);
  drag(first, {from, from - QPoint(30, 0), from - QPoint(60, 0), from - QPoint(60, 0)});
  EXPECT_EQ(row->horizontalScrollBar()->value(), 60);
  EXPECT_EQ(clicks, 1);

  // Upwards over the page.
  QWidget* viewport = page->viewport();
  const QPoint at(200, 250);
  drag(viewport, {at, at - QPoint(0, 40), at - QPoint(0, 100), at - QPoint(0, 100)});
  EXPECT_EQ(page->verticalScrollBar()->value(), 100);
}

TEST_F(ScrollTest, ADragOnASliderInAListMovesTheSliderAlone) {
  auto* slider = new QSlider(Qt::Horizontal);
  slider->setRange(0, 100);
  slider->setFixedWidth(300);
  page->widget()->layout()->addWidget(slider);
  page->widget()->layout()->activate();
  QCoreApplication::processEvents();
  // On the handle, at the start of the groove.
  const QPoint from(4, slider->height() / 2);
  drag(slider, {from, from + QPoint(40, -30), from + QPoint(120, -60), from + QPoint(120, -60)});
  EXPECT_GT(slider->value(), 0);
  EXPECT_EQ(page->verticalScrollBar()->value(), 0);
}

TEST(DesktopScrollBehavior, IsInstalledOnce) {
  auto* behavior = DesktopScrollBehavior::install();
  EXPECT_EQ(DesktopScrollBehavior::install(), behavior);
  EXPECT_EQ(qApp->findChildren<DesktopScrollBehavior*>().size(), 1);
}

}  // namespace
}  // namespace cashier
