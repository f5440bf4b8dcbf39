/*
 * Draws the till's small kitchen and cloud markers: a status badge for a line, a progress chip for
 * a whole order and a sync badge. Raw status text is normalised first and then turned into a label
 * and a style; an order's progress is turned into a phase, which picks the text and the colours.
 * Constructors settle words and colours once, while sizes are worked out from the current scale at
 * each size hint and paint. Measuring and painting repeat the same paddings and fonts, so a change
 * to one has to be made in the other.
 */
#include "cashier/features/pos/presentation/panels/kitchen_badges.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/pos/kitchen_badge_texts.h"
#include "ui_kit/kitchen_tones.h"

namespace cashier {

namespace {

using namespace kitchenBadgeTexts;

// Rounds to whole pixels and holds the result at 1 or more, since QFont::setPixelSize rejects zero
// and below. 13 at scale 1.5 is 19.5 and becomes 20; 11 at scale 0.04 would round to 0 and becomes
// 1.
QFont sizedFont(const QFont& base, double pixels, int weight) {
  QFont font = base;
  font.setPixelSize(qMax(1, qRound(pixels)));
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

// Starts from the application's default font and not a widget's, because KitchenBadgePaint has no
// widget to ask. The letter spacing widens the text, so size() and paint() must both take their
// font from here.
QFont badgeFont(double scale) {
  QFont font = sizedFont(QFont(), 13 * scale, QFont::Black);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.2 * scale);
  return font;
}

// Widgets read the published scale only once they hang below a holder.
double scaleOf(const QWidget* widget) {
  // Scaling 1 gives the bare factor. It is read at each size hint and paint and not in the
  // constructors, where the widget may not have its place in the tree yet.
  return s(widget, 1);
}

void fillRounded(QPainter& painter, const QRectF& box, qreal radius, const QColor& fill,
                 const QColor& border = {}) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(border.isValid() ? QPen(border, 1) : QPen(Qt::NoPen));
  painter.setBrush(fill);
  // A pen of width 1 is centred on its path, so the path moves in by half a pixel: in a box
  // starting at 0 the outline runs along 0.5 and covers 0 to 1, inside the box. An invalid border
  // colour, the default, draws no outline and needs no inset.
  const QRectF shape = border.isValid() ? box.adjusted(0.5, 0.5, -0.5, -0.5) : box;
  painter.drawRoundedRect(shape, radius, radius);
  painter.restore();
}

}  // namespace

// The three looks last as long as the program, which is why kitchenStatusStyle can hand out
// references to them.
const KitchenStatusStyle KitchenStatusStyle::ready{
    ui_kit::KitchenTones::readyGround(), ui_kit::KitchenTones::readyInk(),
    ui_kit::KitchenTones::readyAccent(), ui_kit::Icon::checkCircle};
const KitchenStatusStyle KitchenStatusStyle::cooking{
    ui_kit::KitchenTones::cookingGround(), ui_kit::KitchenTones::cookingInk(),
    ui_kit::KitchenTones::cookingAccent(), ui_kit::Icon::localFireDepartment};
const KitchenStatusStyle KitchenStatusStyle::pending{
    ui_kit::KitchenTones::pendingGround(), ui_kit::KitchenTones::pendingInk(),
    ui_kit::KitchenTones::pendingAccent(), ui_kit::Icon::schedule};

// A normalised value other than READY and COOKING falls through to pending, so an unknown one
// still gets a label.
QString kitchenStatusLabel(const AppLocalizations& l10n, std::optional<std::string_view> status) {
  const std::string normal = core::normalizeKitchenStatus(status);
  if (normal == "READY") return l10n.text(kReady);
  if (normal == "COOKING") return l10n.text(kCooking);
  return l10n.text(kPending);
}

// Has to branch on the same values as kitchenStatusLabel, or a badge would pair the words of one
// status with the colours of another.
const KitchenStatusStyle& kitchenStatusStyle(std::optional<std::string_view> status) {
  const std::string normal = core::normalizeKitchenStatus(status);
  if (normal == "READY") return KitchenStatusStyle::ready;
  if (normal == "COOKING") return KitchenStatusStyle::cooking;
  return KitchenStatusStyle::pending;
}

QSize KitchenBadgePaint::size() const {
  const QFontMetricsF metrics(badgeFont(scale));
  // Padding, icon, gap, text and padding: 36 plus the text at scale 1, so a label 60 wide asks for
  // 96.
  const double width =
      8 * scale + 15 * scale + 5 * scale + metrics.horizontalAdvance(label) + 8 * scale;
  // The taller of the icon and the text line decides: max(15, 14.3) + 8 = 23 at scale 1, max(30,
  // 28.6) + 16 = 46 at scale 2.
  const double height = qMax(15 * scale, 13 * scale * 1.1) + 2 * 4 * scale;
  return {qCeil(width), qCeil(height)};
}

