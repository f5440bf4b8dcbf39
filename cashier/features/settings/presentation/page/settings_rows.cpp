/*
 * Provides the tappable rows and chips of the settings cards and their muted notes. The two row
 * classes share layOutRow(), which puts icon and texts into child widgets and keeps a margin free
 * at the end; their paintEvent() then draws just the switch or the chevron in that margin. The
 * chip has no children and paints its box, icon and label itself, so its sizeHint() and
 * paintEvent() must add up the same widths. Checked state lives in QAbstractButton and is read
 * afresh at each paint.
 */
#include "cashier/features/settings/presentation/page/settings_rows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/settings_tones.h"
#include "ui_kit/text_label.h"

namespace cashier {

namespace {

// The icon, the title over the subtitle, and room at the end of `row` for
// what it draws there.
struct RowParts {
  ui_kit::IconView* icon;
  QLabel* title;
  QLabel* subtitle;
};

// endRoom becomes the right margin, in whole pixels, and keeps wrapped text from running under
// what the row paints there. A caller that draws something wider must ask for more room. The
// returned pointers are for later updates; the widgets belong to the row.
RowParts layOutRow(QAbstractButton* row, ui_kit::Icon icon, const QString& title,
                   const QString& subtitle, int endRoom) {
  const auto colors = ui_kit::AppColors::of(row);
  const auto px = [row](qreal v) { return qRound(s(row, v)); };
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, px(8), endRoom, px(8));
  line->setSpacing(px(16));
  auto* iconView = new ui_kit::IconView(icon, s(row, 24), colors.textSecondary, row);
  line->addWidget(iconView, 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(px(2));
  auto* titleLabel = ui_kit::textLabel(row, px(15), QFont::Medium, colors.textPrimary, title);
  titleLabel->setObjectName(QStringLiteral("row-title"));
  titleLabel->setWordWrap(true);
  texts->addWidget(titleLabel);
  auto* subtitleLabel = ui_kit::textLabel(row, px(13), QFont::Normal, colors.textMuted, subtitle);
  subtitleLabel->setObjectName(QStringLiteral("row-subtitle"));
  subtitleLabel->setWordWrap(true);
  // A hidden label takes no room in the layout, so a row without a subtitle has its title centred
  // beside the icon and no blank line.
  subtitleLabel->setVisible(!subtitle.isEmpty());
  texts->addWidget(subtitleLabel);
  line->addLayout(texts, 1);
  for (QWidget* part : {static_cast<QWidget*>(titleLabel), static_cast<QWidget*>(subtitleLabel)}) {
    // Lets presses on the texts fall through to the button, so the whole row reacts as one.
    part->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Inside a button a label would take the button's text role and colour.
    part->setForegroundRole(QPalette::WindowText);
  }
  row->setCursor(Qt::PointingHandCursor);
  row->setFocusPolicy(Qt::StrongFocus);
  return {iconView, titleLabel, subtitleLabel};
}

constexpr qreal kTrackWidth = 44;
constexpr qreal kTrackHeight = 24;

}  // namespace

SwitchRow::SwitchRow(ui_kit::Icon icon, const QString& title, const QString& subtitle,
                     QWidget* parent)
    : QAbstractButton(parent) {
  setCheckable(true);
  // Asks for the track's 44 plus 8, so that the texts end a little before the switch.
  const RowParts parts = layOutRow(this, icon, title, subtitle, qRound(s(this, kTrackWidth + 8)));
  m_icon = parts.icon;
  m_title = parts.title;
  m_subtitle = parts.subtitle;
  // The button's own text is never painted here, since the label shows the title; it gives the
  // button a name, which Qt uses for accessibility.
  setText(title);
}

// For showing a stored value: setChecked() would otherwise send toggled as if something had been
// switched. The blocker affects signals alone, so the row still repaints.
void SwitchRow::showOn(bool on) {
  const QSignalBlocker blocker(this);
  setChecked(on);
}

void SwitchRow::setIcon(ui_kit::Icon icon) {
  m_icon->setIcon(icon);
}

QString SwitchRow::subtitle() const {
  return m_subtitle->isVisible() ? m_subtitle->text() : QString();
}

// The margins of the layout already include the room for the switch, so nothing needs adding here.
QSize SwitchRow::sizeHint() const {
  return layout()->sizeHint();
}

void SwitchRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto colors = ui_kit::AppColors::of(this);
  const qreal width = s(this, kTrackWidth);
  const qreal height = s(this, kTrackHeight);
  // The extra pixel on the right keeps the smoothed edge of the track inside the widget.
  const QRectF track(this->width() - width - 1, (this->height() - height) / 2, width, height);
  QColor fill = isChecked() ? ui_kit::SettingsTones::accent() : colors.borderStrong;
  if (!isEnabled()) fill.setAlphaF(0.4);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawRoundedRect(track, height / 2, height / 2);
  const qreal knob = height - 6;
  // The knob keeps 3 pixels from the track on every side. For a track of 44 by 24 it is 18 wide
  // and starts 3 from the left when off and 44 - 3 - 18 = 23 when on, so it travels 20.
  const qreal x = isChecked() ? track.right() - 3 - knob : track.left() + 3;
  painter.setBrush(ui_kit::SettingsTones::switchKnob());
  painter.drawEllipse(QRectF(x, track.top() + 3, knob, knob));
}

