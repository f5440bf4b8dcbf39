/*
 * Draws the menu's category controls by hand and runs an action when one is tapped. Hover and
 * selection each live in a HoverMotion, whose level between 0 and 1 is animated and asks the
 * owning widget to repaint. The paint events never change that state: they read the levels and
 * blend colours, sizes and shadows from them. Chips and sidebar entries fetch the settings afresh
 * in both sizeHint and paintEvent, so the two must derive fonts and paddings alike. Taps are
 * decided on mouse release and handed to the stored action as the handler's last step.
 */
#include "cashier/features/pos/presentation/panels/category_selector.h"

#include <algorithm>
#include <map>

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "cashier/features/pos/presentation/panels/product_card_paint.h"
#include "cashier/features/settings/domain/pos_settings.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/menu_tones.h"
#include "ui_kit/soft_shadow.h"

namespace cashier {

namespace {

constexpr int kMotionMs = 200;

// Keeps the low 32 bits as alpha, red, green, blue, so 0xFF00FF00 is opaque green. fromRgba is
// needed because building a QColor straight from a QRgb would drop the alpha.
QColor argb(int64_t value) {
  return QColor::fromRgba(static_cast<QRgb>(value));
}

QColor mix(const QColor& from, const QColor& to, double t) {
  const auto at = [t](float a, float b) { return a + (b - a) * static_cast<float>(t); };
  return QColor::fromRgbF(at(from.redF(), to.redF()), at(from.greenF(), to.greenF()),
                          at(from.blueF(), to.blueF()), at(from.alphaF(), to.alphaF()));
}

// Qt sends the release to the widget that took the press, even when the pointer has left it. The
// position test therefore lets a user cancel a tap by dragging off before letting go.
bool tapped(QWidget& widget, QMouseEvent* event) {
  return event->button() == Qt::LeftButton && widget.rect().contains(event->position().toPoint());
}

// An empty action is skipped, because calling an empty std::function throws.
void run(const std::function<void()>& action) {
  // A copy: the action may rebuild what holds it.
  if (const auto copy = action) copy();
}

}  // namespace

ui_kit::Icon categoryIcon(const std::optional<std::string>& key) {
  // Built on the first call and kept for later ones. The lookup is case-sensitive, so "Burger"
  // gets the same fallback icon as a missing key.
  static const std::map<std::string, ui_kit::Icon> icons{
      {"burger", ui_kit::Icon::lunchDining}, {"drink", ui_kit::Icon::localCafe},
      {"fries", ui_kit::Icon::fastfood},     {"dessert", ui_kit::Icon::cake},
      {"combo", ui_kit::Icon::setMeal},      {"pizza", ui_kit::Icon::localPizza},
      {"salad", ui_kit::Icon::eco},
  };
  if (!key) return ui_kit::Icon::restaurantMenu;
  const auto found = icons.find(*key);
  return found == icons.end() ? ui_kit::Icon::restaurantMenu : found->second;
}

namespace {

// The colour `level` of the way from `from` to `to`.
QColor mixed(const QColor& from, const QColor& to, double level) {
  // Linear per channel, alpha included: from 0.2 to 0.6 at level 0.5 gives 0.4.
  const auto channel = [level](double a, double b) { return a + (b - a) * level; };
  return QColor::fromRgbF(static_cast<float>(channel(from.redF(), to.redF())),
                          static_cast<float>(channel(from.greenF(), to.greenF())),
                          static_cast<float>(channel(from.blueF(), to.blueF())),
                          static_cast<float>(channel(from.alphaF(), to.alphaF())));
}

}  // namespace

// The animation is a child of the owner and dies with it. The connected lambda holds this object's
// address, so a HoverMotion must stay in place while its owner lives, as it does when it is a
// member of that widget. The level starts at its end value, so a widget created as chosen shows no
// opening motion.
HoverMotion::HoverMotion(QWidget& owner, bool on, const char* name)
    : m_owner(owner),
      m_animation(new QVariantAnimation(&owner)),
      m_hovered(on),
      m_level(on ? 1 : 0) {
  m_animation->setObjectName(QString::fromUtf8(name));
  m_animation->setDuration(kMotionMs);
  QObject::connect(m_animation, &QVariantAnimation::valueChanged, &owner,
                   [this](const QVariant& value) {
                     // The level is stored before the repaint is requested, so the next paint
                     // event reads the new value.
                     m_level = value.toDouble();
                     m_owner.update();
                   });
}

// Stopping comes first; a running animation would otherwise overwrite the level on its next tick.
void HoverMotion::reset(bool on) {
  m_animation->stop();
  m_hovered = on;
  m_level = on ? 1 : 0;
  m_owner.update();
}

void HoverMotion::set(bool hovered) {
  // Asking for the state already aimed at must not restart a motion under way.
  if (hovered == m_hovered) return;
  m_hovered = hovered;
  m_animation->stop();
  // Starts from the level now shown, not from 0 or 1, so turning back halfway does not jump.
  // Leaving at level 0.4 fades from 0.4 to 0, still over the full duration.
  m_animation->setStartValue(m_level);
  m_animation->setEndValue(hovered ? 1.0 : 0.0);
  m_animation->start();
}

// --- MenuTile ---

MenuTile::MenuTile(double radius, QColor ground, QColor border, std::function<void()> onTap,
                   QWidget* content, QWidget* parent)
    : QWidget(parent),
      m_radius(radius),
      m_ground(std::move(ground)),
      m_border(std::move(border)),
      m_onTap(std::move(onTap)),
      m_hover(*this) {
  if (m_onTap) setCursor(Qt::PointingHandCursor);
  auto* box = new QVBoxLayout(this);
  // The margins are worked out once, here. Unlike the sizes a chip reads at each paint, they stay
  // as they are for the life of the tile.
  const int h = qRound(s(this, 18));
  const int v = qRound(s(this, 14));
  box->setContentsMargins(h, v, h, v);
  // The layout makes the content a child of this tile, which then owns it. Null content leaves an
  // empty frame.
  if (content) box->addWidget(content, 0, Qt::AlignVCenter);
}

void MenuTile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintMenuTile(p, QRectF(rect()), m_radius, m_ground, m_border, m_hover.level(), m_pressed);
}

