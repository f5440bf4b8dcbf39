/*
 * Draws the row of controls for one order line and fits it to the width it gets. The inputs decide
 * twice which controls exist: entriesOf lists their keys and widths, and build makes the widgets
 * in the same order, so that place can pair them by index. fit is plain arithmetic that either
 * stretches the row to the full width or leaves it wider than the scroll area, which then scrolls
 * sideways. Presses go straight to the functions in the inputs, and the widgets are not rebuilt
 * after construction.
 */
#include "cashier/features/pos/presentation/panels/cart_line_actions.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <algorithm>

#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/pos/cart_line_action_texts.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/elided_label.h"
#include "ui_kit/icons.h"
#include "ui_kit/status_tones.h"

namespace cashier {

namespace {

using namespace lineActionTexts;

// Sizes at scale 1, multiplied by the current scale where they are used. A change to a width here
// alters both the fit and the size hint.
constexpr double kHeight = 44;
constexpr double kGap = 8;
constexpr double kRadius = 8;  // never scaled
constexpr double kCell = 44;
constexpr double kQuantity = 42;
constexpr double kKeypad = 50;
constexpr double kButton = 46;
constexpr int kHoverMs = 200;

using Kind = CartLineActions::_ButtonStyleKind;

struct Look {
  QColor ground;
  QColor border;
  QColor content;
};

// The three marked kinds look the same in both themes. Only the normal kind asks for the
// brightness: dark takes all its colours from the tokens, light takes just the ground from them
// and the border and text from the plain action tone.
Look lookOf(Kind kind, const ui_kit::AppColorTokens& tokens) {
  const auto of = [](const ui_kit::StatusTone& t) { return Look{t.background, t.border, t.text}; };
  switch (kind) {
    case Kind::away:
      return of(ui_kit::StatusTones::takeawayMark());
    case Kind::note:
      return of(ui_kit::StatusTones::noteMark());
    case Kind::danger:
      return of(ui_kit::StatusTones::dangerMark());
    case Kind::normal:
      break;
  }
  if (tokens.brightness == ui_kit::Brightness::dark) {
    return {tokens.surface, tokens.border, tokens.textPrimary};
  }
  const ui_kit::StatusTone plain = ui_kit::StatusTones::plainAction();
  return {tokens.surface, plain.border, plain.text};
}

// Without localizations the bar falls back to English. The fallback is static, so the returned
// reference stays valid after the call.
const AppLocalizations& localizationOf(const CartLineActions::Inputs& inputs) {
  static const AppLocalizationsEn english;
  return inputs.l10n ? *inputs.l10n : english;
}

// A press target that keeps a hovered flag and fades its highlight in and out.
class HoverTarget : public QAbstractButton {
 public:
  HoverTarget(std::function<void()> action, QWidget* parent)
      : QAbstractButton(parent), m_fade(new QVariantAnimation(this)) {
    setAttribute(Qt::WA_Hover);
    // A press must not pull the keyboard focus away from the widget that holds it.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    m_fade->setDuration(kHoverMs);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
      m_level = v.toDouble();
      update();
    });
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
      if (action) action();
    });
  }

  [[nodiscard]] bool hovered() const { return m_hovered; }

 protected:
  // Each change of direction starts from the level reached so far, not from 0 or 1, so the
  // highlight never jumps. Leaving at level 0.4 fades from 0.4 to 0, over the same full duration.
  bool event(QEvent* e) override {
    if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave) {
      m_hovered = e->type() == QEvent::HoverEnter;
      m_fade->stop();
      m_fade->setStartValue(m_level);
      m_fade->setEndValue(m_hovered ? 1.0 : 0.0);
      m_fade->start();
    }
    return QAbstractButton::event(e);
  }

  // The light highlight laid over the ground while hovered or pressed.
  [[nodiscard]] QColor highlight(const QColor& content) const {
    QColor c = content;
    // A press shows at once with a fixed alpha of 0.16, whatever the fade is doing. Hovering goes
    // up to half of that: at level 0.5 the alpha is 0.04.
    c.setAlphaF(static_cast<float>((isDown() ? 0.16 : 0.08 * m_level)));
    return c;
  }

 private:
  QVariantAnimation* m_fade;
  double m_level = 0;
  bool m_hovered = false;
};

}  // namespace

// --- Stepper -----------------------------------------------------------------

