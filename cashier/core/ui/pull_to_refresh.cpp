/*
 * Watches mouse events through a filter on the whole application and turns a downward left-button
 * drag, begun inside the list while it stands at its top, into one reload call. A press starts the
 * tracking, moves feed follow, which places and colours the mark, and the release compares the
 * last pulled distance with the threshold. The filter returns false on every path, so the list
 * still gets its events.
 */
#include "cashier/core/ui/pull_to_refresh.h"

#include <algorithm>
#include <utility>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "cashier/core/ui/scaled_size.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/icons.h"

namespace cashier {

namespace {

// The round mark that comes down with the pull.
class PullMark final : public QWidget {
 public:
  explicit PullMark(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pull-to-refresh"));
    // The mark lies over the list, so the pointer has to pass through it to what is below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
  }
  void setArmed(bool armed) {
    // Called on each move of a pull, so it repaints only when the colour changes.
    if (armed == m_armed) return;
    m_armed = armed;
    update();
  }
  [[nodiscard]] bool armed() const { return m_armed; }

 protected:
  void paintEvent(QPaintEvent*) override {
    const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn a pixel inside the widget, so that the outline is not cut off at its edge.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(colors.surface);
    painter.drawEllipse(box);
    ui_kit::paintIcon(painter, box, ui_kit::Icon::refresh,
                      m_armed ? colors.accent : colors.textSecondary, box.height() * 0.6);
  }

 private:
  bool m_armed = false;
};

}  // namespace

PullToRefresh::PullToRefresh(QAbstractScrollArea* area, std::function<void()> onRefresh)
    : QObject(area), m_area(area), m_onRefresh(std::move(onRefresh)) {
  m_mark = new PullMark(area);
  // The application's filter, since the lists' own drag takes the moves
  // before a filter on the list would see them; filters installed later run
  // first, and this one only looks.
  qApp->installEventFilter(this);
}

PullToRefresh* PullToRefresh::attach(QAbstractScrollArea* area, std::function<void()> onRefresh) {
  return new PullToRefresh(area, std::move(onRefresh));
}

bool PullToRefresh::atTop() const {
  const QScrollBar* bar = m_area->verticalScrollBar();
  // A list too short to scroll rests at its minimum and so counts as being at the top.
  return bar->value() <= bar->minimum();
}

int PullToRefresh::threshold() const {
  return qRound(scaledSize(m_area, kThreshold));
}

bool PullToRefresh::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // Only these types may pass, as the event is cast to a mouse event below without a further
  // check.
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
      type != QEvent::MouseButtonRelease) {
    return false;
  }
  if (!m_area || !m_area->isVisible()) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  const auto* mouse = static_cast<QMouseEvent*>(event);
  // Global, because the events may reach different widgets, whose local positions can't be
  // compared.
  const int y = qRound(mouse->globalPosition().y());
  switch (type) {
    case QEvent::MouseButtonPress:
      // A press passed on to the parents comes here again: keep the first.
      if (m_tracking) return false;
      if (mouse->button() != Qt::LeftButton || widget == nullptr) return false;
      // A widget is not its own ancestor, so the viewport itself is tested separately.
      if (!m_area->viewport()->isAncestorOf(widget) && widget != m_area->viewport()) return false;
      if (!atTop()) return false;
      m_tracking = true;
      m_startY = y;
      m_pulled = 0;
      return false;
    case QEvent::MouseMove:
      if (!m_tracking) return false;
      // The release may never arrive here; a move without the left button then ends the pull
      // without a reload.
      if (!(mouse->buttons() & Qt::LeftButton)) {
        reset();
        return false;
      }
      // Pulled only while the list stands at its top; a drag up scrolls it.
      follow(atTop() ? std::max(0, y - m_startY) : 0);
      return false;
    case QEvent::MouseButtonRelease: {
      if (!m_tracking || mouse->button() != Qt::LeftButton) return false;
      // Read before reset clears the distance. At scale 1.0 a pull of 64 reloads, one of 63 does
      // not.
      const bool reload = m_pulled >= threshold() && atTop();
      reset();
      if (reload && m_onRefresh) m_onRefresh();
      return false;
    }
    default:
      return false;
  }
}

void PullToRefresh::follow(int pulled) {
  m_pulled = pulled;
  auto* mark = static_cast<PullMark*>(m_mark);
  // Back at the starting point the mark hides but tracking goes on, so pulling down again brings
  // it back.
  if (pulled <= 0) {
    mark->hide();
    return;
  }
  const int size = qRound(scaledSize(m_area, 36));
  const int limit = threshold() + size;
  // At scale 1.0 the mark is 36 high and the limit 100. A pull of 20 puts its top 16 above the
  // viewport's; a pull of 150 counts as 100 and leaves it 64 below.
  const int travel = std::min(pulled, limit);
  const QRect viewport = m_area->viewport()->geometry();
  mark->setGeometry(viewport.center().x() - size / 2, viewport.top() + travel - size, size, size);
  mark->setArmed(pulled >= threshold());
  mark->show();
  mark->raise();
}

void PullToRefresh::reset() {
  m_tracking = false;
  m_pulled = 0;
  static_cast<PullMark*>(m_mark)->setArmed(false);
  m_mark->hide();
}

}  // namespace cashier

#include "moc_pull_to_refresh.cpp"
