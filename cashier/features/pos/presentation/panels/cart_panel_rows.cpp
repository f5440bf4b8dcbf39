/*
 * Builds the widgets for the rows of the cart list, and the list view that shows them.
 * makeCartRowWidget picks a builder by the type held in the row's variant, and the builder binds
 * the callbacks in CartRowCalls to that row's index or combo id. CartRowsView gets both a row's
 * widget and its estimated height from two functions it is given, while apply brings in new rows
 * together with ready-made panels. estimateCartRowHeight repeats the builders' margins and
 * spacings as plain arithmetic, so a change to a tile's layout has to be made in both places.
 */
#include "cashier/features/pos/presentation/panels/cart_panel_rows.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

#include "cashier/features/pos/domain/combo_blocks.h"
#include "cashier/features/pos/domain/kitchen_cancel.h"
#include "cashier/features/pos/presentation/panels/kitchen_badges.h"
#include "cashier/features/settings/domain/pos_settings.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/pos/cart_texts.h"
#include "core/utils/money.h"
#include "ui_kit/cart_tones.h"
#include "ui_kit/elided_label.h"

namespace cashier {

namespace {

using ui_kit::CartTones;
using ui_kit::Icon;

using namespace cartTexts;

// Settings colours are read as 0xAARRGGBB, and the mask keeps the low 32 bits. fromRgba keeps the
// alpha byte, so 0x80FF0000 gives a half-transparent red; the QColor constructor that takes a QRgb
// would drop the alpha.
QColor argb(int64_t value) {
  return QColor::fromRgba(static_cast<QRgb>(value & 0xFFFFFFFF));
}

QString money(double amount) {
  return QString::fromStdString(core::formatCurrency(amount));
}

// Starts from a copy of the base font, so the family is kept and only size, weight and slant
// change. The size is at least 1 because Qt rejects a pixel size of zero or less.
QFont sized(const QFont& base, double pixels, bool bold = false, bool italic = false) {
  QFont font = base;
  font.setPixelSize(qMax(1, qRound(pixels)));
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

// Asked for every row on every layout of the list: measured once per size.
int lineHeight(double pixels) {
  static std::unordered_map<int, int> measured;
  // The key is the rounded size, the same rounding sized() does, so 13.6 and 14.4 share the entry
  // for 14. The measure uses the default font at normal weight, also for texts that a tile draws
  // in bold.
  const int key = qMax(1, qRound(pixels));
  const auto found = measured.find(key);
  if (found != measured.end()) return found->second;
  return measured[key] = QFontMetrics(sized(QFont(), pixels)).height();
}

// Label can be any class built from a text and a parent; QLabel and the eliding label are used
// here. Setting the colour without naming a colour group sets it for all of them, so the ink stays
// the same when the label is inactive or disabled.
template <class Label>
Label* text(QWidget* parent, const QString& value, const QFont& font, const QColor& ink) {
  auto* label = new Label(value, parent);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, ink);
  label->setPalette(palette);
  return label;
}

// Side of the square control buttons and height of the takeaway chip: at scale 1 it is 40 on a
// phone and 44 elsewhere. The height estimate uses it too, so the buttons and the estimate change
// together.
int controlSide(bool phone, double scale) {
  return qRound((phone ? 40 : 44) * scale);
}

// A card ground with an optional coloured edge on its left.
class Card : public QWidget {
 public:
  Card(QColor ground, std::optional<QColor> edge, int indent, QWidget* parent = nullptr)
      : QWidget(parent), m_ground(ground), m_edge(edge), m_indent(indent) {}
  /// A tap on the card's own ground, not on one of its controls.
  void setOnTap(std::function<void()> tap) { m_tap = std::move(tap); }

