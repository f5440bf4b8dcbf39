/*
 * Reports the content's height as its own so that layouts grow the area with it, up to the maximum
 * height, beyond which it scrolls. Size queries go through contentHeight, and both a replaced
 * content and a layout request from it invalidate the cached geometry.
 */
#include "cashier/core/ui/fitted_scroll_area.h"

#include <QEvent>

#include <algorithm>

namespace cashier {

FittedScrollArea::FittedScrollArea(QWidget* content, QWidget* parent) : QScrollArea(parent) {
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(false);
  replaceContent(content);
}

void FittedScrollArea::replaceContent(QWidget* content) {
  // takeWidget passes ownership back, so the old content is deleted here; on the constructor's
  // call it returns null, which delete accepts. The new `content` must not be null.
  delete takeWidget();
  setWidget(content);
  // Shown on the dialog's own surface; setWidget turns it on.
  content->setAutoFillBackground(false);
  updateGeometry();
}

int FittedScrollArea::contentHeight(int width) const {
  const QWidget* content = widget();
  if (content == nullptr) return 0;
  const int inner = std::max(width, 1);
  return content->hasHeightForWidth() ? content->heightForWidth(inner)
                                      : content->sizeHint().height();
}

QSize FittedScrollArea::sizeHint() const {
  const QWidget* content = widget();
  if (content == nullptr) return QScrollArea::sizeHint();
  return {content->sizeHint().width(), contentHeight(viewport()->width()) + 2 * frameWidth()};
}

QSize FittedScrollArea::minimumSizeHint() const {
  // Lets a layout squeeze the area below its content's height, where scrolling takes over.
  return {0, 0};
}

int FittedScrollArea::heightForWidth(int width) const {
  if (widget() == nullptr) return 0;
  const int frame = 2 * frameWidth();
  // With no frame, content 700 high under a maximum of 500 gives 500, and the other 200 scroll.
  return std::min(contentHeight(std::max(0, width - frame)) + frame, maximumHeight());
}

bool FittedScrollArea::eventFilter(QObject* watched, QEvent* event) {
  // The content grew or shrank: the panel asks for its new height, which the
  // layouts above keep cached until told.
  if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
  return QScrollArea::eventFilter(watched, event);
}

}  // namespace cashier

#include "moc_fitted_scroll_area.cpp"
