/*
 * Words the refusal of a PIN and paints the row of places that shows how much of it is entered.
 * PinDots holds a count and an error flag, not the digits. setState() keeps the previous state
 * beside the new one, and while the animation runs paintEvent() blends between them in the dots
 * style; the box style switches at once. The duration starts at 0, so nothing is animated until
 * setChangeDuration() sets one.
 */
#include "cashier/features/auth/presentation/pin_entry.h"

#include <utility>

#include <QPainter>
#include <QVariantAnimation>

#include "cashier/core/errors/failure.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/auth/pin_entry_texts.h"
#include "ui_kit/auth_tones.h"
#include "ui_kit/button_tones.h"

namespace cashier {

using ui_kit::AuthTones;

namespace {

// A lock-out without a Retry-After is shown as this wait.
constexpr int kDefaultLockSeconds = 30;

using namespace pinEntryTexts;
// `from` turned into `to` by `t`; a transparent end takes the other's colour.
QColor blend(QColor from, QColor to, qreal t) {
  // Borrowing the other end's colour makes a fade change the opacity alone: from transparent to
  // red, t = 0.5 gives red at half opacity instead of a darker mix.
  if (from.alpha() == 0) from = QColor(to.red(), to.green(), to.blue(), 0);
  if (to.alpha() == 0) to = QColor(from.red(), from.green(), from.blue(), 0);
  const auto mix = [t](int a, int b) { return qRound(a + (b - a) * t); };
  return {mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()),
          mix(from.alpha(), to.alpha())};
}

}  // namespace

// Only a RateLimitFailure gets the waiting text; any other failure is worded as a wrong PIN.
QString pinRefusal(const AppLocalizations& l10n, const Failure& failure) {
  const auto* locked = dynamic_cast<const RateLimitFailure*>(&failure);
  if (locked == nullptr) return l10n.text(kWrongPin);
  const auto seconds = locked->retryAfter() ? locked->retryAfter()->count() : kDefaultLockSeconds;
  return l10n.text(kLockedWait).arg(seconds);
}

PinDots::PinDots(Style style, qreal size, qreal gap, QColor emptyBorder, QWidget* parent)
    : QWidget(parent),
      m_style(style),
      m_size(size),
      m_gap(gap),
      m_emptyBorder(std::move(emptyBorder)),
      m_change(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("pin-dots"));
  m_change->setStartValue(0.0);
  m_change->setEndValue(1.0);
  m_change->setDuration(0);
  connect(m_change, &QVariantAnimation::valueChanged, this, [this] { update(); });
  // The extra 2 leave one pixel on each side, matching the offset of 1 in paintEvent(). Four
  // places of 20 with gaps of 10 would need 4 * 20 + 3 * 10 + 2 = 112.
  setFixedSize(qCeil(kPinLength * m_size + (kPinLength - 1) * m_gap) + 2, qCeil(m_size) + 2);
}

void PinDots::setChangeDuration(int ms) {
  m_change->setDuration(ms);
}

void PinDots::setState(int filled, bool error) {
  // Repeating the current state must not restart a blend that is under way.
  if (filled == m_filled && error == m_error) return;
  // The blend starts from the last state set, even if its own blend had not finished.
  m_fromFilled = m_filled;
  m_fromError = m_error;
  m_filled = filled;
  m_error = error;
  m_change->stop();
  if (m_change->duration() > 0 && isVisible()) m_change->start();
  update();
}

void PinDots::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const bool full = m_filled >= kPinLength;
  for (int i = 0; i < kPinLength; ++i) {
    const bool on = i < m_filled;
    const QRectF box(1 + i * (m_size + m_gap), 1, m_size, m_size);
    if (m_style == Style::dots) {
      const auto fill = [](bool dotOn, bool red) {
        return dotOn ? (red ? AuthTones::error() : AuthTones::accent())
                     : ui_kit::ButtonTones::flat();
      };
      const auto ring = [this](bool dotOn, bool red) {
        // An error reddens the ring of empty dots too, while their fill stays flat.
        return red ? AuthTones::error() : dotOn ? AuthTones::accent() : m_emptyBorder;
      };
      QColor brush = fill(on, m_error);
      QColor pen = ring(on, m_error);
      if (m_change->state() == QAbstractAnimation::Running) {
        const bool wasOn = i < m_fromFilled;
        const qreal t = m_change->currentValue().toReal();
        brush = blend(fill(wasOn, m_fromError), brush, t);
        pen = blend(ring(wasOn, m_fromError), pen, t);
      }
      p.setPen(QPen(pen, 2));
      p.setBrush(brush);
      p.drawEllipse(box.adjusted(1, 1, -1, -1));
      continue;
    }
    QColor border = m_emptyBorder;
    QColor fill = AuthTones::pinBoxGround();
    // The error wins over a full row, and both colour all the boxes, not just the filled ones.
    if (m_error) {
      border = AuthTones::error();
      fill = AuthTones::pinRefusedGround();
    } else if (full) {
      border = AuthTones::accent();
      fill = AuthTones::pinFullGround();
    }
    p.setPen(QPen(border, 2));
    p.setBrush(fill);
    p.drawRoundedRect(box.adjusted(1, 1, -1, -1), m_size * 0.22, m_size * 0.22);
    QFont f = font();
    f.setPixelSize(qRound(m_size * 0.45));
    p.setFont(f);
    p.setPen(m_error ? AuthTones::error() : full ? AuthTones::accent() : AuthTones::onDark());
    p.drawText(box, Qt::AlignCenter, on ? QStringLiteral("\u25CF") : QStringLiteral("\u25CB"));
  }
}

}  // namespace cashier

#include "moc_pin_entry.cpp"