void MenuTile::enterEvent(QEnterEvent*) {
  m_hover.set(true);
}

void MenuTile::leaveEvent(QEvent*) {
  m_hover.set(false);
}

void MenuTile::mousePressEvent(QMouseEvent* event) {
  // Without an action the tile shows no tint either, matching the plain cursor left by the
  // constructor.
  if (!m_onTap || event->button() != Qt::LeftButton) return;
  m_pressed = true;
  update();
}

void MenuTile::mouseReleaseEvent(QMouseEvent* event) {
  if (!m_onTap) return;
  // The tint is cleared on release wherever the pointer is, so a press dragged off the tile does
  // not leave it tinted. The action runs last because it may rebuild the widgets around this one.
  m_pressed = false;
  update();
  if (tapped(*this, event)) run(m_onTap);
}

// --- CategoryChip ---

CategoryChip::CategoryChip(const QString& label, bool selected, std::function<void()> onTap,
                           QWidget* parent)
    : QWidget(parent),
      m_label(label),
      m_selected(selected),
      m_onTap(std::move(onTap)),
      m_hover(*this),
      m_choice(*this, selected, "choice-motion") {
  setCursor(Qt::PointingHandCursor);
  // Fixed both ways, so a layout gives the chip exactly its sizeHint, on which the arithmetic in
  // paintEvent relies.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CategoryChip::selectFrom(bool wasSelected) {
  // Snaps to the old look, then moves to the present one. From false to true the level goes to 0
  // and climbs to 1; when both are equal, set returns at once and nothing moves.
  m_choice.reset(wasSelected);
  m_choice.set(m_selected);
}

void CategoryChip::setSelected(bool selected) {
  m_selected = selected;
  m_choice.set(selected);
}

QSize CategoryChip::sizeHint() const {
  const PosSettings& settings = ps(this);
  QFont font = this->font();
  // Qt rejects pixel sizes of zero or less, hence the floor of 1 for tiny scales. paintEvent
  // builds the same font; if they differ, the label no longer fits its chip.
  font.setPixelSize(std::max(1, qRound(settings.categoryFontSize * settings.globalScale)));
  font.setWeight(QFont::DemiBold);
  const QFontMetricsF metrics(font);
  // The grown size is reserved whether or not the chip is chosen, so selecting one does not shift
  // its neighbours. A label 100 wide with a scaled padding of 10 makes a 120 body, and the hint is
  // 126 + 8 = 134.
  const double width = metrics.horizontalAdvance(m_label) + 2 * s(this, settings.categoryPaddingH);
  const double height = metrics.height() + 2 * s(this, settings.categoryPaddingV);
  // Room for the chosen chip's growth and its shadow.
  return {qRound(width * 1.05) + 8, qRound(height * 1.05) + 8};
}

