/*
 * Draws a pill-shaped button for one shift and opens a dialog about that shift when it is clicked.
 * The constructor composes the texts once, from its own copy of the shift and the language of that
 * moment; a changed shift therefore needs a new widget. sizeHint measures these texts and
 * paintEvent draws them, so both must use the same fonts, paddings and gaps. The two free
 * functions shorten a shift number and write a time span as text.
 */
#include "cashier/features/shifts/presentation/shift_indicator.h"

#include <QPainter>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/shifts/shift_texts.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/shift_tones.h"

namespace cashier {

namespace texts = shiftTexts;

namespace {

constexpr int kShortLength = 8;

// Pads with a leading zero to two places: 5 becomes "05", 12 stays "12".
QString twoDigits(int value) {
  return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString shortShiftNumber(const std::string& shiftNumber) {
  // Characters, not bytes or UTF-16 units: a number may carry letters of any script.
  const QList<uint> characters = QString::fromStdString(shiftNumber).toUcs4();
  if (characters.size() <= kShortLength) return QString::fromStdString(shiftNumber);
  // Keeps the end of the number: "SHIFT-2024-0042" has 15 characters, so the first 7 are dropped
  // and "024-0042" remains.
  const QList<uint> tail = characters.mid(characters.size() - kShortLength);
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(tail.constData()), tail.size());
}

QString shiftDurationText(const AppLocalizations& l10n, const core::DateTime& start,
                          const core::DateTime& now) {
  // The cast drops a started minute, so 59 seconds count as 0, and 135 minutes are written as 2
  // and 15. A start ahead of the clock gives a negative count, which the next line lifts to 0.
  const auto elapsed = std::chrono::duration_cast<std::chrono::minutes>(now.difference(start));
  const int64_t minutes = std::max<int64_t>(0, elapsed.count());
  return l10n.text(texts::kDurationValue)
      .arg(QString::number(minutes / 60), QString::number(minutes % 60));
}

ShiftIndicator::ShiftIndicator(Consumer& consumer, core::Shift shift, bool compact, core::User user,
                               QWidget* parent)
    : QAbstractButton(parent),
      m_consumer(consumer),
      m_shift(std::move(shift)),
      m_compact(compact),
      m_user(std::move(user)) {
  setObjectName(QStringLiteral("shift-indicator"));
  setCursor(Qt::PointingHandCursor);
  // With a fixed policy the layout takes sizeHint as the size, so a text measured too narrow there
  // would be cut when painted.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  const AppLocalizations& l10n = *consumer.read(appLocalizationsProvider);
  // As the shift holds it, without a zone conversion.
  const core::CivilTime start = m_shift.startTime.civil();
  const QString at = twoDigits(start.hour) + QLatin1Char(':') + twoDigits(start.minute);
  if (m_compact) {
    m_number = shortShiftNumber(m_shift.shiftNumber);
    setText(m_number);
  } else {
    m_number = l10n.text(texts::kChipLabel) + QStringLiteral(": ") +
               QString::fromStdString(m_shift.shiftNumber);
    m_since = QStringLiteral("· ") + l10n.text(texts::kSince).arg(at);
    setText(m_number + QLatin1Char(' ') + m_since);
  }
  // Language and timers are read at the click, not captured here, so the dialog uses what the
  // providers hold at that moment.
  connect(this, &QAbstractButton::clicked, this, [this] {
    showInfo(this, *m_consumer.read(appLocalizationsProvider), m_shift, m_user,
             m_consumer.read(timerFactoryProvider));
  });
}

QFont ShiftIndicator::numberFont() const {
  QFont font = this->font();
  font.setPixelSize(qRound(scaledSize(this, m_compact ? 11 : 12)));
  font.setWeight(QFont::DemiBold);
  return font;
}

QFont ShiftIndicator::sinceFont() const {
  QFont font = this->font();
  font.setPixelSize(qRound(scaledSize(this, 11)));
  return font;
}

QSize ShiftIndicator::sizeHint() const {
  const auto s = [this](qreal v) { return qRound(scaledSize(this, v)); };
  const int padX = s(m_compact ? 8 : 12);
  const int padY = s(m_compact ? 4 : 6);
  const QFontMetrics number(numberFont());
  // Dot, gap and number in a row. At scale 1 a compact number 50 wide gives 8 + 6 + 50, and the
  // padding of 8 on both sides makes it 80.
  int width = s(8) + s(6) + number.horizontalAdvance(m_number);
  int height = number.height();
  if (!m_compact) {
    const QFontMetrics since(sinceFont());
    width += s(6) + since.horizontalAdvance(m_since);
    height = std::max(height, since.height());
  }
  return {width + 2 * padX, std::max(height, s(8)) + 2 * padY};
}

void ShiftIndicator::paintEvent(QPaintEvent*) {
  const auto s = [this](qreal v) { return qRound(scaledSize(this, v)); };
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect());
  // Half the height as radius turns the ends into half circles at any scale.
  const qreal radius = box.height() / 2;
  painter.setPen(Qt::NoPen);
  painter.setBrush(ui_kit::ShiftTones::chipGround());
  painter.drawRoundedRect(box, radius, radius);

  // x walks from left to right through the same paddings and gaps that sizeHint adds up; change
  // them in both places.
  int x = s(m_compact ? 8 : 12);
  const int dot = s(8);
  painter.setBrush(ui_kit::ShiftTones::active());
  painter.drawEllipse(QRectF(x, box.center().y() - dot / 2.0, dot, dot));
  x += dot + s(6);

  painter.setFont(numberFont());
  painter.setPen(ui_kit::ShiftTones::onAccent());
  const int numberWidth = QFontMetrics(numberFont()).horizontalAdvance(m_number);
  painter.drawText(QRect(x, 0, numberWidth, height()), Qt::AlignLeft | Qt::AlignVCenter, m_number);
  if (m_compact) return;
  x += numberWidth + s(6);
  painter.setFont(sinceFont());
  painter.setPen(ui_kit::AppColorsScope::of(this).textSecondary);
  // The opening time gets all the remaining width, the right padding included, so a small rounding
  // difference does not cut its last character.
  painter.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, m_since);
}

}  // namespace cashier

#include "moc_shift_indicator.cpp"