 protected:
  // The strip left of the indent stays unpainted, so the list shows through beside a combo member.
  // With an indent of 14 and a width of 300 the ground covers 286 pixels, and the edge takes the
  // first 3 of those.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QRect box = rect().adjusted(m_indent, 0, 0, 0);
    p.fillRect(box, m_ground);
    if (m_edge) p.fillRect(QRect(box.left(), box.top(), 3, box.height()), *m_edge);
  }
  // Accepting the press makes this card the receiver of the tap. Without a tap handler the default
  // handling ignores the event and it moves on to the parent, which is how a press on the picture
  // inside a tile still reaches the tile.
  void mousePressEvent(QMouseEvent* event) override {
    if (m_tap) {
      event->accept();
    } else {
      QWidget::mousePressEvent(event);
    }
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    QWidget::mouseReleaseEvent(event);
    // Releasing outside the card cancels the tap. The handler is copied to a local and called last
    // because it may rebuild the cart and with it this card; nothing of the card is touched after
    // the call.
    if (m_tap && rect().contains(event->position().toPoint())) {
      const auto tap = m_tap;
      tap();
    }
  }

 private:
  std::function<void()> m_tap;
  QColor m_ground;
  std::optional<QColor> m_edge;
  int m_indent;
};

// The takeaway chip of a tile.
class SaboyToggle : public QAbstractButton {
 public:
  // The on state is fixed at construction and the button is not checkable: a click only runs the
  // action, and the chip shows a new state when the tile is built again.
  SaboyToggle(bool on, const QString& label, int height, QColor controlGround, QColor controlInk,
              std::function<void()> action, QWidget* parent)
      : QAbstractButton(parent), m_on(on), m_ground(controlGround), m_ink(controlInk) {
    setObjectName(QStringLiteral("cart-line-takeaway"));
    setText(label);
    setFixedHeight(height);
    setCheckable(false);
    setCursor(Qt::PointingHandCursor);
    QObject::connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
      if (action) action();
    });
  }
  [[nodiscard]] bool isOn() const { return m_on; }
  QSize sizeHint() const override {
    const QFontMetrics metrics(font());
    const int icon = height() / 2;
    // The icon side is half the height, and the on state reserves room for the check mark as well.
    // With a height of 40 and a text 50 wide this gives 50 + 40 + 24 = 114 when off and 134 when
    // on; the painted content then ends at 82 or at 106.
    return {metrics.horizontalAdvance(text()) + icon * (m_on ? 3 : 2) + 24, height()};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = m_on ? CartTones::orange() : m_ink;
    p.setPen(Qt::NoPen);
    p.setBrush(m_on ? CartTones::orangeGround() : m_ground);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    const int icon = height() / 2;
    int x = 8;
    ui_kit::paintIcon(p, QRectF(x, (height() - icon) / 2.0, icon, icon), Icon::takeoutDining, ink,
                      icon);
    x += icon + 4;
    p.setPen(ink);
    const int width = QFontMetrics(font()).horizontalAdvance(text());
    p.drawText(QRect(x, 0, width, height()), Qt::AlignVCenter, text());
    if (m_on) {
      ui_kit::paintIcon(p, QRectF(x + width + 4, (height() - icon) / 2.0, icon, icon), Icon::check,
                        ink, icon);
    }
  }

 private:
  bool m_on;
  QColor m_ground;
  QColor m_ink;
};

// The quantity between minus and plus: underlined with dots when it opens
// the quantity dialog.
class QuantityText : public QAbstractButton {
 public:
  QuantityText(const QString& label, bool tappable, std::function<void()> action, QWidget* parent)
      : QAbstractButton(parent), m_tappable(tappable) {
    setObjectName(QStringLiteral("cart-line-quantity"));
    setText(label);
    // Without the quantity dialog the text is a disabled button, so it takes no clicks and
    // paintEvent leaves out the dots.
    setEnabled(tappable);
    QObject::connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
      if (action) action();
    });
  }
  QSize sizeHint() const override {
    const QFontMetrics metrics(font());
    // The 6 extra pixels of height leave room for the dotted line. With a text height of 20 the
    // hint is 26, and paintEvent puts the line at (26 + 20) / 2 = 23, just under the text. The
    // minimum width of 28 keeps the minus and plus buttons from closing in on a single digit.
    return {qMax(28, metrics.horizontalAdvance(text()) + 12), metrics.height() + 6};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The active colour group is asked for by name, so a quantity that cannot be tapped keeps its
    // full ink although the widget is disabled.
    p.setPen(palette().color(QPalette::Active, QPalette::WindowText));
    p.drawText(rect(), Qt::AlignCenter, text());
    if (!m_tappable) return;
    const QFontMetrics metrics(font());
    const int width = metrics.horizontalAdvance(text());
    const int left = (this->width() - width) / 2;
    const int y = (height() + metrics.height()) / 2;
    QPen dotted(palette().color(QPalette::Active, QPalette::WindowText), 1, Qt::DotLine);
    p.setPen(dotted);
    p.drawLine(left, y, left + width, y);
  }

 private:
  bool m_tappable;
};