// Draws in the full size that size() reports. A caller with less room has to shorten the label
// first, as KitchenStatusBadge::paintEvent does.
void KitchenBadgePaint::paint(QPainter& painter, QPoint topLeft) const {
  const QSize box = size();
  const QRectF frame(topLeft, box);
  fillRounded(painter, frame, 6 * scale, style.background, style.accent);
  const QRectF icon(frame.left() + 8 * scale, frame.top(), 15 * scale, frame.height());
  ui_kit::paintIcon(painter, icon, style.icon, style.foreground, 15 * scale);
  painter.save();
  painter.setFont(badgeFont(scale));
  painter.setPen(style.foreground);
  // What is left between the icon's gap and the right padding. In a frame 96 wide at scale 1 the
  // icon ends at 23, the text starts at 28 and gets 96 - 8 - 23 - 5 = 60.
  const QRectF text(icon.right() + 5 * scale, frame.top(),
                    frame.right() - 8 * scale - icon.right() - 5 * scale, frame.height());
  painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                   painter.fontMetrics().elidedText(label, Qt::ElideRight, qCeil(text.width())));
  painter.restore();
}

KitchenStatusBadge::KitchenStatusBadge(const AppLocalizations& l10n,
                                       std::optional<std::string_view> status, QWidget* parent)
    : QWidget(parent),
      m_label(kitchenStatusLabel(l10n, status)),
      m_style(kitchenStatusStyle(status)) {
  setObjectName(QStringLiteral("kitchen-status-badge"));
  // Maximum lets a layout give the badge less width than its hint but not more, so a wide row does
  // not stretch the frame.
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

// Made anew at each call, so the badge follows a changed scale, and paintEvent can shorten the
// label in its own copy while text() keeps the whole one.
KitchenBadgePaint KitchenStatusBadge::look() const {
  return {m_label, m_style, scaleOf(this)};
}

QSize KitchenStatusBadge::sizeHint() const {
  return look().size();
}

void KitchenStatusBadge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A narrower slot than asked cuts the label, never the frame.
  KitchenBadgePaint paint = look();
  if (paint.size().width() > width()) {
    const QFontMetricsF metrics(badgeFont(paint.scale));
    // The label's share of the slot: a slot of 70 for a badge of 96 with a label of 60 leaves 70 -
    // 96 + 60 = 34. A slot too narrow even for icon and paddings gives a negative number, held at
    // 0 below.
    const double room = width() - paint.size().width() + metrics.horizontalAdvance(paint.label);
    paint.label = metrics.elidedText(paint.label, Qt::ElideRight, qMax(0.0, room));
  }
  paint.paint(painter, {0, (height() - paint.size().height()) / 2});
}

QString kitchenProgressText(const AppLocalizations& l10n, const OrderKitchenProgress& progress,
                            bool countWhenAllReady) {
  // Two ready, one cooking and one pending give "2/4" followed by the ready suffix.
  const auto count = [&]() -> QString {
    const int64_t total = progress.pending + progress.cooking + progress.ready;
    return QString::number(progress.ready) + u'/' + QString::number(total) +
           l10n.text(kReadySuffix);
  };
  switch (progress.phase()) {
    case OrderKitchenPhase::nothingFired:
      return {};
    case OrderKitchenPhase::pending:
      return kitchenStatusLabel(l10n, "PENDING");
    case OrderKitchenPhase::cooking:
      return kitchenStatusLabel(l10n, "COOKING");
    case OrderKitchenPhase::partiallyReady:
      return count();
    case OrderKitchenPhase::allReady:
      return countWhenAllReady ? count() : l10n.text(kAllReady);
  }
  // Reached only by a value outside the cases above, which gets the same empty text as
  // nothingFired.
  return {};
}

namespace {

// Partly ready and all ready share one style; the swap that tells them apart is left to the
// callers. Nothing fired lands here too, but its chip draws nothing.
const KitchenStatusStyle& progressStyle(OrderKitchenPhase phase) {
  return phase == OrderKitchenPhase::pending   ? KitchenStatusStyle::pending
         : phase == OrderKitchenPhase::cooking ? KitchenStatusStyle::cooking
                                               : KitchenStatusStyle::ready;
}

}  // namespace

// Gives the chip's colours without a chip. The chip makes the same swap through m_inverted, so the
// rule has to change in both places.
KitchenProgressColors kitchenProgressColors(const OrderKitchenProgress& progress) {
  const OrderKitchenPhase phase = progress.phase();
  const KitchenStatusStyle& style = progressStyle(phase);
  if (phase == OrderKitchenPhase::allReady) return {style.foreground, style.background};
  return {style.background, style.foreground};
}

KitchenProgressChip::KitchenProgressChip(const AppLocalizations& l10n,
                                         const OrderKitchenProgress& progress,
                                         bool countWhenAllReady, QWidget* parent)
    : QWidget(parent), m_text(kitchenProgressText(l10n, progress, countWhenAllReady)) {
  setObjectName(QStringLiteral("kitchen-progress-chip"));
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  const OrderKitchenPhase phase = progress.phase();
  m_style = progressStyle(phase);
  m_inverted = phase == OrderKitchenPhase::allReady;
  // Hiding the chip explicitly keeps it hidden when its parent is shown, and the fixed size keeps
  // it from taking room even if someone shows it.
  if (phase == OrderKitchenPhase::nothingFired) {
    setFixedSize(0, 0);
    setVisible(false);
  }
}

