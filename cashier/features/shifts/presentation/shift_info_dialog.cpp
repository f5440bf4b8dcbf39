// The shift's information dialog that the chip and the terminal's menu open.
#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/time/timer_factory.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/core/widgets/info_dialog.h"
#include "cashier/features/shifts/domain/shift_totals_access.h"
#include "cashier/features/shifts/presentation/shift_indicator.h"
#include "cashier/l10n/common/common_texts.h"
#include "cashier/l10n/shifts/shift_texts.h"
#include "core/utils/clock.h"
#include "core/utils/money.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/icons.h"
#include "ui_kit/modal_card.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/shift_tones.h"

namespace cashier {

namespace texts = shiftTexts;

namespace {

// Below this width the dialog takes nearly the whole window.
constexpr int kNarrowWindow = 600;

QString twoDigits(int value) {
  return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Returns the label it was given, so naming fits inside an addWidget call. The names "label" and
// "value" recur in each row and card, so a search for them has to start from the row or card with
// the wanted key.
QLabel* named(QLabel* label, const char* key) {
  label->setObjectName(QString::fromUtf8(key));
  return label;
}

// The green head: the check in a translucent box, the title over the
// number, and the cross that closes the dialog.
class InfoHeader final : public QWidget {
 public:
  // The context serves for scaling during construction and is not kept. The header itself has no
  // parent yet at this point; it gets one when it joins the card's layout.
  InfoHeader(const QString& title, const QString& number, const QWidget* context) {
    const auto s = [context](qreal v) { return qRound(scaledSize(context, v)); };
    m_radius = s(20);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(s(20), s(18), s(12), s(18));
    row->setSpacing(s(14));
    // An empty widget that reserves the place of the box and centres the icon in it. It paints
    // nothing itself: the header's paintEvent draws the translucent square beneath it.
    auto* badge = new QWidget;
    badge->setObjectName(QStringLiteral("shift-info-badge"));
    badge->setFixedSize(s(48), s(48));
    auto* badgeLayout = new QHBoxLayout(badge);
    badgeLayout->setContentsMargins(0, 0, 0, 0);
    badgeLayout->addWidget(
        new ui_kit::IconView(ui_kit::Icon::checkCircle, s(28), ui_kit::ShiftTones::onAccent()), 0,
        Qt::AlignCenter);
    m_badge = badge;
    row->addWidget(badge);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(s(2));
    lines->addWidget(
        named(ui_kit::styledLabel(title, s(20), QFont::Bold, ui_kit::ShiftTones::onAccent()),
              "shift-info-title"));
    lines->addWidget(
        named(ui_kit::styledLabel(number, s(14), QFont::Medium, ui_kit::ShiftTones::onAccent()),
              "shift-info-number"));
    row->addLayout(lines, 1);
    auto* close = new ui_kit::PosButton({.onPressed =
                                             [this] {
                                               // The navigator is looked up at the click, when the
                                               // header sits inside the open dialog; during
                                               // construction there is no parent to search from.
                                               // Without a navigator the click does nothing.
                                               if (auto* navigator = Navigator::of(this)) {
                                                 navigator->pop();
                                               }
                                             },
                                         .icon = ui_kit::Icon::close,
                                         .color = ui_kit::ShiftTones::chipGround(),
                                         .height = scaledSize(context, 40)});
    close->setObjectName(QStringLiteral("shift-info-close"));
    close->setFixedWidth(s(40));
    row->addWidget(close, 0, Qt::AlignTop);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    QLinearGradient green(box.topLeft(), box.bottomRight());
    green.setColorAt(0, ui_kit::ShiftTones::activeDeep());
    green.setColorAt(1, ui_kit::ShiftTones::active());
    // Rounded above, where the card's corners are, square below.
    QPainterPath shape;
    // The shape reaches one radius below the header, and the clip cuts that part off together with
    // the lower round corners. With a height of 84 and a radius of 20 the shape is 104 high and
    // its lower curves begin at 84, just outside the clip.
    shape.addRoundedRect(box.adjusted(0, 0, 0, m_radius), m_radius, m_radius);
    painter.setClipRect(box);
    painter.fillPath(shape, green);
    QColor translucent = ui_kit::ShiftTones::onAccent();
    // 51 of 255 is an opacity of 20 percent, so the gradient shows through the box.
    translucent.setAlpha(51);
    // The position is read at each paint because the layout sets it after construction. The corner
    // radius is a quarter of the height: 12 for a box of 48.
    const QRectF badge(m_badge->geometry());
    painter.setPen(Qt::NoPen);
    painter.setBrush(translucent);
    painter.drawRoundedRect(badge, badge.height() / 4, badge.height() / 4);
  }

 private:
  QWidget* m_badge = nullptr;
  qreal m_radius = 20;
};

// One information row: its icon, its label and at the end its value.
QWidget* infoRow(const char* key, ui_kit::Icon icon, const QString& label, const QString& value,
                 QWidget* context) {
  // Scale and colours come from the context, since the new row has no parent to take them from.
  // The row is returned without an owner, so the caller has to put it into a layout.
  const auto s = [context](qreal v) { return qRound(scaledSize(context, v)); };
  const ui_kit::AppColorTokens colors = ui_kit::AppColors::of(context);
  auto* row = new QWidget;
  row->setObjectName(QString::fromUtf8(key));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, s(4), 0, s(4));
  line->setSpacing(s(12));
  line->addWidget(new ui_kit::IconView(icon, s(22), colors.textSecondary));
  // The stretch on the label pushes the value to the right end of the row.
  line->addWidget(
      named(ui_kit::styledLabel(label, s(15), QFont::Medium, colors.textSecondary), "label"), 1);
  line->addWidget(
      named(ui_kit::styledLabel(value, s(16), QFont::DemiBold, colors.textPrimary), "value"));
  return row;
}

// A figure on a tinted card: the label over the figure.
class FigureCard final : public QWidget {
 public:
  // The figure size is given unscaled and scaled here with the other sizes; a caller that scales
  // it first would enlarge it twice. The key becomes the object name of the card, and the tone
  // supplies both the ground and the ink of the two labels.
  FigureCard(const char* key, const QString& label, const QString& figure,
             ui_kit::ShiftTones::Card tone, int figureSize, QWidget* context)
      : m_ground(tone.ground) {
    setObjectName(QString::fromUtf8(key));
    const auto s = [context](qreal v) { return qRound(scaledSize(context, v)); };
    m_radius = s(16);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(s(16), s(14), s(16), s(14));
    column->setSpacing(s(4));
    column->addWidget(named(ui_kit::styledLabel(label, s(14), QFont::Medium, tone.ink), "label"));
    auto* value = named(ui_kit::styledLabel(figure, s(figureSize), QFont::Bold, tone.ink), "value");
    // A large amount breaks onto a second line instead of forcing the card wider. It also makes
    // the card's height depend on its width, which the dialog's sizeHint takes into account.
    value->setWordWrap(true);
    column->addWidget(value);
    // Beside a taller card the figures stay under their labels.
    column->addStretch(1);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_ground);
    painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
  }