void CategoryChip::paintEvent(QPaintEvent*) {
  const PosSettings& settings = ps(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QFont font = this->font();
  font.setPixelSize(std::max(1, qRound(settings.categoryFontSize * settings.globalScale)));
  font.setWeight(QFont::DemiBold);
  // Undoes the sizeHint arithmetic: 134 less 4 on each side is 126, and divided by 1.05 gives back
  // the 120 body. The chip then grows about its centre and fills the room exactly at level 1.
  const QRectF room = QRectF(rect()).adjusted(4, 4, -4, -4);
  const QSizeF body(room.width() / 1.05, room.height() / 1.05);
  const double chosen = m_choice.level();
  const double grow = 1.0 + 0.05 * chosen;
  const QRectF chip(room.center().x() - body.width() * grow / 2,
                    room.center().y() - body.height() * grow / 2, body.width() * grow,
                    body.height() * grow);
  const double radius = s(this, settings.categoryBorderRadius);
  QPainterPath shape;
  shape.addRoundedRect(chip, radius, radius);
  // The chosen look's green glow and the hovered one's shadow cross-fade.
  if (chosen > 0) {
    QColor glow = ui_kit::MenuTones::accent();
    glow.setAlpha(qRound(70 * chosen));
    QPainterPath halo;
    // The halo reaches 3 pixels below the chip, 2 from the shift and 1 from the widening, which
    // stays within the 4-pixel margin and is not clipped.
    halo.addRoundedRect(chip.translated(0, 2).adjusted(-1, -1, 1, 1), radius + 1, radius + 1);
    m_haloTile.fillPath(p, halo, glow);
  }
  // The hover shadow gives way as the choice comes in: fully hovered it is 2 on an unchosen chip,
  // 1 halfway and 0 on a chosen one.
  const double elevation = 2.0 * m_hover.level() * (1.0 - chosen);
  if (elevation > 0) {
    ui_kit::paintSoftShadow(p, shape, elevation * 1.5, elevation * 0.5,
                            static_cast<int>(12 * elevation));
  }
  // Filled after the glow and the shadow, so that only their edges show around the body.
  m_bodyTile.fillPath(
      p, shape, mixed(argb(settings.categoryInactiveBg), argb(settings.categoryActiveBg), chosen));
  p.setFont(font);
  p.setPen(mixed(argb(settings.categoryInactiveText), argb(settings.categoryActiveText), chosen));
  p.drawText(chip, Qt::AlignCenter | Qt::TextSingleLine, m_label);
}

void CategoryChip::enterEvent(QEnterEvent*) {
  m_hover.set(true);
}

void CategoryChip::leaveEvent(QEvent*) {
  m_hover.set(false);
}

void CategoryChip::mouseReleaseEvent(QMouseEvent* event) {
  if (tapped(*this, event)) run(m_onTap);
}

// --- SidebarItem ---

SidebarItem::SidebarItem(const QString& label, ui_kit::Icon icon, bool selected,
                         std::function<void()> onTap, QWidget* parent)
    : QWidget(parent),
      m_label(label),
      m_icon(std::move(icon)),
      m_selected(selected),
      m_onTap(std::move(onTap)),
      m_choice(*this, selected, "choice-motion") {
  setCursor(Qt::PointingHandCursor);
  // The height is held to the hint, while a layout may make the entry wider or narrower.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void SidebarItem::selectFrom(bool wasSelected) {
  m_choice.reset(wasSelected);
  m_choice.set(m_selected);
}

void SidebarItem::setSelected(bool selected) {
  m_selected = selected;
  m_choice.set(selected);
}

QSize SidebarItem::sizeHint() const {
  const PosSettings& settings = ps(this);
  const double font = s(this, settings.categoryFontSize);
  QFont label = this->font();
  label.setPixelSize(std::max(1, qRound(font - 3)));
  // Two text lines are reserved even for a short name, so entries with the same settings are
  // equally tall.
  const double lines = 2 * QFontMetricsF(label).height();
  return {qRound(s(this, settings.categorySidebarWidth)),
          qRound((font + 8) + s(this, 4) + lines + 2 * s(this, settings.categoryPaddingV))};
}

void SidebarItem::paintEvent(QPaintEvent*) {
  const PosSettings& settings = ps(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double chosen = m_choice.level();
  const QColor ink =
      mixed(argb(settings.categoryInactiveText), argb(settings.categorySidebarActiveBar), chosen);
  if (chosen > 0) {
    const auto faded = [chosen](QColor colour) {
      // Scales the colour's own alpha instead of replacing it, so a translucent setting keeps its
      // strength: 0.8 at level 0.5 becomes 0.4.
      colour.setAlphaF(static_cast<float>(colour.alphaF() * chosen));
      return colour;
    };
    p.fillRect(rect(), faded(argb(settings.categorySidebarActiveBg)));
    p.fillRect(QRect(0, 0, 3, height()), faded(argb(settings.categorySidebarActiveBar)));
  }
  const double font = s(this, settings.categoryFontSize);
  const double icon = font + 8;
  const QRectF inner = QRectF(rect()).adjusted(4, s(this, settings.categoryPaddingV), -4,
                                               -s(this, settings.categoryPaddingV));
  QFont label = this->font();
  label.setPixelSize(std::max(1, qRound(font - 3)));
  // A weight cannot be blended like a colour, so it switches at the middle of the motion. The
  // metrics and line breaks below are taken after this, for the weight really drawn.
  label.setWeight(chosen >= 0.5 ? QFont::Bold : QFont::Medium);
  const QFontMetricsF metrics(label);
  QTextLayout layout(m_label, label);
  layout.beginLayout();
  std::vector<QString> lines;
  // Breaks the name into at most two lines; an invalid line means the text has run out.
  for (int i = 0; i < 2; ++i) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(inner.width());
    // The space at a line break would otherwise count as width and push the centred text aside.
    QString text = m_label.mid(line.textStart(), line.textLength()).trimmed();
    // When text remains after the second line, that line is rebuilt from its start to the end of
    // the name and elided, so the cut shows as an ellipsis.
    if (i == 1 && line.textStart() + line.textLength() < m_label.size()) {
      text = metrics.elidedText(m_label.mid(line.textStart()), Qt::ElideRight, inner.width());
    }
    lines.push_back(text);
  }
  layout.endLayout();
  // Counts the lines really made, so a one-line name is centred too. With an icon of 22, a gap of
  // 4 and lines of 13, the block is 39 for one line and 52 for two.
  const double block = icon + s(this, 4) + static_cast<double>(lines.size()) * metrics.height();
  double y = inner.center().y() - block / 2;
  ui_kit::paintIcon(p, QRectF(inner.left(), y, inner.width(), icon), m_icon, ink, icon);
  y += icon + s(this, 4);
  p.setFont(label);
  p.setPen(ink);
  for (const QString& line : lines) {
    p.drawText(QRectF(inner.left(), y, inner.width(), metrics.height()), Qt::AlignCenter, line);
    y += metrics.height();
  }
}

void SidebarItem::mouseReleaseEvent(QMouseEvent* event) {
  if (tapped(*this, event)) run(m_onTap);
}

// --- MenuBackButton ---

MenuBackButton::MenuBackButton(std::function<void()> onTap, const QString& tooltip, QWidget* parent)
    : QWidget(parent), m_onTap(std::move(onTap)), m_hover(*this) {
  setObjectName(QStringLiteral("menu-back-to-tiles"));
  setCursor(Qt::PointingHandCursor);
  setToolTip(tooltip);
  setFixedSize(qRound(s(this, 56)), qRound(s(this, 52)));
}

void MenuBackButton::paintEvent(QPaintEvent*) {
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  // The half-pixel inset puts the 1-wide outline on pixel centres, keeping it sharp and wholly
  // inside the widget.
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
  p.fillPath(shape, colors.surface);
  p.setPen(QPen(mix(colors.border, ui_kit::MenuTones::accent(), m_hover.level()), 1));
  p.drawPath(shape);
  ui_kit::paintIcon(p, QRectF(rect()), ui_kit::Icon::gridView, colors.textPrimary, s(this, 24));
}

void MenuBackButton::enterEvent(QEnterEvent*) {
  m_hover.set(true);
}

void MenuBackButton::leaveEvent(QEvent*) {
  m_hover.set(false);
}

void MenuBackButton::mouseReleaseEvent(QMouseEvent* event) {
  if (tapped(*this, event)) run(m_onTap);
}

}  // namespace cashier

#include "moc_category_selector.cpp"