NavigationRow::NavigationRow(ui_kit::Icon icon, const QString& title, const QString& subtitle,
                             QWidget* parent)
    : QAbstractButton(parent) {
  // Reserves 32 for a chevron of 24, leaving 8 between it and the texts. The returned parts are
  // dropped because this row has no setters for them.
  layOutRow(this, icon, title, subtitle, qRound(s(this, 32)));
  setText(title);
}

QSize NavigationRow::sizeHint() const {
  return layout()->sizeHint();
}

void NavigationRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const qreal side = s(this, 24);
  ui_kit::paintIcon(painter, QRectF(width() - side, (height() - side) / 2, side, side),
                    ui_kit::Icon::chevronRight, ui_kit::AppColors::of(this).textMuted, side);
}

SettingsChoiceChip::SettingsChoiceChip(const QString& label, std::optional<ui_kit::Icon> icon,
                                       QWidget* parent)
    : QAbstractButton(parent), m_icon(icon) {
  setCheckable(true);
  setText(label);
  setCursor(Qt::PointingHandCursor);
  QFont chipFont = font();
  chipFont.setPixelSize(qRound(s(this, 14)));
  chipFont.setWeight(QFont::Medium);
  // Set on the widget, because sizeHint() and paintEvent() both measure with font(); a font chosen
  // only while painting would not match the size asked for.
  setFont(chipFont);
}

// If s() gave its numbers back unchanged, a label 50 wide with an icon would ask for 50 + 24 + 28
// = 102 by 36. The 28 is the padding of both ends together.
QSize SettingsChoiceChip::sizeHint() const {
  const QFontMetrics metrics(font());
  const qreal iconRoom = m_icon ? s(this, 18 + 6) : 0;
  return {qRound(metrics.horizontalAdvance(text()) + iconRoom + s(this, 28)), qRound(s(this, 36))};
}

void SettingsChoiceChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto colors = ui_kit::AppColors::of(this);
  // A pen one pixel wide is centred on its path, so half a pixel of inset puts the border on whole
  // pixels and keeps it from being cut off at the edge.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const qreal radius = s(this, 8);
  const bool chosen = isChecked();
  painter.setPen(QPen(chosen ? ui_kit::SettingsTones::accent() : colors.border, 1));
  painter.setBrush(chosen ? ui_kit::SettingsTones::accentTint() : colors.surface);
  painter.drawRoundedRect(box, radius, radius);
  // Disabled is tested first, so a chosen chip that is disabled has muted text while its box keeps
  // the accent colours.
  const QColor ink = !isEnabled() ? colors.textMuted
                     : chosen     ? ui_kit::SettingsTones::accent()
                                  : colors.textPrimary;
  const QFontMetrics metrics(font());
  const qreal iconSide = s(this, 18);
  const qreal content = metrics.horizontalAdvance(text()) + (m_icon ? iconSide + s(this, 6) : 0);
  // Centres icon and label as one block. In the 102 wide example the content is 74, so the icon
  // starts at 14 and the label at 38.
  qreal x = (width() - content) / 2;
  if (m_icon) {
    ui_kit::paintIcon(painter, QRectF(x, (height() - iconSide) / 2, iconSide, iconSide), *m_icon,
                      ink, iconSide);
    x += iconSide + s(this, 6);
  }
  painter.setPen(ink);
  painter.setFont(font());
  painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}

// The caller still has to place the label in a layout. An empty text is fine for a note that is
// filled later, as the scale card does with its error line.
QLabel* mutedText(QWidget* parent, const QString& text, int pixelSize) {
  auto* label = ui_kit::textLabel(parent, pixelSize, QFont::Normal,
                                  ui_kit::AppColors::of(parent).textMuted, text);
  label->setWordWrap(true);
  return label;
}

}  // namespace cashier
