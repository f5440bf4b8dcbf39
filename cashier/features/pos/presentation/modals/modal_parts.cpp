/*
 * Shared pieces for the modals: headers, a footer, list helpers and self-painted rows and marks.
 * The header and footer builders return a layout without a parent, so the caller adds it to the
 * dialog's own layout, and their close buttons look up the Navigator only when pressed. PersonRow
 * and ChoiceRow are buttons that paint their own ground under child labels; hover and choice are
 * levels from 0 to 1 which an animation moves and paintEvent reads. List rows are emptied with
 * clearModalRows before fillModalRows adds new ones.
 */
#include "cashier/features/pos/presentation/modals/modal_parts.h"

#include <utility>

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/pos_modal_tones.h"
#include "ui_kit/status_tones.h"

namespace cashier {

namespace {

const QColor kGreen = ui_kit::StatusTones::actionGreen();
// Length of every hover and choice fade here, also of one that starts halfway.
constexpr int kFadeMs = 200;

}  // namespace

// Moves each channel on its own in a straight line: alpha 0.2 towards 1.0 at t = 0.25 gives 0.4.
// Since t is not clamped, callers keep it between 0 and 1.
QColor mixColor(const QColor& from, const QColor& to, double t) {
  const auto at = [t](float a, float b) { return static_cast<float>(a + (b - a) * t); };
  return QColor::fromRgbF(at(from.redF(), to.redF()), at(from.greenF(), to.greenF()),
                          at(from.blueF(), to.blueF()), at(from.alphaF(), to.alphaF()));
}

// The badge ignores the mouse, so a press on it reaches the row it sits in. The size is fixed and
// already scaled by the caller.
InitialBadge::InitialBadge(int size, QString letter, std::optional<ui_kit::Icon> icon, QColor color,
                           qreal tint, QWidget* parent)
    : QWidget(parent), m_letter(std::move(letter)), m_icon(icon), m_color(color), m_tint(tint) {
  setFixedSize(size, size);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void InitialBadge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor fill = m_color;
  fill.setAlphaF(m_tint);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawEllipse(rect());
  // A strong tint carries a white mark, a light one the colour itself.
  const QColor mark = m_tint >= 0.4 ? ui_kit::PosModalTones::onAccent() : m_color;
  // An icon wins over the letter, which is then not drawn. At a height of 40 the icon is 22 pixels
  // and the letter 18.
  if (m_icon) {
    ui_kit::paintIcon(painter, rect(), *m_icon, mark, height() * 0.55);
    return;
  }
  QFont font = painter.font();
  font.setPixelSize(qRound(height() * 0.45));
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(mark);
  painter.drawText(rect(), Qt::AlignCenter, m_letter);
}

// The badge and labels are children laid out in the button; paintEvent draws only the hover ground
// beneath them.
PersonRow::PersonRow(const QString& name, const QString& subline, int scale100, bool current,
                     QWidget* parent)
    : QAbstractButton(parent), m_hoverFade(new QVariantAnimation(this)) {
  // Whole-number scaling in percent that cuts off the fraction: 15 at 130 gives 1950 / 100 = 19.
  const auto s = [scale100](int v) { return v * scale100 / 100; };
  // Made before it is placed: whether the layout is a touch one is asked at
  // the first hover, inside its window.
  setAttribute(Qt::WA_Hover);
  m_hoverFade->setDuration(kFadeMs);
  // The animation only stores the level and asks for a repaint; paintEvent turns it into opacity.
  connect(m_hoverFade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    m_hoverLevel = v.toDouble();
    update();
  });
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(s(12), s(8), s(12), s(8));
  row->setSpacing(s(12));
  // The tint of 0.4 for the current person just reaches the badge's limit for a white letter; 0.15
  // keeps the letter green.
  row->addWidget(new InitialBadge(s(40),
                                  name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper(),
                                  std::nullopt, kGreen, current ? 0.4 : 0.15));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(s(2));
  auto* nameLine = ui_kit::styledLabel(name, s(15), QFont::DemiBold, colors.textPrimary);
  auto* subLine = ui_kit::styledLabel(subline, s(12), QFont::Normal, colors.textSecondary);
  // Labels would otherwise be the widgets under the pointer; letting the mouse through keeps the
  // whole row one target.
  for (QLabel* label : {nameLine, subLine}) {
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(label);
  }
  row->addLayout(texts, 1);
  if (current) {
    auto* check = new ui_kit::IconView(ui_kit::Icon::check, s(22), kGreen);
    check->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(check);
  }
  setCursor(Qt::PointingHandCursor);
}