// A small outlined button of the combo header.
class ComboCountButton : public QAbstractButton {
 public:
  ComboCountButton(Icon icon, const char* key, double scale, QColor ink, QColor border,
                   std::function<void()> action, QWidget* parent)
      : QAbstractButton(parent), m_icon(icon), m_ink(ink), m_border(border) {
    setObjectName(QString::fromLatin1(key));
    setFixedSize(qRound(32 * scale), qRound(28 * scale));
    // This has to come before the connect below, which moves the action away and leaves nothing to
    // test.
    setEnabled(static_cast<bool>(action));
    QObject::connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
      if (action) action();
    });
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(m_border, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    QColor ink = m_ink;
    if (!isEnabled()) ink.setAlphaF(0.4f);
    const qreal side = height() * 0.6;
    ui_kit::paintIcon(p, QRectF((width() - side) / 2, (height() - side) / 2, side, side), m_icon,
                      ink, side);
  }

 private:
  Icon m_icon;
  QColor m_ink;
  QColor m_border;
};

// An empty result is a signal of its own: the control buttons disable themselves when they are
// given no action. The returned function holds copies of the callback and the index, so it stays
// valid after the CartRowCalls it came from is gone.
std::function<void()> bound(bool present, const std::function<void(size_t)>& call, size_t index) {
  if (!present || !call) return {};
  return [call, index] { call(index); };
}

// The same as bound, for combo blocks, which are addressed by instance id instead of line index.
// The id is copied as well, since the row may be replaced while its widget lives.
std::function<void()> boundId(bool present, const std::function<void(const std::string&)>& call,
                              const std::string& id) {
  if (!present || !call) return {};
  return [call, id] { call(id); };
}