class CartLineActions::_StepperCell : public HoverTarget {
 public:
  _StepperCell(ui_kit::Icon icon, QColor color, std::function<void()> action, QWidget* parent)
      : HoverTarget(std::move(action), parent), m_icon(icon), m_color(std::move(color)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), highlight(m_color));
    ui_kit::paintIcon(p, rect(), m_icon, m_color, s(this, 20));
  }

 private:
  ui_kit::Icon m_icon;
  QColor m_color;
};

// One framed box of up to three cells. The frame and the rules are painted by the group, while the
// minus and plus cells paint only their highlight and icon, and a cell without an action is not
// created.
class CartLineActions::_StepperGroup : public QWidget {
 public:
  _StepperGroup(const Inputs& inputs, QWidget* parent) : QWidget(parent) {
    const ui_kit::AppColorTokens tokens = ui_kit::AppColorsScope::of(this);
    const Look look = lookOf(Kind::normal, tokens);
    m_look = look;
    if (inputs.onMinus) {
      m_minus = new _StepperCell(ui_kit::Icon::remove, look.content, inputs.onMinus, this);
      m_minus->setObjectName(QStringLiteral("line-action-minus"));
    }
    m_quantity = new ui_kit::ElidedLabel(inputs.quantityLabel, this);
    m_quantity->setObjectName(QStringLiteral("line-action-quantity-label"));
    m_quantity->setAlignment(Qt::AlignCenter);
    QPalette palette = m_quantity->palette();
    palette.setColor(QPalette::WindowText, look.content);
    m_quantity->setPalette(palette);
    if (inputs.onPlus) {
      m_plus = new _StepperCell(ui_kit::Icon::add, ui_kit::StatusTones::actionGreen(),
                                inputs.onPlus, this);
      m_plus->setObjectName(QStringLiteral("line-action-plus"));
    }
  }

 protected:
  // Lays out minus, quantity and plus from left to right. At scale 1 and a width of 130 the minus
  // takes 0 to 44, the quantity 42 pixels from 44, and the plus starts at 86.
  void resizeEvent(QResizeEvent*) override {
    const int cell = qRound(s(this, kCell));
    int x = 0;
    if (m_minus) {
      m_minus->setGeometry(0, 0, cell, height());
      x = cell;
    }
    // The quantity takes whatever the cells leave, so a rounding difference lands here and the
    // plus cell still ends at the right edge. Without a cell its space goes to the quantity too.
    const int quantity = width() - x - (m_plus ? cell : 0);
    QFont font = m_quantity->font();
    font.setPixelSize(qMax(1, qRound(s(this, 16))));
    font.setWeight(QFont::ExtraBold);
    m_quantity->setFont(font);
    m_quantity->setGeometry(x, 0, quantity, height());
    if (m_plus) m_plus->setGeometry(x + quantity, 0, cell, height());
  }

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(m_look.border, 1));
    p.setBrush(m_look.ground);
    p.drawRoundedRect(box, kRadius, kRadius);
    // The thin rules between the cells.
    for (QWidget* cell : {static_cast<QWidget*>(m_minus), static_cast<QWidget*>(m_plus)}) {
      if (!cell) continue;
      // QRect::right() is the last pixel inside the cell, so the minus side needs one more to
      // reach the border with the quantity; the plus side begins exactly at its left().
      const qreal x = cell == m_minus ? cell->geometry().right() + 1 : cell->geometry().left();
      p.drawLine(QPointF(x, box.top()), QPointF(x, box.bottom()));
    }
  }

 private:
  Look m_look;
  _StepperCell* m_minus = nullptr;
  _StepperCell* m_plus = nullptr;
  ui_kit::ElidedLabel* m_quantity = nullptr;
};

// --- Buttons -----------------------------------------------------------------

class CartLineActions::_CartLineButton : public HoverTarget {
 public:
  struct Face {
    std::optional<ui_kit::Icon> icon{};
    QString text{};
  };

  // The look is fixed from the kind when the button is made, so a button that should show another
  // kind has to be made anew.
  _CartLineButton(Face face, Kind kind, const QString& tooltip, std::function<void()> action,
                  QWidget* parent)
      : HoverTarget(std::move(action), parent), m_face(std::move(face)), m_kind(kind) {
    setToolTip(tooltip);
    m_look = lookOf(kind, ui_kit::AppColorsScope::of(this));
  }