// The height follows from the badge, the two lines and the margins, so it grows with the scale.
QSize PersonRow::sizeHint() const {
  return layout()->sizeHint();
}

// A touch layout ignores a hover that begins, but a row already hovered still handles the leave,
// so its ground does not stay lit when the layout changes in between.
bool PersonRow::event(QEvent* event) {
  if ((event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave) &&
      (m_hovered || !usesMobileLayout(this))) {
    m_hovered = event->type() == QEvent::HoverEnter;
    // Starts from the level reached so far: a pointer that leaves at 0.6 fades from 0.6 to 0
    // instead of jumping to 1 first.
    m_hoverFade->stop();
    m_hoverFade->setStartValue(m_hoverLevel);
    m_hoverFade->setEndValue(m_hovered ? 1.0 : 0.0);
    m_hoverFade->start();
  }
  return QAbstractButton::event(event);
}

// A pressed row shows the full ground at once, without a fade, which also gives touch layouts
// feedback. At level 0 nothing is painted and the dialog shows through.
void PersonRow::paintEvent(QPaintEvent*) {
  const double level = isDown() ? 1.0 : m_hoverLevel;
  if (level <= 0) return;
  QPainter painter(this);
  painter.setOpacity(level);
  painter.fillRect(rect(), ui_kit::AppColorsScope::of(this).surfaceMuted);
}

// Colours come from `dialog`, sizes from `context`, so a header can follow the scale of another
// widget than the one it closes.
QHBoxLayout* modalHeader(QWidget* dialog, const QWidget* context, std::optional<ui_kit::Icon> icon,
                         const QColor& iconColor, const QString& title, const QString& closeKey) {
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(dialog);
  const auto s = [context](qreal v) { return qRound(scaledSize(context, v)); };
  auto* header = new QHBoxLayout;
  header->setSpacing(s(8));
  if (icon) header->addWidget(new ui_kit::IconView(*icon, s(24), iconColor));
  // The stretch gives the title all spare width and so keeps the close button at the far end.
  header->addWidget(ui_kit::styledLabel(title, s(19), QFont::Bold, colors.textPrimary), 1);
  auto* close = new ui_kit::PosButton({.onPressed =
                                           [dialog] {
                                             // Looked up at the press, since the dialog need not
                                             // be under a navigator while the header is built;
                                             // without one the press does nothing. The captured
                                             // pointer needs the button to live no longer than the
                                             // dialog.
                                             if (auto* nav = Navigator::of(dialog)) nav->pop();
                                           },
                                       .icon = ui_kit::Icon::close,
                                       .foregroundColor = colors.textSecondary,
                                       .height = scaledSize(context, 40),
                                       .outlined = true});
  close->setObjectName(closeKey);
  header->addWidget(close);
  return header;
}

// The scroll area takes ownership of `content` and fits its width to the viewport; only the outer
// height is fixed, so longer content scrolls.
QWidget* modalListArea(QWidget* content, int height) {
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setFixedHeight(height);
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setWidget(content);
  // After setWidget, which turns the filling on: the list shows on the card.
  content->setAutoFillBackground(false);
  return scroll;
}

// `confirm` comes ready with its own label and action; this only places it, with the stretch
// pushing it away from Cancel.
QHBoxLayout* cancelConfirmFooter(QWidget* dialog, const QString& cancelLabel,
                                 const QString& cancelKey, ui_kit::PosButton* confirm) {
  auto* buttons = new QHBoxLayout;
  auto* cancel = new ui_kit::PosButton({.label = cancelLabel,
                                        .onPressed =
                                            [dialog] {
                                              if (auto* nav = Navigator::of(dialog)) nav->pop();
                                            },
                                        .height = 48,
                                        .outlined = true});
  cancel->setObjectName(cancelKey);
  buttons->addWidget(cancel);
  buttons->addStretch();
  buttons->addWidget(confirm);
  return buttons;
}

// Takes the first item until none is left. A stretch has no widget, and deleting null is harmless.
// Rows are deleted at once, not later, so this must not run from inside a handler of one of these
// rows.
void clearModalRows(QVBoxLayout* rows) {
  while (QLayoutItem* item = rows->takeAt(0)) {
    delete item->widget();
    delete item;
  }
}

