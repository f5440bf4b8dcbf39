#include "cashier/features/auth/presentation/pin_entry.h"

#include <utility>

#include <QPainter>

#include "cashier/core/errors/failure.h"
#include "cashier/l10n/app_localizations.h"

namespace cashier {

namespace {

const QColor kGreen = QColor::fromRgb(0x38A169);
const QColor kRed = QColor::fromRgb(0xEF4444);
// A lock-out without a Retry-After is shown as this wait.
constexpr int kDefaultLockSeconds = 30;

constexpr LocalizedText kWrongPin{"Wrong PIN", "Неверный PIN", "PIN noto'g'ri", "PIN нотўғри"};
// %1 is the wait in whole seconds.
constexpr LocalizedText kLockedWait{"Locked. Wait %1s.", "Заблокировано. Ждите %1с.",
                                    "Bloklangan. %1s kuting.", "Блокланган. %1с кутинг."};

}  // namespace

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
      m_emptyBorder(std::move(emptyBorder)) {
  setObjectName(QStringLiteral("pin-dots"));
  setFixedSize(qCeil(kPinLength * m_size + (kPinLength - 1) * m_gap) + 2, qCeil(m_size) + 2);
}

void PinDots::setState(int filled, bool error) {
  if (filled == m_filled && error == m_error) return;
  m_filled = filled;
  m_error = error;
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
      const QColor colour = m_error ? kRed : kGreen;
      p.setPen(QPen(m_error ? kRed : on ? kGreen : m_emptyBorder, 2));
      p.setBrush(on ? colour : QColor(Qt::transparent));
      p.drawEllipse(box.adjusted(1, 1, -1, -1));
      continue;
    }
    QColor border = m_emptyBorder;
    QColor fill = QColor(255, 255, 255, 20);
    if (m_error) {
      border = kRed;
      fill = QColor::fromRgb(0xFEE2E2);
    } else if (full) {
      border = kGreen;
      fill = QColor::fromRgb(0xDCFCE7);
    }
    p.setPen(QPen(border, 2));
    p.setBrush(fill);
    p.drawRoundedRect(box.adjusted(1, 1, -1, -1), m_size * 0.22, m_size * 0.22);
    QFont f = font();
    f.setPixelSize(qRound(m_size * 0.45));
    p.setFont(f);
    p.setPen(m_error ? kRed : full ? kGreen : Qt::white);
    p.drawText(box, Qt::AlignCenter, on ? QStringLiteral("\u25CF") : QStringLiteral("\u25CB"));
  }
}

}  // namespace cashier