  [[nodiscard]] Kind kind() const { return m_kind; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards on each side, so that the one-pixel pen covers whole pixels and is not
    // cut off at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(m_look.border, 1));
    p.setBrush(m_look.ground);
    p.drawRoundedRect(box, kRadius, kRadius);
    p.setPen(Qt::NoPen);
    p.setBrush(highlight(m_look.content));
    p.drawRoundedRect(box, kRadius, kRadius);
    // The icon wins over the text: a face with both shows only the icon.
    if (m_face.icon) {
      ui_kit::paintIcon(p, box, *m_face.icon, m_look.content, s(this, 20));
      return;
    }
    QFont font = this->font();
    font.setPixelSize(qMax(1, qRound(s(this, 13))));
    font.setWeight(QFont::ExtraBold);
    p.setFont(font);
    p.setPen(m_look.content);
    p.drawText(box, Qt::AlignCenter, m_face.text);
  }

 private:
  Face m_face;
  Kind m_kind;
  Look m_look;
};

// --- The bar -------------------------------------------------------------------

namespace {

// Turns a wheel's vertical turn into a sideways scroll of the row.
class SidewaysScrollArea : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;

 protected:
  void wheelEvent(QWheelEvent* e) override {
    const QPoint delta = e->angleDelta();
    // A sideways turn is used as it is, and only without one does the vertical turn stand in. A
    // usual wheel notch of 120 moves the row by 60 pixels.
    const int step = delta.x() != 0 ? delta.x() : delta.y();
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - step / 2);
    // Accepted even at either end of the row, so the turn does not pass on to a scrolling parent.
    e->accept();
  }
};

}  // namespace

// The order and the conditions must match those in build(), because place() gives the width at
// index i to the widget at index i. The stepper's width follows its cells: 42 alone, 86 with one
// action, 130 with both.
std::vector<CartLineActions::Entry> CartLineActions::entriesOf(const Inputs& inputs) {
  std::vector<Entry> entries;
  entries.push_back({"line-action-stepper",
                     kQuantity + (inputs.onMinus ? kCell : 0) + (inputs.onPlus ? kCell : 0)});
  if (inputs.onEnterQuantity) entries.push_back({"line-action-keypad", kKeypad});
  if (inputs.onEditWeight) entries.push_back({"line-action-weight", kButton});
  if (inputs.onMoveToGuest) entries.push_back({"line-action-move", kButton});
  if (inputs.onToggleTakeaway) entries.push_back({"line-action-takeaway", kButton});
  if (inputs.onNote) entries.push_back({"line-action-note", kButton, true});
  if (inputs.onDelete) entries.push_back({"line-action-delete", kButton});
  return entries;
}

// Adds up the scaled widths and gaps and compares them with the width available. Stepper 130,
// keypad 50, note 46 and delete 46 with three gaps of 8 need 296 at scale 1. With 320 available
// the row fills and the note grows by 24 to 70; with 280 it keeps its widths and scrolls.
CartLineActions::Fit CartLineActions::fit(const std::vector<Entry>& entries, double available,
                                          double scale) {
  Fit fit;
  for (const Entry& e : entries) fit.widths.push_back(e.width * scale);
  double needed = 0;
  for (double w : fit.widths) needed += w;
  if (entries.size() > 1) needed += kGap * scale * static_cast<double>(entries.size() - 1);
  // Stays the natural width even when an entry is stretched below, which is what the size hint
  // relies on.
  fit.neededWidth = needed;
  fit.fills = needed <= available;
  if (fit.fills) {
    for (size_t i = 0; i < entries.size(); ++i) {
      // The whole surplus goes to each stretching entry, so the sum is right only while at most
      // one entry stretches. entriesOf marks just the note; without it the surplus stays empty at
      // the end of the row.
      if (entries[i].stretches) fit.widths[i] += available - needed;
    }
  }
  return fit;
}

