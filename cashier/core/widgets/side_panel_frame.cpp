/*
 * Draws a side panel as a sheet inside a frame that covers the whole route, and closes the route
 * on a tap beside the sheet. The sheet supplies its outline, and the frame uses that same outline
 * for the shadow, which it keeps in a pixmap between paints. Subclasses move the sheet through the
 * frame so that the shadow is repainted with it.
 */
#include "cashier/core/widgets/side_panel_frame.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include <QMouseEvent>
#include <QPainter>

#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/message_bar_margin.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/route.h"
#include "ui_kit/soft_shadow.h"

namespace cashier {

SidePanelSheet::SidePanelSheet(qreal cornerRadius, std::function<QColor(QWidget*)> surface)
    : m_cornerRadius(cornerRadius), m_surface(std::move(surface)) {}

void SidePanelSheet::setDockedLeft(bool left) {
  if (m_dockedLeft == left) return;
  m_dockedLeft = left;
  update();
}

QPainterPath SidePanelSheet::shape() const {
  const QRectF box(rect());
  // The radius is capped at half of each side so the two arcs cannot overlap: a radius of 20 on a
  // sheet 30 wide becomes 15.
  const qreal r = std::min({m_cornerRadius, box.width() / 2, box.height() / 2});
  QPainterPath path;
  if (m_dockedLeft) {
    path.moveTo(box.left(), box.top());
    path.lineTo(box.right() - r, box.top());
    path.arcTo(QRectF(box.right() - 2 * r, box.top(), 2 * r, 2 * r), 90, -90);
    path.lineTo(box.right(), box.bottom() - r);
    path.arcTo(QRectF(box.right() - 2 * r, box.bottom() - 2 * r, 2 * r, 2 * r), 0, -90);
    path.lineTo(box.left(), box.bottom());
  } else {
    path.moveTo(box.right(), box.top());
    path.lineTo(box.left() + r, box.top());
    path.arcTo(QRectF(box.left(), box.top(), 2 * r, 2 * r), 90, 90);
    path.lineTo(box.left(), box.bottom() - r);
    path.arcTo(QRectF(box.left(), box.bottom() - 2 * r, 2 * r, 2 * r), 180, 90);
    path.lineTo(box.right(), box.bottom());
  }
  path.closeSubpath();
  return path;
}

void SidePanelSheet::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(shape(), m_surface(this));
}

SidePanelFrame::SidePanelFrame(Look look, QWidget* parent)
    : QWidget(parent),
      m_look(std::move(look)),
      m_sheet(new SidePanelSheet(m_look.cornerRadius, m_look.surface)) {
  m_sheet->setParent(this);
}

void SidePanelFrame::placeSheet(const QRect& geometry) {
  if (geometry == m_sheet->geometry()) return;
  m_sheet->setGeometry(geometry);
  // The shadow lies in the frame, outside the sheet, so the frame must repaint too.
  update();
}

void SidePanelFrame::closePanel() {
  Route* route = Route::of(this);
  if (route == nullptr || route->navigator() == nullptr) return;
  // Pop would close whatever lies on top, so a covered panel is removed by its own route.
  if (route->isCurrent()) {
    route->navigator()->pop();
  } else {
    route->navigator()->removeRoute(route);
  }
}

void SidePanelFrame::notify(const QString& text, const QColor& color) {
  MessageBarHost* bars = MessageBarHost::of(this);
  if (bars == nullptr) return;
  MessageBar bar;
  bar.text = text;
  bar.duration = std::chrono::seconds(4);
  bar.background = color;
  bar.margin = snackBarMarginAboveVersionPill(this);
  bars->show(std::move(bar));
}

void SidePanelFrame::paintEvent(QPaintEvent*) {
  const qreal ratio = devicePixelRatioF();
  // The pixmap is held in device pixels: a frame of 800 by 600 at ratio 1.5 needs 1200 by 900. A
  // change of size, ratio, sheet place or docked side draws the shadow anew.
  if (m_shadow.size() != size() * ratio || m_shadowSheet != m_sheet->geometry() ||
      m_shadowLeft != m_sheet->dockedLeft()) {
    m_shadow = QPixmap(size() * ratio);
    m_shadow.setDevicePixelRatio(ratio);
    m_shadow.fill(Qt::transparent);
    QPainter shade(&m_shadow);
    shade.setRenderHint(QPainter::Antialiasing);
    // The outline is in the sheet's coordinates and has to be moved to its place in the frame.
    ui_kit::paintSoftShadow(shade, m_sheet->shape().translated(m_sheet->pos()), m_look.elevation,
                            m_look.elevation / 4, m_look.shadowAlpha);
    m_shadowSheet = m_sheet->geometry();
    m_shadowLeft = m_sheet->dockedLeft();
  }
  QPainter(this).drawPixmap(0, 0, m_shadow);
}

// A release that a child left unhandled comes here too.
void SidePanelFrame::mousePressEvent(QMouseEvent* event) {
  m_pressedOutside = !m_sheet->geometry().contains(event->position().toPoint());
  event->accept();
}

void SidePanelFrame::mouseReleaseEvent(QMouseEvent* event) {
  const bool outside = !m_sheet->geometry().contains(event->position().toPoint());
  // The flag is cleared with each release, so one press cannot count for a later one. A drag from
  // the sheet to the dim has outside true and begunOutside false, and closes only when
  // closeOnTapBegunOutside is off.
  const bool begunOutside = std::exchange(m_pressedOutside, false);
  if (outside && (begunOutside || !m_look.closeOnTapBegunOutside)) closePanel();
}

}  // namespace cashier
