#include "cashier/core/ui/fitted_scroll_area.h"

#include <QEvent>

#include <algorithm>

namespace cashier {

FittedScrollArea::FittedScrollArea(QWidget* content, QWidget* parent) : QScrollArea(parent) {
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(false);
  setWidget(content);
  content->setAutoFillBackground(false);  // setWidget turns it on
}

QSize FittedScrollArea::sizeHint() const {
  const QWidget* content = widget();
  if (content == nullptr) return QScrollArea::sizeHint();
  const int width = std::max(viewport()->width(), 1);
  const int height =
      content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
  return {content->sizeHint().width(), height + 2 * frameWidth()};
}

QSize FittedScrollArea::minimumSizeHint() const {
  return {0, 0};
}

bool FittedScrollArea::eventFilter(QObject* watched, QEvent* event) {
  // The content grew or shrank: the panel asks for its new height, which the
  // layouts above keep cached until told.
  if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
  return QScrollArea::eventFilter(watched, event);
}

}  // namespace cashier

#include "moc_fitted_scroll_area.cpp"