CartLineActions::CartLineActions(Inputs inputs, QWidget* parent)
    : QWidget(parent), m_inputs(std::move(inputs)) {
  setObjectName(QStringLiteral("cart-line-actions"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  build();
}

double CartLineActions::scale() const {
  return s(this, 1);
}

void CartLineActions::build() {
  m_entries = entriesOf(m_inputs);
  m_scroll = new SidewaysScrollArea(this);
  m_scroll->setFrameShape(QFrame::NoFrame);
  m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The row's size is set by place(). A resizable scroll area would size the row itself and undo
  // that.
  m_scroll->setWidgetResizable(false);
  m_scroll->viewport()->setAutoFillBackground(false);
  // A finger or a pen drags the row; a mouse turns its wheel.
  QScroller::grabGesture(m_scroll->viewport(), QScroller::TouchGesture);
  // Made without a parent; setWidget below hands it to the scroll area, which then owns it and the
  // controls in it.
  m_row = new QWidget;
  m_row->setAutoFillBackground(false);
  const AppLocalizations& l10n = localizationOf(m_inputs);
  m_widgets.push_back(new _StepperGroup(m_inputs, m_row));
  const auto add = [&](const char* key, _CartLineButton::Face face, Kind kind,
                       const QString& tooltip, const std::function<void()>& action) {
    // The same test as in entriesOf: a control skipped here must also be missing there, or every
    // later one would get its neighbour's width.
    if (!action) return;
    auto* button = new _CartLineButton(std::move(face), kind, tooltip, action, m_row);
    button->setObjectName(QString::fromLatin1(key));
    m_widgets.push_back(button);
  };
  add("line-action-keypad", {.text = QStringLiteral("123")}, Kind::normal,
      l10n.text(kEnterQuantity), m_inputs.onEnterQuantity);
  add("line-action-weight", {.icon = ui_kit::Icon::scale}, Kind::normal, l10n.text(kWeight),
      m_inputs.onEditWeight);
  add("line-action-move", {.icon = ui_kit::Icon::personPin}, Kind::normal, l10n.text(kMoveToGuest),
      m_inputs.onMoveToGuest);
  add("line-action-takeaway", {.icon = ui_kit::Icon::takeoutDining},
      m_inputs.takeaway ? Kind::away : Kind::normal, l10n.text(kTakeaway),
      m_inputs.onToggleTakeaway);
  add("line-action-note", {.icon = ui_kit::Icon::stickyNote},
      m_inputs.hasNote ? Kind::note : Kind::normal, l10n.text(kNote), m_inputs.onNote);
  add("line-action-delete", {.icon = ui_kit::Icon::deleteOutline}, Kind::danger, l10n.text(kDelete),
      m_inputs.onDelete);
  m_scroll->setWidget(m_row);
  // The scroll area fills what it is given; the bar shows the column's ground.
  m_row->setAutoFillBackground(false);
}

// Runs the fit for the current width and scale, places each control and then sizes the row. It
// needs build() to have run, since it uses the entries, the widgets and the scroll area.
void CartLineActions::place() {
  const QRect area = contentsRect();
  m_scroll->setGeometry(area);
  const double k = scale();
  m_fit = fit(m_entries, area.width(), k);
  const int height = area.height();
  // Placed from the running sum, so that rounding never adds up along the row.
  double x = 0;
  for (size_t i = 0; i < m_widgets.size() && i < m_fit.widths.size(); ++i) {
    // Both edges are rounded from the exact position. At scale 1.25 two buttons of 57.5 with a gap
    // of 10 span 0 to 58 and 68 to 125, one pixel apart in width but without drift.
    const int left = qRound(x);
    const int right = qRound(x + m_fit.widths[i]);
    m_widgets[i]->setGeometry(left, 0, right - left, height);
    x += m_fit.widths[i] + kGap * k;
  }
  // A filling row matches the viewport and cannot scroll. Otherwise the width is rounded up so
  // that the last control is not clipped by a fraction of a pixel.
  const int rowWidth = m_fit.fills ? area.width() : qCeil(m_fit.neededWidth);
  m_row->resize(rowWidth, height);
}

QSize CartLineActions::sizeHint() const {
  const QMargins m = contentsMargins();
  const double k = scale();
  // Only neededWidth is read, and it does not depend on the width passed. The result stays local,
  // so asking for a hint leaves currentFit() as the last layout set it.
  const Fit natural = fit(m_entries, 0, k);
  return {qCeil(natural.neededWidth) + m.left() + m.right(),
          qRound(kHeight * k) + m.top() + m.bottom()};
}

QSize CartLineActions::minimumSizeHint() const {
  // The row scrolls: the bar never asks for more than it is given.
  const QMargins m = contentsMargins();
  return {0, qRound(kHeight * scale()) + m.top() + m.bottom()};
}

void CartLineActions::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

// The height is fixed, so it has to be set again whenever the scale or the margins may have
// changed. Changed settings or margins also place the controls again at once, since the bar's own
// size may stay the same and bring no resize event.
bool CartLineActions::event(QEvent* event) {
  if (event->type() == PosSettingsChangeEvent::type() ||
      event->type() == QEvent::ContentsRectChange) {
    setFixedHeight(sizeHint().height());
    place();
  }
  // The scale is read through the widget itself, so the height is taken again once the bar has its
  // parent or is shown.
  if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) {
    setFixedHeight(sizeHint().height());
  }
  return QWidget::event(event);
}

}  // namespace cashier

#include "moc_cart_line_actions.cpp"