// Appends, stretch included: three items give three rows, two dividers and one stretch. Without
// clearing first, the earlier stretch would stay between old and new rows.
void fillModalRows(QVBoxLayout* rows, const std::vector<QWidget*>& items) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) {
      auto* divider = new QFrame;
      ui_kit::setThemeRole(divider, ui_kit::ThemeRole::divider);
      divider->setFixedHeight(1);
      rows->addWidget(divider);
    }
    rows->addWidget(items[i]);
  }
  rows->addStretch();
}

QHBoxLayout* orderDialogHeader(QWidget* dialog, const QString& title, const QString& closeKey,
                               QLabel** titleLabel) {
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(dialog);
  const auto s = [dialog](qreal v) { return qRound(scaledSize(dialog, v)); };
  auto* header = new QHBoxLayout;
  header->setSpacing(s(8));
  auto* name = ui_kit::styledLabel(title, s(20), QFont::Bold, colors.textPrimary);
  name->setWordWrap(true);
  // Caps the label at two lines of its own font; the cap is taken from the font set just above, so
  // it follows the scale.
  name->setMaximumHeight(2 * name->fontMetrics().lineSpacing());
  header->addWidget(name, 1, Qt::AlignVCenter);
  auto* closeButton = new ui_kit::PosButton({.onPressed =
                                                 [dialog] {
                                                   if (auto* nav = Navigator::of(dialog)) {
                                                     nav->pop();
                                                   }
                                                 },
                                             .icon = ui_kit::Icon::close,
                                             .foregroundColor = colors.textSecondary,
                                             .height = scaledSize(dialog, 40),
                                             .outlined = true});
  closeButton->setObjectName(closeKey);
  // Aligned to the top so that the button stays level with the first line when the title wraps.
  header->addWidget(closeButton, 0, Qt::AlignTop);
  // Lets the caller adjust the title label afterwards; the label still belongs to the header.
  if (titleLabel != nullptr) *titleLabel = name;
  return header;
}

// The look is fixed at construction, while content, choice and activity are set later. The hover
// question goes to `parent`, because the row itself is not yet placed in a layout then.
ChoiceRow::ChoiceRow(Look look, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent),
      m_look(look),
      m_content(new QHBoxLayout(this)),
      m_hoverFade(new QVariantAnimation(this)),
      m_chosenFade(new QVariantAnimation(this)) {
  // A tap on a row does not take the keyboard focus from where it is.
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  // The labels inside inherit the row's background role and pick their text
  // role from it: on a button's role they would draw in the button text colour.
  setBackgroundRole(QPalette::Window);
  // Only a pointer that can hover shows it; touch layouts never get the flag.
  setAttribute(Qt::WA_Hover, !usesMobileLayout(parent));
  for (QVariantAnimation* fade : {m_hoverFade, m_chosenFade}) fade->setDuration(kFadeMs);
  connect(m_hoverFade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    m_hoverLevel = v.toDouble();
    update();
  });
  connect(m_chosenFade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    m_chosenLevel = v.toDouble();
    update();
  });
  // An inactive row is still an enabled button and emits clicked, so the check of m_active is what
  // stops the tap. The row does not mark itself chosen; the owner does that through setChosen.
  connect(this, &QAbstractButton::clicked, this, [this, onTap = std::move(onTap)] {
    if (m_active && onTap) onTap();
  });
}

// Repeating the same state returns early, so owners may call this for every row after each change
// without restarting fades.
void ChoiceRow::setChosen(bool chosen) {
  if (m_chosen == chosen) return;
  m_chosen = chosen;
  // A row drawn for the first time shows its state at once.
  if (isVisible()) {
    fadeTo(m_chosenFade, m_chosenLevel, chosen ? 1.0 : 0.0);
  } else {
    m_chosenLevel = chosen ? 1.0 : 0.0;
  }
  update();
}

