/*
 * Fits order dialogs to the window they open in. dialogFrame holds the one rule for width and
 * margins; framedDialogOptions takes the margins from it for the route, and FramedDialogPanel
 * takes the width for its size hint. On a resize the panel asks again and tells its subclass when
 * the form has changed.
 */
#include "cashier/core/widgets/dialog_frame.h"

#include <QPainter>
#include <QSize>

#include "ui_kit/app_color_tokens.h"
#include "ui_kit/modal_card.h"

namespace cashier {

DialogFrame dialogFrame(int windowWidth, int wideWidth) {
  // A window 500 wide gives a card of 475; one of exactly 600 is already wide.
  if (windowWidth > 0 && windowWidth < kNarrowDialogWindow) {
    return {.narrow = true, .width = qRound(windowWidth * 0.95), .margins = QMargins(8, 24, 8, 24)};
  }
  return {.narrow = false, .width = wideWidth, .margins = QMargins(40, 40, 40, 40)};
}

DialogOptions framedDialogOptions(DialogOptions options) {
  // Only the margins are used here, so the wide width can be 0.
  options.margins = [](const QSize& area) { return dialogFrame(area.width(), 0).margins; };
  return options;
}

FramedDialogPanel::FramedDialogPanel(int wideWidth, qreal radius, QWidget* parent)
    : DialogPanel(wideWidth, OwnLook{}, parent), m_wideWidth(wideWidth), m_radius(radius) {
  // Lifts the fixed width set by the base constructor, which would hold the card at its wide size
  // in a narrow window.
  setMinimumWidth(0);
  setMaximumWidth(QWIDGETSIZE_MAX);
}

DialogFrame FramedDialogPanel::frame() const {
  // Until it is placed in a window the panel stands alone, and counts as wide.
  const int windowWidth = parentWidget() != nullptr ? window()->width() : 0;
  return dialogFrame(windowWidth, wideWidthFor(windowWidth));
}

QSize FramedDialogPanel::sizeHint() const {
  const int width = frame().width;
  return {width, contentHeightFor(width)};
}

int FramedDialogPanel::wideWidthFor(int) const {
  return m_wideWidth;
}

void FramedDialogPanel::frameChanged(const DialogFrame&) {}

void FramedDialogPanel::setCornerRadius(qreal radius) {
  m_radius = radius;
  update();
}

void FramedDialogPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  ui_kit::paintModalCard(painter, QRectF(rect()),
                         ui_kit::modalCardDecoration(ui_kit::AppColors::of(this)), m_radius);
}

void FramedDialogPanel::resizeEvent(QResizeEvent* event) {
  DialogPanel::resizeEvent(event);
  const DialogFrame now = frame();
  // m_narrow starts empty and so differs from both forms, which makes the first resize report too.
  if (m_narrow == now.narrow) return;
  m_narrow = now.narrow;
  frameChanged(now);
}

}  // namespace cashier

#include "moc_dialog_frame.cpp"
