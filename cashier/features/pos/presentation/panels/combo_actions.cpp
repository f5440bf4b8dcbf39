/*
 * Builds the row of controls under a combo block: edit on the left, and the count between its
 * remove and add buttons on the right. The row is a picture of the block at the time of the call;
 * a tap only passes the block's instance id to the matching action, and the number shown does not
 * change by itself. The buttons add a fading hover glow on top of what PosButton paints.
 */
#include "cashier/features/pos/presentation/panels/combo_actions.h"

#include <QCursor>
#include <QEnterEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVariantAnimation>

#include "cashier/features/pos/presentation/panels/receipt_metrics.h"
#include "cashier/features/pos/presentation/panels/receipt_widget_style.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/pos/receipt_texts.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/receipt_tones.h"

namespace cashier {

namespace {

using namespace receiptTexts;

using ui_kit::ReceiptTones;

// A small button of a combo block: it keeps a hovered flag while the pointer
// is over it and fades its highlight in and out over 200 ms.
class ComboCountButton : public ui_kit::PosButton {
 public:
  ComboCountButton(Options options, QWidget* parent)
      : ui_kit::PosButton(std::move(options), parent), m_fade(new QVariantAnimation(this)) {
    m_fade->setDuration(200);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
      m_level = value.toReal();
      update();
    });
    // Set from the start so the property exists before the pointer first enters. It holds the
    // hover target, while m_level holds how far the fade has come.
    setProperty("hovered", false);
  }

 protected:
  void enterEvent(QEnterEvent* event) override {
    fadeTo(true);
    ui_kit::PosButton::enterEvent(event);
  }

  void leaveEvent(QEvent* event) override {
    fadeTo(false);
    ui_kit::PosButton::leaveEvent(event);
  }

  // A list placing its rows moves the button away from a still pointer
  // without telling it the pointer left.
  void moveEvent(QMoveEvent* event) override {
    // The button already has its new position when this event arrives, so mapping the cursor tells
    // whether it is still over the button. Without the check the glow would stay lit on a row that
    // moved away.
    if (property("hovered").toBool() && !rect().contains(mapFromGlobal(QCursor::pos()))) {
      fadeTo(false);
    }
    ui_kit::PosButton::moveEvent(event);
  }

  void paintEvent(QPaintEvent* event) override {
    ui_kit::PosButton::paintEvent(event);
    // A button disabled while hovered drops its glow at once, whatever level the fade has reached.
    if (m_level <= 0 || !isEnabled()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor glow = ReceiptTones::green();
    // The glow lies over the finished button, icon included, so it stays faint: 0.12 opacity at
    // full level, 0.06 halfway.
    glow.setAlphaF(0.12 * m_level);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
  }

 private:
  void fadeTo(bool hovered) {
    setProperty("hovered", hovered);
    m_fade->stop();
    // Continues from the level now shown, so a quick leave and return does not flicker. Repeating
    // the same target merely runs on to the same end.
    m_fade->setStartValue(m_level);
    m_fade->setEndValue(hovered ? 1.0 : 0.0);
    m_fade->start();
  }

  QVariantAnimation* m_fade;
  qreal m_level = 0;
};

}  // namespace

// The widgets made here are children of the panel, so deleting the panel removes the whole row. An
// action left empty gives a button with an empty handler.
QWidget* comboActions(const SelectedCombo& block, const ComboBlockActions& actions,
                      const AppLocalizations& l10n, QWidget* parent) {
  const ReceiptTypography type = receiptTypography(parent);
  // The scaled size of one unit, multiplied into each measure below: at 1.5 a button is 51 by 45.
  const double k = s(parent, 1);
  auto* panel = new QWidget(parent);
  panel->setObjectName(QStringLiteral("receipt-combo-actions"));
  auto* bar = new QHBoxLayout(panel);
  bar->setContentsMargins(qRound(13 * k), qRound(4 * k), qRound(14 * k), 0);
  bar->setSpacing(qRound(10 * k));
  // Sets apart the object names of several blocks: with first equal to 3, the add button is
  // "combo-add-3".
  const std::string index = std::to_string(block.first);
  const auto button = [&](const char* key, ui_kit::Icon icon,
                          const std::function<void(const std::string&)>& action) {
    // The handler outlives this call, so it keeps its own copies of the action and the id;
    // references to block or actions could dangle by the time of a tap.
    auto* made = new ComboCountButton(
        {.onPressed = action
                          ? std::function<void()>([action, id = block.instanceId] { action(id); })
                          : std::function<void()>(),
         .icon = icon,
         .color = ReceiptTones::slate(),
         .minWidth = 34 * k,
         .height = 30 * k,
         .outlined = true,
         .fontSize = 18 * k},
        panel);
    made->setObjectName(QString::fromStdString(key + index));
    made->setFixedSize(qRound(34 * k), qRound(30 * k));
    return made;
  };
  bar->addWidget(button("combo-edit-", ui_kit::Icon::edit, actions.onEdit));
  // Takes up the spare width, which holds edit at the left edge and pushes the count group to the
  // right.
  bar->addStretch(1);
  const ui_kit::AppColorTokens tokens = ui_kit::AppColorsScope::of(parent);
  auto* caption = new QLabel(l10n.text(kComboCount), panel);
  setReceiptFont(caption, type.lineNoteSize, QFont::Normal);
  setReceiptInk(caption, ReceiptTones::secondary(tokens));
  bar->addWidget(caption);
  bar->addWidget(button("combo-remove-", ui_kit::Icon::remove, actions.onRemove));
  auto* count = new QLabel(QString::number(block.copies), panel);
  setReceiptFont(count, type.lineTitleSize, QFont::ExtraBold);
  setReceiptInk(count, tokens.textPrimary);
  count->setObjectName(QString::fromStdString("combo-count-" + index));
  bar->addWidget(count);
  bar->addWidget(button("combo-add-", ui_kit::Icon::add, actions.onAdd));
  return panel;
}

}  // namespace cashier
