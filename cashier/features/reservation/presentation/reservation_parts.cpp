/*
 * Supplies a tinted text box, the opening and closing of a reservation panel, and conversions
 * between instants and local calendar days. showReservationPanel chooses a sheet or a dialog by
 * the window's width, waits for its route and unpacks the reservation from the result.
 * closeReservationPanel is the other end and packs it. Both have to use core::Reservation as the
 * variant's type, or the caller would see a panel closed with nothing.
 */
#include "cashier/features/reservation/presentation/reservation_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/core/widgets/pos_bottom_sheet.h"
#include "cashier/features/reservation/presentation/reservation_status.h"
#include "core/extensions/date_time_ext.h"
#include "core/utils/local_day.h"

namespace cashier {

namespace {

constexpr int kSheetWidth = 600;

}  // namespace

// The body reads m_tone, because `tone` has already been moved from. The label gets its owner when
// the row's layout takes it.
ToneBox::ToneBox(ui_kit::StatusTone tone, std::optional<ui_kit::Icon> icon, int pixelSize,
                 QWidget* parent)
    : QFrame(parent), m_tone(std::move(tone)), m_label(new QLabel) {
  const auto s = [this](double n) { return qRound(scaledSize(this, n)); };
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(s(12), s(10), s(12), s(10));
  row->setSpacing(s(8));
  if (icon) {
    row->addWidget(new ui_kit::IconView(*icon, s(18), m_tone.text), 0, Qt::AlignTop);
  }
  m_label->setWordWrap(true);
  QFont font = m_label->font();
  font.setPixelSize(pixelSize);
  m_label->setFont(font);
  QPalette palette = m_label->palette();
  palette.setColor(QPalette::WindowText, m_tone.text);
  m_label->setPalette(palette);
  row->addWidget(m_label, 1);
}

void ToneBox::setText(const QString& text) {
  m_label->setText(text);
}

// The second label is made on first use, so a box without trailing text has none. It copies the
// main label's font and colour, then turns bold; later calls only replace the text.
void ToneBox::setTrailingText(const QString& text) {
  if (m_trailing == nullptr) {
    m_trailing = new QLabel;
    QFont font = m_label->font();
    font.setWeight(QFont::Bold);
    m_trailing->setFont(font);
    m_trailing->setPalette(m_label->palette());
    layout()->addWidget(m_trailing);
  }
  m_trailing->setText(text);
}

QString ToneBox::text() const {
  return m_label->text();
}

void ToneBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal radius = scaledSize(this, 10);
  QPainterPath shape;
  // Half a pixel in, so the outline of width 1 lies within the widget and is not cut at its edge.
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  painter.fillPath(shape, m_tone.background);
  // A tone whose border equals its background gets no outline.
  if (m_tone.border != m_tone.background) {
    painter.setPen(QPen(m_tone.border, 1));
    painter.drawPath(shape);
  }
}

// A window 599 wide gives a sheet, one 600 wide a dialog, and so does a missing context.
bool reservationPanelIsSheet(const QWidget* context) {
  const QWidget* window = context != nullptr ? context->window() : nullptr;
  return window != nullptr && window->width() < kSheetWidth;
}

QCoro::Task<std::optional<core::Reservation>> showReservationPanel(
    QWidget* context, std::function<QWidget*(bool asSheet)> make, bool closesFromOutside,
    QString name) {
  RouteResult result;
  if (reservationPanelIsSheet(context)) {
    // The flag is passed twice because a sheet can be left both by a tap outside and by a drag.
    auto shown = showPosBottomSheet(
        context, [make] { return make(true); }, closesFromOutside, closesFromOutside);
    result = co_await std::move(shown);
  } else {
    DialogOptions options{.barrierDismissible = closesFromOutside, .name = std::move(name)};
    auto shown = showDialog(context, make(false), std::move(options));
    result = co_await std::move(shown);
  }
  // A panel closed without a reservation ends here, whether the result is empty or holds something
  // else.
  if (!result || !result->canConvert<core::Reservation>()) co_return std::nullopt;
  co_return result->value<core::Reservation>();
}

void closeReservationPanel(QWidget* panel, std::optional<core::Reservation> reservation) {
  Route* route = Route::of(panel);
  if (route == nullptr || route->navigator() == nullptr) return;
  RouteResult value;
  if (reservation) value = QVariant::fromValue(*reservation);
  // pop() takes the topmost route. With another one above this panel, its own route is removed
  // instead, and the reservation is not passed on.
  if (route->isCurrent()) {
    route->navigator()->pop(std::move(value));
  } else {
    route->navigator()->removeRoute(route);
  }
}

// Local time comes first: 23:30 UTC already belongs to the next day two hours east.
QString reservationDayText(const core::DateTime& day) {
  return QString::fromStdString(core::DateTimeExt::formatted(day.toLocal()));
}

core::DateTime localMidnightOf(const core::DateTime& at) {
  return core::localDayBounds(at.toLocal()).first;
}

core::DateTime localMidnightOf(QDate day) {
  return core::DateTime::local(day.year(), day.month(), day.day());
}

QDate localDateOf(const core::DateTime& at) {
  const core::CivilTime civil = at.toLocal().civil();
  return {static_cast<int>(civil.year), civil.month, civil.day};
}

// Changes the text colour alone and keeps the rest of the label's palette.
void setLabelInk(QLabel* label, const QColor& color) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
}

}  // namespace cashier

#include "moc_reservation_parts.cpp"
