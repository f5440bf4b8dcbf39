#include "cashier/features/pos/presentation/modals/modal_parts.h"

#include <utility>

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/pos_button.h"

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
  fill.setAlphaF(m_tint);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawEllipse(rect());
  // A strong tint carries a white mark, a light one the colour itself.
  const QColor mark = m_tint >= 0.4 ? QColor(Qt::white) : m_color;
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
  const auto s = [scale100](int v) { return v * scale100 / 100; };
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(s(12), s(8), s(12), s(8));
  row->setSpacing(s(12));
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
  row->addLayout(texts, 1);
  if (current) {
    auto* check = new ui_kit::IconView(ui_kit::Icon::check, s(22), kGreen);
    check->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(check);
  }
  setCursor(Qt::PointingHandCursor);
}

QSize PersonRow::sizeHint() const {
  return layout()->sizeHint();
}

void PersonRow::paintEvent(QPaintEvent*) {
  if (!isDown()) return;
  QPainter painter(this);
  painter.fillRect(rect(), ui_kit::AppColorsScope::of(this).surfaceMuted);
}

QHBoxLayout* modalHeader(QWidget* dialog, const QWidget* context, std::optional<ui_kit::Icon> icon,
                         const QColor& iconColor, const QString& title, const QString& closeKey) {
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(dialog);
  const auto s = [context](qreal v) { return qRound(scaledSize(context, v)); };
  auto* header = new QHBoxLayout;
  header->setSpacing(s(8));
  if (icon) header->addWidget(new ui_kit::IconView(*icon, s(24), iconColor));
  header->addWidget(ui_kit::styledLabel(title, s(19), QFont::Bold, colors.textPrimary), 1);
  auto* close = new ui_kit::PosButton({.onPressed =
                                           [dialog] {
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

void clearModalRows(QVBoxLayout* rows) {
  while (QLayoutItem* item = rows->takeAt(0)) {
    delete item->widget();
    delete item;
  }
}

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

QVBoxLayout* productChoiceColumn(QWidget* dialog, const QString& productName) {
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(dialog);
  auto* column = new QVBoxLayout(dialog);
  column->setContentsMargins(24, 20, 24, 20);
  column->setSpacing(10);
  column->addWidget(ui_kit::styledLabel(productName, 20, QFont::Bold, colors.textPrimary));
  return column;
}

ui_kit::PosButton* choiceButton(const QString& label, const QString& key,
                                std::function<void()> onPressed, ChoiceButtonShape shape) {
  auto* button = new ui_kit::PosButton({.label = label,
                                        .onPressed = std::move(onPressed),
                                        .minWidth = shape.fullWidth ? qInf() : 0,
                                        .height = shape.height,
                                        .outlined = true,
                                        .fontSize = shape.fontSize});
  button->setObjectName(key);
  return button;
}

}  // namespace cashier