QColor KitchenProgressChip::ground() const {
  return m_inverted ? m_style.foreground : m_style.background;
}

QColor KitchenProgressChip::ink() const {
  return m_inverted ? m_style.background : m_style.foreground;
}

// Starts from the widget's own font, so the chip follows the font set on its parents, unlike the
// status badge.
QFont KitchenProgressChip::textFont() const {
  return sizedFont(font(), 12 * scaleOf(this), QFont::Bold);
}

QSize KitchenProgressChip::sizeHint() const {
  if (m_text.isEmpty()) return {0, 0};
  const double k = scaleOf(this);
  const QFontMetricsF metrics(textFont());
  // A text 50 wide and 15 high at scale 1 asks for 66 by 21.
  return {qCeil(metrics.horizontalAdvance(m_text) + 2 * 8 * k),
          qCeil(metrics.height() + 2 * 3 * k)};
}

// The width of the two side paddings alone: a tight row may squeeze the chip that far, cutting the
// text with an ellipsis, while the height stays.
QSize KitchenProgressChip::minimumSizeHint() const {
  return m_text.isEmpty() ? QSize(0, 0) : QSize(qCeil(16 * scaleOf(this)), sizeHint().height());
}

void KitchenProgressChip::paintEvent(QPaintEvent*) {
  if (m_text.isEmpty()) return;
  QPainter painter(this);
  fillRounded(painter, rect(), 6, ground());
  const double k = scaleOf(this);
  painter.setFont(textFont());
  painter.setPen(ink());
  const QRect text = rect().adjusted(qRound(8 * k), 0, -qRound(8 * k), 0);
  painter.drawText(text, Qt::AlignCenter,
                   painter.fontMetrics().elidedText(m_text, Qt::ElideRight, text.width()));
}

OrderSyncBadge::OrderSyncBadge(const AppLocalizations& l10n, core::OrderSyncState state,
                               QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("order-sync-badge"));
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  // Each state sets the label, icon and both colours together. m_icon has no default value, so a
  // new state needs a case of its own before the badge is painted.
  switch (state) {
    case core::OrderSyncState::localAccepted:
      m_label = l10n.text(kNotInCloud);
      m_icon = ui_kit::Icon::cloudUpload;
      m_ink = ui_kit::KitchenTones::notInCloudInk();
      m_ground = ui_kit::KitchenTones::notInCloudGround();
      break;
    case core::OrderSyncState::cloudAck:
      m_label = l10n.text(kInCloud);
      m_icon = ui_kit::Icon::cloudDone;
      m_ink = ui_kit::KitchenTones::inCloudInk();
      m_ground = ui_kit::KitchenTones::inCloudGround();
      break;
    case core::OrderSyncState::reconciled:
      m_label = l10n.text(kReconciled);
      m_icon = ui_kit::Icon::verified;
      m_ink = ui_kit::KitchenTones::reconciledInk();
      m_ground = ui_kit::KitchenTones::reconciledGround();
      break;
  }
}

QFont OrderSyncBadge::textFont() const {
  return sizedFont(font(), 11 * scaleOf(this), QFont::Bold);
}

QSize OrderSyncBadge::sizeHint() const {
  const double k = scaleOf(this);
  const QFontMetricsF metrics(textFont());
  // A label 60 wide and 13 high at scale 1 asks for 8 + 12 + 4 + 60 + 8 = 92 by max(12, 13) + 6 =
  // 19.
  return {qCeil(8 * k + 12 * k + 4 * k + metrics.horizontalAdvance(m_label) + 8 * k),
          qCeil(qMax(12 * k, metrics.height()) + 2 * 3 * k)};
}

void OrderSyncBadge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  fillRounded(painter, rect(), 10, m_ground);
  const double k = scaleOf(this);
  const QRectF icon(8 * k, 0, 12 * k, height());
  ui_kit::paintIcon(painter, icon, m_icon, m_ink, 12 * k);
  painter.setFont(textFont());
  painter.setPen(m_ink);
  // Uses the same paddings as sizeHint. A slot 30 wide at scale 1 leaves 30 - 20 - 4 - 8 = -2,
  // which is raised to 0 before the label is cut.
  const QRectF text(icon.right() + 4 * k, 0, width() - icon.right() - 4 * k - 8 * k, height());
  painter.drawText(
      text, Qt::AlignLeft | Qt::AlignVCenter,
      painter.fontMetrics().elidedText(m_label, Qt::ElideRight, qMax(0, qFloor(text.width()))));
}

}  // namespace cashier

#include "moc_kitchen_badges.cpp"