// Builds the tile from top to bottom: picture and texts, the takeaway chip if there is one, a thin
// rule, then the controls. The tile is returned without a parent, so the caller has to take it
// over; everything inside it is owned by the tile.
QWidget* itemTile(const CartItemRow& row, const CartRowControls& c, bool selected,
                  const AppLocalizations& l10n, const PosSettings& ps, double k, bool phone,
                  const CartRowCalls& calls) {
  const core::OrderItem& item = row.item;
  const int indent = row.comboMember ? qRound(14 * k) : 0;
  auto* tile =
      new Card(selected ? CartTones::greenGround() : argb(ps.cartItemBg),
               row.inTakeawaySection ? std::optional(CartTones::orange()) : std::nullopt, indent);
  tile->setObjectName(QStringLiteral("cart-item-") + QString::number(row.index));
  tile->setProperty("selected", selected);
  // Selecting the line opens its bar of actions under it.
  tile->setOnTap(bound(true, calls.tap, row.index));
  const int pad = qRound(ps.cartItemPadding);
  auto* column = new QVBoxLayout(tile);
  // The left margin starts after the indent and, in the takeaway section, after the 3 pixel
  // coloured edge. With a padding of 8, a combo member at scale 1 in that section gets 14 + 8 + 3
  // = 25.
  column->setContentsMargins(indent + pad + (row.inTakeawaySection ? 3 : 0), pad, pad, pad);
  column->setSpacing(6);

  auto* top = new QHBoxLayout();
  top->setSpacing(pad);
  const int side = qRound(ps.cartItemImageSize);
  auto* picture = new Card(CartTones::placeholder(), std::nullopt, 0, tile);
  picture->setFixedSize(side, side);
  auto* pictureBox = new QVBoxLayout(picture);
  pictureBox->setContentsMargins(0, 0, 0, 0);
  pictureBox->addWidget(
      new ui_kit::IconView(Icon::restaurant, side * 0.5, CartTones::placeholderInk(), picture), 0,
      Qt::AlignCenter);
  top->addWidget(picture, 0, Qt::AlignTop);

  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  auto* titleRow = new QHBoxLayout();
  auto* title = text<ui_kit::ElidedLabel>(tile, QString::fromStdString(item.productName),
                                          sized(tile->font(), ps.cartItemTitleSize, true),
                                          argb(ps.cartItemTitleColor));
  title->setObjectName(QStringLiteral("cart-line-title"));
  titleRow->addWidget(title, 1);
  auto* total =
      text<QLabel>(tile, QString::fromStdString(lineTotalLabel(item)),
                   sized(tile->font(), ps.cartItemPriceSize, true), argb(ps.cartItemPriceColor));
  total->setObjectName(QStringLiteral("cart-line-total"));
  titleRow->addWidget(total);
  texts->addLayout(titleRow);
  texts->addWidget(text<ui_kit::ElidedLabel>(
      tile, QString::fromStdString(lineQuantityPriceLabel(item)),
      sized(tile->font(), ps.cartItemSubtitleSize), argb(ps.cartItemSubtitleColor)));
  if (const auto status = lineKitchenStatus(item)) {
    texts->addWidget(new KitchenStatusBadge(l10n, *status, tile), 0, Qt::AlignLeft);
  }
  if (!item.modifiers.empty()) {
    QStringList names;
    for (const auto& modifier : item.modifiers)
      names << QString::fromStdString(modifier.optionName);
    texts->addWidget(text<ui_kit::ElidedLabel>(tile, names.join(QStringLiteral(", ")),
                                               sized(tile->font(), ps.cartItemSubtitleSize),
                                               argb(ps.cartItemModifierColor)));
  }
  if (item.note && !item.note->empty()) {
    texts->addWidget(text<ui_kit::ElidedLabel>(
        tile, QString::fromStdString(*item.note),
        sized(tile->font(), ps.cartItemSubtitleSize, false, true), argb(ps.cartItemNoteColor)));
  }
  // Takes up the spare height when the picture is taller than the texts, so the texts stay at the
  // top together.
  texts->addStretch(1);
  top->addLayout(texts, 1);
  column->addLayout(top);

  const QColor ground = argb(ps.cartControlBg);
  const QColor ink = argb(ps.cartItemTitleColor);
  const int control = controlSide(phone, k);
  if (c.takeawayChip) {
    auto* chip = new SaboyToggle(row.inTakeawaySection, l10n.text(kTakeaway), control, ground, ink,
                                 bound(true, calls.toggleTakeaway, row.index), tile);
    chip->setFont(sized(tile->font(), 13 * k, true));
    column->addWidget(chip, 0, Qt::AlignLeft);
  }
  auto* rule = new Card(argb(ps.cartItemDividerColor), std::nullopt, 0, tile);
  rule->setFixedHeight(1);
  column->addWidget(rule);

  auto* controls = new QHBoxLayout();
  controls->setSpacing(qRound(6 * k));
  // A line flagged for weighing counts as waiting until it has a weight above zero: no weight and
  // a weight of 0 both turn the scale button amber, while 0.35 does not.
  const bool awaitsWeighing = item.pendingWeigh && !(item.weight && *item.weight > 0);
  const bool hasNote = item.note && !item.note->empty();
  const auto button = [&](Icon icon, const char* key, QColor buttonInk, std::function<void()> act) {
    auto* b = new CartControlButton(icon, ground, buttonInk, phone, k, std::move(act), tile);
    b->setObjectName(QString::fromLatin1(key));
    controls->addWidget(b);
    return b;
  };
  button(Icon::stickyNote, "cart-line-note", hasNote ? CartTones::amber() : ink,
         bound(c.note, calls.note, row.index));
  // The weight button is left out altogether when it does not apply. The note, minus, plus and
  // delete buttons are always made and only lose their action, so they keep their places from tile
  // to tile.
  if (c.weight) {
    button(Icon::scale, "cart-line-weight", awaitsWeighing ? CartTones::amber() : ink,
           bound(true, calls.editWeight, row.index));
  }
  controls->addStretch(1);
  const size_t index = row.index;
  // calls is captured by reference, which is fine while the tile is being built. The function
  // handed to the button must outlive that, so it takes its own copy of calls.step along with the
  // index and the direction.
  const auto step = [&calls, index](int by) -> std::function<void()> {
    if (!calls.step) return {};
    return [call = calls.step, index, by] { call(index, by); };
  };
  button(Icon::remove, "cart-line-minus", ink, c.steps ? step(-1) : std::function<void()>());
  auto* quantity = new QuantityText(QString::fromStdString(lineQuantityLabel(item)), c.quantityTap,
                                    bound(c.quantityTap, calls.editQuantity, row.index), tile);
  quantity->setFont(sized(tile->font(), 15 * k, true));
  QPalette palette = quantity->palette();
  palette.setColor(QPalette::WindowText, ink);
  quantity->setPalette(palette);
  controls->addWidget(quantity);
  button(Icon::add, "cart-line-plus", ink, c.steps ? step(+1) : std::function<void()>());
  // The layout already puts its own spacing between the plus and delete buttons, so only the
  // difference is added: at scale 1 that is 12 - 6 = 6, for a gap of 12. The wider gap sets delete
  // apart from plus.
  controls->addSpacing(qRound(12 * k) - controls->spacing());
  button(Icon::deleteOutline, "cart-line-delete", CartTones::red(),
         bound(c.remove, calls.remove, row.index));
  column->addLayout(controls);
  return tile;
}

