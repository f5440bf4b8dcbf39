/*
 * Lays out three cells of equal stretch, split by thin rules, on a slate ground that the strip
 * paints itself. Text comes in through setInputs, which hands each cell a value, an optional
 * caption and a colour. Sizes come from applySizes, which reads the settings through the strip's
 * place in the widget tree. For that reason it runs again on a settings change and on a new
 * parent, not just when the inputs change.
 */
#include "cashier/features/pos/presentation/panels/receipt_header_strip.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "cashier/features/pos/presentation/panels/receipt_metrics.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "ui_kit/elided_label.h"
#include "ui_kit/pos_modal_tones.h"
#include "ui_kit/receipt_tones.h"

namespace cashier {

namespace {

// A label that merely inherits the right colour still gets a palette of its own here, so that a
// later change of its parent's palette cannot recolour it.
void tint(QWidget* label, const QColor& color) {
  // A palette set anew repaints and re-polishes even when equal.
  if (label->testAttribute(Qt::WA_SetPalette) &&
      label->palette().color(QPalette::WindowText) == color) {
    return;
  }
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
}

QColor whiteAt(qreal opacity) {
  QColor white = ui_kit::PosModalTones::onAccent();
  white.setAlphaF(opacity);
  return white;
}

}  // namespace

// A value over an optional caption, both centred on one line.
class ReceiptHeaderStrip::Cell : public QWidget {
 public:
  explicit Cell(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 0, 6, 0);
    column->setSpacing(2);
    value = new ui_kit::ElidedLabel({}, this);
    caption = new ui_kit::ElidedLabel({}, this);
    value->setAlignment(Qt::AlignCenter);
    caption->setAlignment(Qt::AlignCenter);
    tint(value, ui_kit::PosModalTones::onAccent());
    tint(caption, whiteAt(0.85));
    column->addStretch(1);
    column->addWidget(value);
    column->addWidget(caption);
    column->addStretch(1);
  }

  // Without a caption the label is hidden and leaves the layout, so the value is centred alone. An
  // empty but present string keeps the caption's row. The title and waiter cells pass plain
  // strings, so they keep that row even when the text is empty.
  void set(const QString& text, const std::optional<QString>& under, const QColor& color) {
    value->setText(text);
    tint(value, color);
    caption->setText(under.value_or(QString()));
    caption->setVisible(under.has_value());
  }

  void size(double valuePixels, double captionPixels) {
    // A font set anew re-polishes the label and asks for a layout even when equal.
    QFont font = value->font();
    // QFont refuses a pixel size of 0 or less, hence the lower bound of 1. The caption's font
    // below is built from this same copy, so it shares the value's family.
    font.setPixelSize(qMax(1, qRound(valuePixels)));
    font.setBold(true);
    if (font != value->font() || !value->testAttribute(Qt::WA_SetFont)) value->setFont(font);
    font.setPixelSize(qMax(1, qRound(captionPixels)));
    font.setWeight(QFont::Medium);
    if (font != caption->font() || !caption->testAttribute(Qt::WA_SetFont)) {
      caption->setFont(font);
    }
  }

  ui_kit::ElidedLabel* value;
  ui_kit::ElidedLabel* caption;
};

QColor ReceiptHeaderStrip::dividerColor() {
  return whiteAt(0.25);
}

ReceiptHeaderStrip::ReceiptHeaderStrip(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("receipt-header-strip"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  for (int i = 0; i < 3; ++i) {
    if (i > 0) row->addWidget(divider());
    m_cells[i] = new Cell(this);
    row->addWidget(m_cells[i], 1);
  }
  m_cells[0]->caption->setObjectName(QStringLiteral("receipt-header-guests"));
  // m_shown is still false here, so the default inputs get past the equality check and the cells
  // are filled once. All three cells must exist by now, because applySizes walks the whole array.
  setInputs(m_inputs);
}

QWidget* ReceiptHeaderStrip::divider() {
  auto* rule = new QWidget(this);
  rule->setObjectName(QStringLiteral("receipt-header-divider"));
  rule->setFixedWidth(1);
  rule->setAutoFillBackground(true);
  QPalette palette = rule->palette();
  palette.setColor(QPalette::Window, dividerColor());
  rule->setPalette(palette);
  return rule;
}

void ReceiptHeaderStrip::setInputs(const Inputs& inputs) {
  // The column hands the same header with most order changes.
  if (m_shown && inputs == m_inputs) {
    // Equal inputs say nothing about the settings, so the sizes are still brought up to date.
    applySizes();
    return;
  }
  m_shown = true;
  m_inputs = inputs;
  // A missing opening time shows a dash, while missing guests drop the caption.
  m_cells[0]->set(inputs.openedAt.value_or(QStringLiteral("—")), inputs.guests,
                  ui_kit::PosModalTones::onAccent());
  m_cells[1]->set(inputs.title, inputs.place, ui_kit::PosModalTones::onAccent());
  m_cells[2]->set(inputs.waiterName, inputs.ownerCaption,
                  inputs.foreignWaiter ? ui_kit::ReceiptTones::amberBright()
                                       : ui_kit::PosModalTones::onAccent());
  // A strip made before it hung below the settings holder takes its sizes now.
  applySizes();
}

void ReceiptHeaderStrip::applySizes() {
  const ReceiptTypography type = receiptTypography(this);
  setFixedHeight(qRound(s(this, 64)));
  for (Cell* cell : m_cells) {
    cell->size(s(this, type.headerValueSize), s(this, type.headerLabelSize));
  }
}

bool ReceiptHeaderStrip::event(QEvent* event) {
  if (event->type() == PosSettingsChangeEvent::type() || event->type() == QEvent::ParentChange) {
    applySizes();
  }
  return QWidget::event(event);
}

void ReceiptHeaderStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), ui_kit::ReceiptTones::slate());
}

}  // namespace cashier

#include "moc_receipt_header_strip.cpp"
