/*
 * Draws a tappable person entry, made of a round badge, two lines of text and a tick for the
 * current person, and wraps tall content in a scroll area of fixed height. The row is a button
 * whose children let the mouse through, so a press anywhere on it reaches the button. Its own
 * painting adds just the pressed background.
 */
#include "cashier/features/pos/presentation/modals/person_row.h"

#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"

namespace cashier {

namespace {
const QColor kGreen(0xFF38A169);
}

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
  // Only the copy is made translucent; `m_color` stays as given for the mark.
  fill.setAlphaF(m_tint);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawEllipse(rect());
  // A strong tint carries a white mark, a light one the colour itself.
  const QColor mark = m_tint >= 0.4 ? QColor(Qt::white) : m_color;
  // An icon takes precedence, and the letter is then not drawn.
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

PersonRow::PersonRow(const QString& name, const QString& subline, int scale100, bool current,
                     QWidget* parent)
    : QAbstractButton(parent) {
  // `scale100` is a percentage and the division truncates: 15 at 110 gives 16.
  const auto s = [scale100](int v) { return v * scale100 / 100; };
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(s(12), s(8), s(12), s(8));
  row->setSpacing(s(12));
  // The current person's tint of 0.4 just reaches the badge's threshold for a white mark, while
  // 0.15 keeps the letter green. An empty name shows "?".
  row->addWidget(new InitialBadge(s(40),
                                  name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper(),
                                  std::nullopt, kGreen, current ? 0.4 : 0.15));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(s(2));
  auto* nameLine = ui_kit::styledLabel(name, s(15), QFont::DemiBold, colors.textPrimary);
  auto* subLine = ui_kit::styledLabel(subline, s(12), QFont::Normal, colors.textSecondary);
  for (QLabel* label : {nameLine, subLine}) {
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(label);
  }
  // The stretch gives the texts the spare width, which pushes the tick to the far edge.
  row->addLayout(texts, 1);
  if (current) {
    auto* check = new ui_kit::IconView(ui_kit::Icon::check, s(22), kGreen);
    check->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(check);
  }
  setCursor(Qt::PointingHandCursor);
}

QSize PersonRow::sizeHint() const {
  // The base button does not measure the child layout, so the size has to come from it.
  return layout()->sizeHint();
}

void PersonRow::paintEvent(QPaintEvent*) {
  if (!isDown()) return;
  QPainter painter(this);
  painter.fillRect(rect(), ui_kit::AppColorsScope::of(this).surfaceMuted);
}

// The returned area has no parent yet, so the caller must place it. It takes ownership of
// `content`, whose width follows the area.
QWidget* modalListArea(QWidget* content, int height) {
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setFixedHeight(height);
  scroll->viewport()->setAutoFillBackground(false);
  content->setAutoFillBackground(false);
  scroll->setWidget(content);
  return scroll;
}

}  // namespace cashier