// Changes only the cursor and the reaction to taps and hover; a paler look for an inactive row is
// up to the caller.
void ChoiceRow::setActive(bool active) {
  m_active = active;
  setCursor(active ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Reads the current `level` as the start, so a reversed fade continues from what is on screen. The
// level itself is moved by the valueChanged handlers.
void ChoiceRow::fadeTo(QVariantAnimation* fade, double& level, double target) {
  fade->stop();
  fade->setStartValue(level);
  fade->setEndValue(target);
  fade->start();
}

QSize ChoiceRow::sizeHint() const {
  return m_content->sizeHint();
}

// Taken from the content's layout so that the box cannot be squeezed smaller than what is inside
// it.
QSize ChoiceRow::minimumSizeHint() const {
  return m_content->minimumSize();
}

bool ChoiceRow::event(QEvent* event) {
  if ((event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave) && m_active) {
    m_hovered = event->type() == QEvent::HoverEnter;
    fadeTo(m_hoverFade, m_hoverLevel, m_hovered ? 1.0 : 0.0);
  }
  return QAbstractButton::event(event);
}

void ChoiceRow::paintEvent(QPaintEvent*) {
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  const QColor green = ui_kit::StatusTones::actionGreen();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor ground = green;
  // The two parts add up: a chosen row held down has 0.08 + 0.06 = 0.14 of green, an unchosen one
  // 0.06. An inactive row does not react to the press.
  ground.setAlphaF(static_cast<float>(0.08 * m_chosenLevel + (isDown() && m_active ? 0.06 : 0)));
  // Hover goes at most 70% of the way to green, and choice covers what remains: full hover with a
  // choice level of 0.5 gives 0.7 + 0.3 * 0.5 = 0.85.
  const QColor border =
      mixColor(mixColor(colors.border, green, m_hoverLevel * 0.7), green, m_chosenLevel);
  const qreal width =
      m_look.borderWidth + (m_look.chosenBorderWidth - m_look.borderWidth) * m_chosenLevel;
  // A pen draws half its width to each side of the path, so the box is moved in by that half;
  // otherwise the widget's edge would cut the border. A width of 1.5 moves it by 0.75.
  const qreal half = width / 2;
  const QRectF box = QRectF(rect()).adjusted(half, half, -half, -half);
  painter.setPen(QPen(border, width));
  // The surface colour goes down first, because the green on top is nearly transparent and would
  // otherwise mix with whatever lies behind the row.
  painter.setBrush(colors.surface);
  painter.drawRoundedRect(box, m_look.radius, m_look.radius);
  painter.setPen(Qt::NoPen);
  painter.setBrush(ground);
  painter.drawRoundedRect(box, m_look.radius, m_look.radius);
}

// A mark only shows a state; the mouse passes through to the row, which handles the tap.
ChoiceMarker::ChoiceMarker(Shape shape, int size, qreal radius, QWidget* parent)
    : QWidget(parent), m_shape(shape), m_radius(radius) {
  setFixedSize(size, size);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ChoiceMarker::setChosen(bool chosen) {
  if (m_chosen == chosen) return;
  m_chosen = chosen;
  update();
}

void ChoiceMarker::paintEvent(QPaintEvent*) {
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  const QColor green = ui_kit::StatusTones::actionGreen();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The line grows with the mark but stays visible on small ones: 22 pixels give 2, 11 pixels give
  // 1.5 instead of 1.
  const qreal line = qMax(1.5, width() / 11.0);
  const QRectF box = QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
  painter.setPen(QPen(m_chosen ? green : colors.borderStrong, line));
  // A chosen radio stays hollow, since its dot is drawn separately below.
  painter.setBrush(m_chosen && m_shape != Shape::radio ? green : Qt::transparent);
  switch (m_shape) {
    case Shape::circle:
    case Shape::radio:
      painter.drawEllipse(box);
      break;
    case Shape::rounded:
      painter.drawRoundedRect(box, m_radius, m_radius);
      break;
    case Shape::square:
      painter.drawRect(box);
      break;
  }
  if (!m_chosen) return;
  if (m_shape == Shape::radio) {
    // This is a radius: a mark of 22 has a box 20 wide and so a dot of radius 5.6.
    const qreal dot = box.width() * 0.28;
    painter.setPen(Qt::NoPen);
    painter.setBrush(green);
    painter.drawEllipse(box.center(), dot, dot);
    return;
  }
  ui_kit::paintIcon(painter, rect(), ui_kit::Icon::check, ui_kit::PosModalTones::onAccent(),
                    width() * 0.8);
}

void addSearchIcon(QLineEdit* field, const QColor& color) {
  QPixmap icon(QSize(20, 20));
  // A new pixmap has undefined contents, so it is cleared before the icon is painted.
  icon.fill(Qt::transparent);
  {
    // The inner scope ends the painter before the pixmap is copied into the icon; a pixmap must
    // not be copied while it is being painted on.
    QPainter p(&icon);
    ui_kit::paintIcon(p, QRectF(0, 0, 20, 20), ui_kit::Icon::search, color, 20);
  }
  field->addAction(QIcon(icon), QLineEdit::LeadingPosition);
}

}  // namespace cashier