// The left margin includes 3 pixels for the green edge. The edit button appears only when editing
// is allowed, while minus and plus are always there and go faint without an action, so the copy
// count keeps its place between them.
QWidget* comboHeader(const ComboHeaderRow& row, const CartRowControls& c, const PosSettings& ps,
                     double k, const CartRowCalls& calls) {
  auto* card = new Card(argb(ps.cartItemBg), CartTones::green(), 0);
  card->setObjectName(QStringLiteral("cart-combo-") + QString::fromStdString(row.instanceId));
  auto* line = new QHBoxLayout(card);
  line->setContentsMargins(qRound(10 * k) + 3, qRound(6 * k), qRound(8 * k), qRound(6 * k));
  line->setSpacing(qRound(6 * k));
  const QColor ink = argb(ps.cartItemTitleColor);
  line->addWidget(new ui_kit::IconView(Icon::localOffer, 18 * k, CartTones::green(), card));
  auto* name = text<ui_kit::ElidedLabel>(card, QString::fromStdString(row.name),
                                         sized(card->font(), 14 * k, true), ink);
  line->addWidget(name, 1);
  auto* sum = text<QLabel>(card, money(row.sum), sized(card->font(), 14 * k, true), ink);
  sum->setObjectName(QStringLiteral("cart-combo-sum"));
  line->addWidget(sum);
  const QColor border =
      argb(ps.cartItemDividerColor).isValid() ? ui_kit::CartTones::placeholderInk() : ink;
  if (c.comboEdit) {
    line->addWidget(new ComboCountButton(Icon::edit, "cart-combo-edit", k, ink, border,
                                         boundId(true, calls.comboEdit, row.instanceId), card));
  }
  line->addWidget(new ComboCountButton(Icon::remove, "cart-combo-minus", k, ink, border,
                                       boundId(c.comboRemove, calls.comboRemove, row.instanceId),
                                       card));
  auto* copies =
      text<QLabel>(card, QString::number(row.copies), sized(card->font(), 14 * k, true), ink);
  copies->setObjectName(QStringLiteral("cart-combo-copies"));
  line->addWidget(copies);
  line->addWidget(new ComboCountButton(Icon::add, "cart-combo-plus", k, ink, border,
                                       boundId(c.comboAdd, calls.comboAdd, row.instanceId), card));
  return card;
}

