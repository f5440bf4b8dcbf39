/*
 * Shows which day the reservation list is filtered to and lets the cashier change it. The filter
 * is the screen's m_selected: empty for every date, otherwise one exact instant, from which the
 * chip's label is found by comparison. A menu choice comes back through a callback to
 * _onDateFilterSelected, which sets a date at once or starts the calendar. Each path that changes
 * the filter ends in setSelected, which stores the value and rebuilds the screen.
 */
#include "cashier/features/reservation/presentation/reservation_date_filter.h"

#include <utility>

#include <QPainter>
#include <QPainterPath>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/core/widgets/date_picker.h"
#include "cashier/features/reservation/presentation/reservation_parts.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/reservation/reservation_texts.h"
#include "core/utils/local_day.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/icons.h"
#include "ui_kit/status_tones.h"

namespace cashier {

namespace {

namespace texts = reservationTexts;
using ui_kit::StatusTones;

constexpr int kFirstPickYear = 2024;

}  // namespace

DateFilterChip::DateFilterChip(QWidget* parent) : QAbstractButton(parent) {
  setObjectName(QStringLiteral("reservations-date-chip"));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
}

// The label and the arrow both change the width, so the layout is told as well as the painter.
void DateFilterChip::setChip(const QString& label, bool allDates, bool today) {
  setText(label);
  m_allDates = allDates;
  m_today = today;
  setProperty("highlighted", !today);
  updateGeometry();
  update();
}

// Must add up the same parts that paintEvent lays out. With scaledSize giving back its argument
// and a label 50 wide, today needs 12 + 16 + 6 + 50 + 6 + 16 + 12 = 118, another filter 96,
// without the arrow and its gap.
QSize DateFilterChip::sizeHint() const {
  const qreal width = pad() + icon() + gap() + QFontMetricsF(chipFont()).horizontalAdvance(text()) +
                      (m_today ? gap() + icon() : 0) + pad();
  return {qCeil(width), qRound(scaledSize(this, 34))};
}

void DateFilterChip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath shape;
  shape.addRoundedRect(box, box.height() / 2, box.height() / 2);
  const ui_kit::AppColorTokens colors = ui_kit::AppColors::of(this);
  QColor fill = colors.onHeader;
  fill.setAlphaF(0.16);
  p.fillPath(shape, m_today ? fill : StatusTones::actionGreen());
  const QColor ink = colors.onHeader;
  qreal x = pad();
  ui_kit::paintIcon(p, QRectF(x, 0, icon(), height()),
                    m_allDates ? ui_kit::Icon::dateRange : ui_kit::Icon::event, ink, icon());
  x += icon() + gap();
  p.setFont(chipFont());
  p.setPen(ink);
  const qreal textWidth = QFontMetricsF(chipFont()).horizontalAdvance(text());
  // One pixel more than measured, so that rounding does not cut the last letter.
  p.drawText(QRectF(x, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
  if (m_today) {
    ui_kit::paintIcon(p, QRectF(x + textWidth + gap(), 0, icon(), height()),
                      ui_kit::Icon::arrowDropDown, ink, icon() + 2);
  }
}

QFont DateFilterChip::chipFont() const {
  QFont font = this->font();
  font.setPixelSize(qRound(scaledSize(this, 13)));
  font.setWeight(QFont::DemiBold);
  return font;
}

DateFilterMenu::DateFilterMenu(const AppLocalizations& l10n,
                               std::function<void(DateFilterChoice)> onChoice, QWidget* parent)
    : QMenu(parent) {
  setObjectName(QStringLiteral("reservations-date-menu"));
  // The menu frees itself once closed, so openDateMenu keeps no pointer to it.
  setAttribute(Qt::WA_DeleteOnClose);
  const auto item = [&](const LocalizedText& label, const char* key, DateFilterChoice choice) {
    QAction* action = addAction(l10n.text(label));
    action->setObjectName(QStringLiteral("reservations-filter-") + QLatin1String(key));
    // With `parent` as the context, no choice is delivered once the parent is gone. The lambda
    // owns copies, since the constructor's arguments need not last until the tap.
    connect(action, &QAction::triggered, parent, [onChoice, choice] { onChoice(choice); });
  };
  item(texts::kFilterToday, "today", DateFilterChoice::today);
  item(texts::kFilterTomorrow, "tomorrow", DateFilterChoice::tomorrow);
  item(texts::kFilterAll, "all", DateFilterChoice::all);
  addSeparator();
  item(texts::kFilterPick, "pick", DateFilterChoice::pick);
}

QString ReservationScreen::_buildDateFilterChip() const {
  if (!m_selected) return l10n().text(texts::kFilterAll);
  const core::DateTime today = _today();
  if (*m_selected == today) return l10n().text(texts::kFilterToday);
  // The next calendar day, which is not 24 hours away on a day the clocks move.
  if (*m_selected == core::localDayBounds(today).second) {
    return l10n().text(texts::kFilterTomorrow);
  }
  return reservationDayText(*m_selected);
}

void ReservationScreen::setSelected(std::optional<core::DateTime> date) {
  m_selected = std::move(date);
  rebuild();
}

void ReservationScreen::openDateMenu() {
  auto* menu = new DateFilterMenu(
      l10n(), [this](DateFilterChoice choice) { _onDateFilterSelected(choice); }, this);
  menu->popup(m_chip->mapToGlobal(QPoint(0, m_chip->height())));
}

void ReservationScreen::_onDateFilterSelected(DateFilterChoice choice) {
  switch (choice) {
    case DateFilterChoice::today:
      setSelected(_today());
      return;
    case DateFilterChoice::tomorrow:
      // The end of today is the start of tomorrow, and the same value _buildDateFilterChip
      // compares with, so the label matches.
      setSelected(core::localDayBounds(_today()).second);
      return;
    case DateFilterChoice::all:
      setSelected(std::nullopt);
      return;
    case DateFilterChoice::pick:
      spawn(_pickDate());
      return;
  }
}

QCoro::Task<> ReservationScreen::_pickDate() {
  // Taken before the wait, because the screen can be gone by the time the calendar answers.
  const LifetimeGuard shown = screenGuard(this);
  const auto picker = m_consumer.read(datePickerProvider);
  // Without a filter the calendar starts on today. Its upper bound follows this start: from any
  // day in 2025 it is 1 January 2027.
  const QDate initial = localDateOf(m_selected.value_or(_today()));
  auto picking =
      picker->pickDate(this, initial, QDate(kFirstPickYear, 1, 1), QDate(initial.year() + 2, 1, 1));
  const std::optional<QDate> picked = co_await std::move(picking);
  // A calendar closed without a day leaves the filter as it was.
  if (!shown || !picked) co_return;
  setSelected(localMidnightOf(*picked));
}

}  // namespace cashier
