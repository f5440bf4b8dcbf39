/*
 * Assembles a bottom sheet from a rounded surface, a drag handle and the caller's content, then
 * passes it to the modal route code. The surface uses one outline both to paint itself and to clip
 * its children, so the two have to stay in step. The function is no coroutine: it calls the
 * builder once, before it returns the task of the modal route.
 */
#include "cashier/core/widgets/pos_bottom_sheet.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QWidget>

#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/scaled_size.h"
#include "ui_kit/app_color_tokens.h"

namespace cashier {

namespace {

constexpr qreal kTopRadius = 20;

// Angles in arcTo run counter-clockwise from three o'clock, so 180 with a sweep of -90 goes from
// the left side up to the top, and 90 with -90 from the top to the right side. The bottom corners
// stay square.
QPainterPath topRounded(const QRectF& box, qreal radius) {
  QPainterPath path;
  path.moveTo(box.bottomLeft());
  path.lineTo(box.left(), box.top() + radius);
  path.arcTo(QRectF(box.left(), box.top(), 2 * radius, 2 * radius), 180, -90);
  path.lineTo(box.right() - radius, box.top());
  path.arcTo(QRectF(box.right() - 2 * radius, box.top(), 2 * radius, 2 * radius), 90, -90);
  path.lineTo(box.bottomRight());
  path.closeSubpath();
  return path;
}

// The surface behind the sheet's column; its content is clipped to the
// rounded top.
class SheetChrome : public QWidget {
 public:
  SheetChrome() { setObjectName(QStringLiteral("pos-bottom-sheet-chrome")); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(topRounded(QRectF(rect()), kTopRadius), ui_kit::AppColors::of(this).surface);
  }

  void resizeEvent(QResizeEvent*) override {
    // Children paint over their parent, so square content would cover the rounded corners without
    // a mask. The mask depends on the size and is rebuilt at each resize.
    setMask(QRegion(topRounded(QRectF(rect()), kTopRadius).toFillPolygon().toPolygon()));
  }
};

class SheetHandle : public QWidget {
 public:
  SheetHandle() {
    setObjectName(QStringLiteral("pos-bottom-sheet-handle"));
    setFixedSize(qRound(scaledSize(this, 44)), qRound(scaledSize(this, 4)));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ui_kit::AppColors::of(this).borderStrong);
    p.drawRoundedRect(QRectF(rect()), 2, 2);
  }
};

}  // namespace

QCoro::Task<RouteResult> showPosBottomSheet(QWidget* context,
                                            const std::function<QWidget*()>& builder,
                                            bool enableDrag, bool isDismissible) {
  auto* chrome = new SheetChrome;
  auto* column = new QVBoxLayout(chrome);
  // A desktop window has no system bars, so the safe area adds nothing here.
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const int space = qRound(scaledSize(context, 10));
  column->addSpacing(space);
  column->addWidget(new SheetHandle, 0, Qt::AlignHCenter);
  column->addSpacing(space);
  // The stretch gives the content all the height left under the handle and its two gaps.
  column->addWidget(builder(), 1);
  return showModalBottomSheet(context, chrome,
                              {.enableDrag = enableDrag, .isDismissible = isDismissible});
}

}  // namespace cashier