 private:
  QColor m_ground;
  int m_radius = 16;
};

// The dialog's card: as wide as the window allows, as tall as its content.
class ShiftInfoCard final : public QWidget {
 public:
  explicit ShiftInfoCard(QWidget* context) : m_context(context) {
    setObjectName(QStringLiteral("shift-info"));
    // The same 20 as in the header, which touches the card's edges; if the two radii differed, the
    // green corners would no longer follow the card's outline.
    m_radius = qRound(scaledSize(context, 20));
  }

  // Needs a layout on the card, since the height is asked from it without a check; showInfo
  // installs one before the dialog is shown.
  [[nodiscard]] QSize sizeHint() const override {
    // The context is held as a QPointer, so it reads as null once that widget is gone. Then, or
    // without a navigator, a window width of 1280 is assumed.
    const QWidget* area = m_context != nullptr ? Navigator::of(m_context) : nullptr;
    const int window = area != nullptr ? area->width() : 1280;
    // A window of 500 gives a card of 470. From 600 on it is 42 percent within fixed bounds: 1000
    // would give 420 and is raised to 520, 1920 would give 806 and is held at 680. The bounds are
    // plain pixels, not scaled ones.
    const int width =
        window < 600 ? qRound(window * 0.94) : std::clamp(qRound(window * 0.42), 520, 680);
    return {width, layout()->totalHeightForWidth(width)};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    ui_kit::paintModalCard(painter, QRectF(rect()),
                           ui_kit::modalCardDecoration(ui_kit::AppColors::of(this)), m_radius);
  }

 private:
  QPointer<QWidget> m_context;
  int m_radius = 20;
};

}  // namespace