QWidget* sectionHeader(const TakeawaySectionRow& row, double charge, const AppLocalizations& l10n,
                       const PosSettings& ps, double k) {
  auto* band = new Card(CartTones::orangeGround(), std::nullopt, 0);
  band->setObjectName(QStringLiteral("cart-takeaway-section"));
  auto* line = new QHBoxLayout(band);
  line->setContentsMargins(qRound(10 * k), qRound(6 * k), qRound(10 * k), qRound(6 * k));
  line->addWidget(new ui_kit::IconView(Icon::takeoutDining, 18 * k, CartTones::orange(), band));
  line->addWidget(text<QLabel>(band, l10n.text(kTakeaway), sized(band->font(), 14 * k, true),
                               CartTones::orange()));
  line->addWidget(text<QLabel>(band, QString::number(row.count) + l10n.text(kPcs),
                               sized(band->font(), 13 * k), argb(ps.cartItemTitleColor)));
  line->addStretch(1);
  // The charge comes from the list row, not from the section row itself; at zero there is no
  // service label at all.
  if (charge > 0) {
    auto* service = text<QLabel>(band, l10n.text(kServicePlus) + money(charge),
                                 sized(band->font(), 13 * k), CartTones::orange());
    service->setObjectName(QStringLiteral("cart-takeaway-service"));
    line->addWidget(service);
  }
  return band;
}

QWidget* wholeOrderBanner(const AppLocalizations& l10n, double k) {
  auto* band = new Card(CartTones::orange(), std::nullopt, 0);
  band->setObjectName(QStringLiteral("cart-whole-order-takeaway"));
  auto* line = new QHBoxLayout(band);
  line->setContentsMargins(qRound(12 * k), qRound(8 * k), qRound(12 * k), qRound(8 * k));
  line->addWidget(new ui_kit::IconView(Icon::takeoutDining, 20 * k, CartTones::white(), band));
  line->addWidget(text<ui_kit::ElidedLabel>(band, l10n.text(kWholeOrder),
                                            sized(band->font(), 14 * k, true), CartTones::white()),
                  1);
  return band;
}

}  // namespace

CartControlButton::CartControlButton(Icon icon, QColor ground, QColor ink, bool phone, double scale,
                                     std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent),
      m_icon(icon),
      m_ground(ground),
      m_ink(ink),
      m_action(std::move(action)),
      m_iconSize(qRound((phone ? 18 : 22) * scale)) {
  const int side = controlSide(phone, scale);
  setFixedSize(side, side);
  // Tests the member, because the parameter was moved from in the initialiser list.
  setEnabled(static_cast<bool>(m_action));
  connect(this, &QAbstractButton::clicked, this, [this] {
    // The action may rebuild the cart, which lets this button go later.
    const auto act = m_action;
    if (act) act();
  });
}

void CartControlButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const bool live = hasAction();
  p.setOpacity(live ? 1.0 : 0.5);
  p.setPen(Qt::NoPen);
  p.setBrush(m_ground);
  p.drawRoundedRect(QRectF(rect()), 8, 8);
  // setOpacity replaces the earlier value instead of multiplying it, so a button without an action
  // has its ground at 0.5 and its icon at 0.4, not 0.2.
  p.setOpacity(live ? 1.0 : 0.4);
  const qreal side = m_iconSize;
  ui_kit::paintIcon(p, QRectF((width() - side) / 2, (height() - side) / 2, side, side), m_icon,
                    m_ink, side);
}

CartRowsView::CartRowsView(MakeRow make, Estimate estimate, QWidget* parent)
    : ui_kit::LazyRowListView(true, parent),
      m_model(new Model([](const CartListRow& row) -> const std::string& { return row.id; },
                        [](const CartListRow&, int) { return QVariant(); }, this)),
      m_make(std::move(make)),
      m_estimate(std::move(estimate)) {
  setObjectName(QStringLiteral("cart-lines"));
  setRowModel(m_model);
}

// Takes over every panel passed in: one whose id matches a row goes to the view through
// setIndexWidget, which owns it from then on, and one without a row is deleted. The rows are
// applied first because the ids are looked up among the new ones.
void CartRowsView::apply(const std::vector<CartListRow>& rows,
                         std::vector<std::pair<std::string, QWidget*>> panels) {
  m_model->apply(rows);
  for (auto& [id, panel] : panels) {
    for (int r = 0; r < m_model->rowCount(); ++r) {
      if (m_model->at(r).id != id) continue;
      // The row gives up what it holds before the panel is put in its place.
      release(r, r, true);
      setIndexWidget(m_model->index(r, 0), panel);
      // Clearing the entry marks the panel as handed over, so the delete after the loop does
      // nothing for it. The break means that only the first row with this id gets the panel.
      panel = nullptr;
      break;
    }
    delete panel;
  }
  // Runs last, when the panels are already in their rows.
  makeVisibleRows();
}

