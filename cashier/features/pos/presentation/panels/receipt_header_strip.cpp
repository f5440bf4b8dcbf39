#include "cashier/features/pos/presentation/panels/receipt_header_strip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace cashier {

namespace {

const QColor kBand = QColor::fromRgb(0x64748B);
const QColor kAmber = QColor::fromRgb(0xFCD34D);

QLabel* cellLine(QWidget* parent, int pixelSize, bool bold, qreal opacity) {
  auto* label = new QLabel(parent);
  label->setAlignment(Qt::AlignCenter);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  label->setFont(font);
  QPalette palette = label->palette();
  QColor white = Qt::white;
  white.setAlphaF(opacity);
  palette.setColor(QPalette::WindowText, white);
  label->setPalette(palette);
  return label;
}

void setTint(QLabel* label, const QColor& color) {
  // Every label has its text colour set from the start, so an equal one
  // changes nothing.
  if (label->palette().color(QPalette::WindowText) == color) return;
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
}

}  // namespace

ReceiptHeaderStrip::ReceiptHeaderStrip(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("receipt-header-strip"));
  setFixedHeight(64);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(1);
  const auto cell = [&](QLabel*& value, QLabel*& caption) {
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(2);
    value = cellLine(box, 16, true, 1.0);
    caption = cellLine(box, 12, false, 0.85);
    column->addStretch(1);
    column->addWidget(value);
    column->addWidget(caption);
    column->addStretch(1);
    row->addWidget(box, 1);
  };
  cell(m_openedAt, m_guests);
  cell(m_title, m_place);
  cell(m_waiter, m_owner);
  m_guests->setObjectName(QStringLiteral("receipt-header-guests"));
  setInputs(m_inputs);
}

void ReceiptHeaderStrip::setInputs(const Inputs& inputs) {
  m_inputs = inputs;
  m_openedAt->setText(inputs.openedAt.value_or(QStringLiteral("—")));
  m_guests->setText(inputs.guests.value_or(QString()));
  m_guests->setVisible(inputs.guests.has_value());
  m_title->setText(inputs.title);
  m_place->setText(inputs.place);
  m_waiter->setText(inputs.waiterName);
  setTint(m_waiter, inputs.foreignWaiter ? kAmber : QColor(Qt::white));
  m_owner->setText(inputs.ownerCaption);
}

void ReceiptHeaderStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kBand);
  QColor rule = Qt::white;
  rule.setAlphaF(0.25);
  const int third = width() / 3;
  painter.fillRect(QRect(third, 10, 1, height() - 20), rule);
  painter.fillRect(QRect(2 * third, 10, 1, height() - 20), rule);
}

}  // namespace cashier

#include "moc_receipt_header_strip.cpp"
