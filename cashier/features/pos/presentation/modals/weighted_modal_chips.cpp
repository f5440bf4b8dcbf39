/*
 * Draws the weighing dialog's mode buttons and quick chips by hand, and wires its keypad to the
 * modal. A chip keeps two flags, hovered and chosen, each with an animation of its own: changing a
 * flag starts a fade, every animation step asks for a repaint, and paintEvent() turns flag and
 * animation into a level from 0 to 1 that blends the colours. The flags are the lasting truth; the
 * animations matter only while they run. The keypad holds no text: it passes each key on to the
 * modal.
 */
#include "cashier/features/pos/presentation/modals/weighted_modal_chips.h"

#include <algorithm>

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include "ui_kit/app_color_tokens.h"
#include "ui_kit/pos_modal_tones.h"
#include "ui_kit/soft_shadow.h"
#include "ui_kit/status_tones.h"

namespace cashier {

namespace {

constexpr qreal kChipRadius = 10;
constexpr int kAnimationMs = 200;

// Blends each channel in a straight line, alpha included, so a translucent end colour also fades
// in its opacity. A t outside 0..1 gives the nearer end colour.
QColor mixed(const QColor& from, const QColor& to, qreal t) {
  const qreal k = std::clamp<qreal>(t, 0, 1);
  return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * k),
                          static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * k),
                          static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * k),
                          static_cast<float>(from.alphaF() + (to.alphaF() - from.alphaF()) * k));
}

}  // namespace

WeightedModal::_ChoiceChip::_ChoiceChip(Look look, const QString& label, qreal fontSize,
                                        bool hovers, std::function<void()> onTap)
    : m_look(look),
      m_fontSize(fontSize),
      m_hoverFade(new QVariantAnimation(this)),
      m_choiceFade(new QVariantAnimation(this)) {
  setText(label);
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  // Without this attribute Qt sends no hover events, so event() never sets m_hovered and the
  // border reacts to the choice alone.
  setAttribute(Qt::WA_Hover, hovers);
  // Mode buttons share their row; chips keep their width and scroll.
  if (look == Look::mode) setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  for (QVariantAnimation* fade : {m_hoverFade, m_choiceFade}) {
    fade->setDuration(kAnimationMs);
    connect(fade, &QVariantAnimation::valueChanged, this, [this] { update(); });
  }
  connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
}

void WeightedModal::_ChoiceChip::setChosen(bool chosen) {
  // An idle fade starts from the opposite level, so repeating the same choice without this return
  // would make the chip flash.
  if (m_chosen == chosen) return;
  m_chosen = chosen;
  fade(*m_choiceFade, chosen);
}

QSize WeightedModal::_ChoiceChip::sizeHint() const {
  QFont f = font();
  f.setPixelSize(qRound(m_fontSize));
  const int width = QFontMetrics(f).horizontalAdvance(text()) + qRound(m_fontSize * 2);
  // The height follows the font but never drops below the touch minimum: size 14 would give 42 and
  // becomes 44, size 16 gives 48.
  return {width, qRound(std::max(kWeightedMinTouch, m_fontSize * 3))};
}

QSize WeightedModal::_ChoiceChip::minimumSizeHint() const {
  return {qRound(m_fontSize * 3), sizeHint().height()};
}

bool WeightedModal::_ChoiceChip::event(QEvent* e) {
  if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave) {
    m_hovered = e->type() == QEvent::HoverEnter;
    fade(*m_hoverFade, m_hovered);
  }
  return QAbstractButton::event(e);
}

void WeightedModal::_ChoiceChip::paintEvent(QPaintEvent*) {
  const ui_kit::AppColorTokens tokens = ui_kit::AppColorsScope::of(this);
  const QColor green = ui_kit::StatusTones::actionGreen();
  const qreal hover = level(*m_hoverFade, m_hovered);
  const qreal chosen = level(*m_choiceFade, m_chosen);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Room under the box for the shadow of a raised mode.
  const qreal lift = m_look == Look::mode ? 3 : 0;
  // The half pixel puts the centre of the 1 px border in the middle of a pixel, which keeps
  // straight edges sharp.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5 - lift);
  QPainterPath shape;
  shape.addRoundedRect(box, kChipRadius, kChipRadius);
  QColor ground = tokens.surface;
  QColor content = tokens.textPrimary;
  if (m_look == Look::mode) {
    if (chosen > 0) ui_kit::paintSoftShadow(p, shape, 4, 2, qRound(60 * chosen));
    ground = mixed(tokens.surface, green, chosen);
    content = mixed(tokens.textPrimary, ui_kit::PosModalTones::onAccent(), chosen);
  } else {
    QColor tint = green;
    // mixed() blends the alpha too, so a fully chosen quick chip ends as green at 12 % opacity and
    // lets its background through.
    tint.setAlphaF(0.12F);
    ground = mixed(tokens.surface, tint, chosen);
    content = mixed(tokens.textPrimary, green, chosen);
  }
  const QColor border = mixed(tokens.border, green, std::max(hover, chosen));
  p.setPen(QPen(border, 1));
  p.setBrush(ground);
  p.drawPath(shape);
  if (isDown()) {
    QColor shade = content;
    shade.setAlphaF(0.12F);
    p.fillPath(shape, shade);
  }
  QFont f = font();
  f.setPixelSize(qRound(m_fontSize));
  f.setWeight(QFont::DemiBold);
  p.setFont(f);
  p.setPen(content);
  // A long mode name takes a second line in a narrow card.
  p.drawText(box.adjusted(4, 0, -4, 0), Qt::AlignCenter | Qt::TextWordWrap, text());
}

void WeightedModal::_ChoiceChip::fade(QVariantAnimation& animation, bool on) {
  // The current value must be read before stop(), as it counts only while the animation runs. A
  // fade-in turned back at 0.4 goes from 0.4 to 0 without a jump, though still over the full 200
  // ms.
  const qreal from = animation.state() == QAbstractAnimation::Running
                         ? animation.currentValue().toDouble()
                         : (on ? 0.0 : 1.0);
  animation.stop();
  animation.setStartValue(from);
  animation.setEndValue(on ? 1.0 : 0.0);
  animation.start();
}

qreal WeightedModal::_ChoiceChip::level(const QVariantAnimation& animation, bool on) {
  // An idle animation may never have run and hold no value, so the flag alone decides the level.
  if (animation.state() != QAbstractAnimation::Running) return on ? 1.0 : 0.0;
  return animation.currentValue().toDouble();
}

// Both handlers keep a reference to the modal, so the pad must not outlive it.
WeightedModal::_NumericPad::_NumericPad(WeightedModal& modal, qreal keyHeight)
    : ui_kit::Numpad({.onDigit = [&modal](const QString& key) { modal._onKey(key); },
                      .onBackspace = [&modal] { modal._onBackspace(); },
                      .allowDecimal = true,
                      .redBackspace = true,
                      .keyHeight = keyHeight}) {
  setObjectName(QStringLiteral("weighted-keypad"));
}

QSize WeightedModal::_NumericPad::sizeHint() const {
  return ui_kit::Numpad::sizeHint() + QSize(0, 4);
}

}  // namespace cashier