// Builds the whole card from the values of this moment and hands it to the navigator. The labels
// hold finished texts, so an open dialog does not follow later changes to the shift, and its
// duration does not tick.
void ShiftIndicator::showInfo(QWidget* context, const AppLocalizations& l10n,
                              const std::optional<core::Shift>& shift, const core::User& user,
                              std::shared_ptr<TimerFactory> timers) {
  // Returns before anything below reads the shift. The plain dialog gets the same key as the card,
  // so "shift-info" names whichever one is open.
  if (!shift) {
    showInfoDialog(context, l10n.text(texts::kChipLabel), {l10n.text(texts::kNoShift)},
                   l10n.text(commonTexts::kClose), QStringLiteral("shift-info"));
    return;
  }
  const auto s = [context](qreal v) { return qRound(scaledSize(context, v)); };
  // Read once, so the duration belongs to the moment of opening. The clock of the timers goes
  // first, which lets a caller set the time.
  const core::DateTime now = timers ? timers->clock().now() : core::SystemClock::instance().now();
  // A waiter gets neither the cashier row nor the opening cash card. The flag does not decide
  // about revenue; it only picks that card's label.
  const bool waiter = user.role == core::UserRole::waiter;

  auto* card = new ShiftInfoCard(context);
  auto* column = new QVBoxLayout(card);
  // No margins, so that the green header reaches the card's edges; the body below brings its own.
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new InfoHeader(l10n.text(texts::kInfoTitle),
                                   QString::fromStdString(shift->shiftNumber), context));

  auto* body = new QVBoxLayout;
  body->setContentsMargins(s(20), s(16), s(20), s(20));
  body->setSpacing(s(8));
  if (!waiter) {
    body->addWidget(infoRow("shift-info-cashier", ui_kit::Icon::person, l10n.text(texts::kCashier),
                            QString::fromStdString(shift->userName), context));
  }
  // The civil time as the shift holds it, the same source as the chip's, so chip and dialog agree
  // on the opening time.
  const core::CivilTime start = shift->startTime.civil();
  const QString at = twoDigits(start.hour) + QLatin1Char(':') + twoDigits(start.minute);
  body->addWidget(infoRow("shift-info-since", ui_kit::Icon::schedule,
                          l10n.text(texts::kSince).arg(at), at, context));
  body->addWidget(infoRow("shift-info-duration", ui_kit::Icon::timer, l10n.text(texts::kDuration),
                          shiftDurationText(l10n, shift->startTime, now), context));

  auto* figures = new QHBoxLayout;
  figures->setContentsMargins(0, s(8), 0, 0);
  figures->setSpacing(s(12));
  // Both cards have a stretch of 1 and share the width equally; for a waiter this one stands alone
  // and takes the whole row.
  figures->addWidget(new FigureCard("shift-info-orders", l10n.text(texts::kTotalOrders),
                                    QString::number(shift->totalOrders),
                                    ui_kit::ShiftTones::orders(), 40, context),
                     1);
  if (!waiter) {
    figures->addWidget(
        new FigureCard("shift-info-opening-cash", l10n.text(texts::kOpeningCash),
                       QString::fromStdString(core::NumExt::currency(shift->beginningCash)),
                       ui_kit::ShiftTones::openingCash(), 40, context),
        1);
  }
  body->addLayout(figures);
  // This access check alone decides whether revenue appears, so a new figure about totals belongs
  // inside this branch.
  if (canViewShiftTotals(user)) {
    body->addSpacing(s(4));
    body->addWidget(
        new FigureCard("shift-info-revenue", l10n.text(waiter ? texts::kMySales : texts::kRevenue),
                       QString::fromStdString(core::NumExt::currency(shift->netRevenue)),
                       ui_kit::ShiftTones::revenue(), 52, context));
  }
  column->addLayout(body);
  // showInfo does not wait for the dialog: it returns while the card is still open. The references
  // it was given are not kept by the card or its rows, whose labels have their own texts. The
  // margins are chosen from the area's width: 12 at the sides at 599, 40 at 600.
  spawn(showDialog(context, card,
                   {.name = QStringLiteral("shiftInfo"), .margins = [](const QSize& area) {
                      return area.width() < kNarrowWindow ? QMargins(12, 40, 12, 40)
                                                          : QMargins(40, 40, 40, 40);
                    }}));
}

}  // namespace cashier