std::string CartRowsView::rowKey(int row) const {
  return m_model->at(row).id;
}

QWidget* CartRowsView::makeRow(int row, QWidget*) {
  return m_make(m_model->at(row));
}

int CartRowsView::estimatedHeight(int row) const {
  return m_estimate(m_model->at(row));
}

// A positive panelHeight is the exact height of a panel row. Rows with zero have no fixed height
// and go by the estimate and the measured size hint.
std::optional<int> CartRowsView::fixedHeight(int row) const {
  const int panel = m_model->at(row).panelHeight;
  return panel > 0 ? std::optional<int>(panel) : std::nullopt;
}

int CartRowsView::measure(const QWidget& made, int) const {
  return made.sizeHint().height();
}

QWidget* makeCartRowWidget(const CartListRow& row, const AppLocalizations& l10n,
                           const PosSettings& settings, double scale, bool phone,
                           const CartRowCalls& calls) {
  return std::visit(
      [&](const auto& r) -> QWidget* {
        using R = std::decay_t<decltype(r)>;
        if constexpr (std::is_same_v<R, CartItemRow>) {
          return itemTile(r, row.controls, row.selected, l10n, settings, scale, phone, calls);
        } else if constexpr (std::is_same_v<R, ComboHeaderRow>) {
          return comboHeader(r, row.controls, settings, scale, calls);
        } else if constexpr (std::is_same_v<R, TakeawaySectionRow>) {
          return sectionHeader(r, row.takeawayServiceCharge, l10n, settings, scale);
        } else {
          // This branch takes every row type not named above, so a new type added to the variant
          // would compile and be drawn as the whole-order banner until it gets a branch of its
          // own.
          return wholeOrderBanner(l10n, scale);
        }
      },
      row.row);
}

// Gives a row's height without making its widget. It has to follow the builders above: the same
// paddings, spacings and conditions for optional parts, or the estimate drifts away from the real
// size.
int estimateCartRowHeight(const CartListRow& row, const PosSettings& ps, double k, bool phone) {
  if (row.panelHeight > 0) return row.panelHeight;
  const auto* line = std::get_if<CartItemRow>(&row.row);
  if (!line) {
    // A combo header is its 28 high buttons plus 6 above and below and 2 spare, so 42 at scale 1.
    if (std::holds_alternative<ComboHeaderRow>(row.row)) return qRound(28 * k) + qRound(12 * k) + 2;
    // The takeaway section and the whole-order banner share one figure, made from the banner's
    // icon of 20 and its margins of 8 above and below. With a text line of 17 at scale 1 that is
    // 20 + 16 = 36.
    return qMax(lineHeight(14 * k), qRound(20 * k)) + qRound(16 * k);
  }
  const core::OrderItem& item = line->item;
  // The 2 added for each further text is the spacing of the tile's text column. Modifiers and the
  // note are each one elided line, so ten modifiers add no more height than one.
  int texts = qMax(lineHeight(ps.cartItemTitleSize), lineHeight(ps.cartItemPriceSize)) + 2 +
              lineHeight(ps.cartItemSubtitleSize);
  if (lineKitchenStatus(item)) texts += 2 + qRound(22 * k);
  if (!item.modifiers.empty()) texts += 2 + lineHeight(ps.cartItemSubtitleSize);
  if (item.note && !item.note->empty()) texts += 2 + lineHeight(ps.cartItemSubtitleSize);
  const int control = controlSide(phone, k);
  // 6 + 1 + 6 is the column spacing on both sides of the 1 pixel rule. On a phone at scale 1, with
  // a padding of 8, a picture of 48 and texts of 60, this is 16 + 60 + 13 + 40 = 129; a takeaway
  // chip adds its own 40 and one more spacing, for 175.
  int height = 2 * qRound(ps.cartItemPadding) + qMax(qRound(ps.cartItemImageSize), texts) + 6 + 1 +
               6 + control;
  if (row.controls.takeawayChip) height += control + 6;
  return height;
}

}  // namespace cashier

#include "moc_cart_panel_rows.cpp"
