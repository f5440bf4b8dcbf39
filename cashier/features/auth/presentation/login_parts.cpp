/*
 * Paints the employee cards and rounded panels of the sign-in screen and holds small helpers for
 * text, rows and role colours. A card's look hangs on one number, m_lift: enter and leave events
 * call hover(), which animates from the present lift to 0 or 1, and each step stores the new lift
 * and asks for a repaint. paintEvent() turns the lift into a scale around the card's centre, draws
 * the chrome and then writes the initial, name and role over it. At both ends of the animation the
 * chrome comes from a small pixmap store shared between cards; in between it is painted directly.
 */
#include "cashier/features/auth/presentation/login_parts.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVariantAnimation>

#include "ui_kit/auth_tones.h"

namespace cashier {

using ui_kit::AuthTones;

namespace {

constexpr qreal kHoverGrowth = 1.05;
constexpr int kHoverMs = 200;

}  // namespace

// The size goes along with the pointer, so a zero byte inside the text does not cut it short.
QString loginText(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A role without a case of its own falls to the cashier colours, so a badge can be drawn for it
// too.
ui_kit::BadgeColors loginRoleColors(const ui_kit::AppColorTokens& tokens, core::UserRole role) {
  switch (role) {
    case core::UserRole::admin:
      return tokens.roleAdmin;
    case core::UserRole::waiter:
      return tokens.roleWaiter;
    case core::UserRole::kitchen:
      return tokens.roleKitchen;
    case core::UserRole::delivery:
      return tokens.roleDelivery;
    case core::UserRole::cashier:
    default:
      return tokens.roleCashier;
  }
}

QHBoxLayout* loginRow(QWidget* parent, int spacing) {
  auto* layout = new QHBoxLayout(parent);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(spacing);
  return layout;
}

// `onTap` must hold a callable: an empty std::function throws when the card is clicked. An empty
// name shows "?" in the avatar.
LoginUserCard::LoginUserCard(const core::User& user, const QString& roleLabel, bool compact,
                             const ui_kit::BadgeColors& colors, qreal scale,
                             std::function<void()> onTap)
    : m_compact(compact), m_colors(colors), m_scale(scale), m_hover(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("login-user-card"));
  setProperty("employeeId", loginText(user.id));
  setProperty("growth", 1.0);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover);
  const QString name = loginText(user.name);
  m_initial = name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper();
  m_name = name;
  m_role = roleLabel;
  setToolTip(name);
  connect(this, &QAbstractButton::clicked, this, std::move(onTap));
  m_hover->setObjectName(QStringLiteral("login-user-card-hover"));
  m_hover->setDuration(kHoverMs);
  m_hover->setStartValue(0.0);
  m_hover->setEndValue(1.0);
  connect(m_hover, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    m_lift = value.toReal();
    // Kept in step with the growth paintEvent() computes: a lift of 0.5 gives 1.025.
    setProperty("growth", 1 + (kHoverGrowth - 1) * m_lift);
    update();
  });
}

void LoginUserCard::enterEvent(QEnterEvent* event) {
  hover(true);
  QAbstractButton::enterEvent(event);
}

void LoginUserCard::leaveEvent(QEvent* event) {
  hover(false);
  QAbstractButton::leaveEvent(event);
}

void LoginUserCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF rest = restCard();
  const qreal growth = 1 + (kHoverGrowth - 1) * m_lift;
  if (growth != 1) {
    p.translate(rest.center());
    p.scale(growth, growth);
    p.translate(-rest.center());
  }
  // The stored picture covers the whole widget, so it is drawn at the origin; at lift 1 the scale
  // set above enlarges it with the text.
  if (m_lift == 0 || m_lift == 1) {
    p.drawPixmap(QPointF(0, 0), restingChrome());
  } else {
    paintChrome(p, rest, m_lift);
  }
  const qreal sc = m_scale;
  const qreal avatar = avatarSize(rest);
  const qreal nameSize = (m_compact ? 15 : 17) * sc;
  const qreal roleSize = (m_compact ? 11 : 12) * sc;
  const QRectF circle = avatarCircle(rest);
  QFont f = font();
  f.setPixelSize(qRound(avatar * 0.42));
  f.setBold(true);
  p.setFont(f);
  p.setPen(AuthTones::onDark());
  p.drawText(circle, Qt::AlignCenter, m_initial);
  qreal y = circle.bottom() + 10 * sc;

  f.setPixelSize(qRound(nameSize));
  p.setFont(f);
  p.setPen(AuthTones::ink());
  // The steps down the card (10, 1.4 times the name size, 8, twice the role size) are added up
  // again in avatarCircle(); change both together, or the block leaves the card's centre.
  const QRectF nameBox(rest.left() + 10 * sc, y, rest.width() - 20 * sc, nameSize * 1.4);
  p.drawText(nameBox, Qt::AlignCenter,
             QFontMetrics(f).elidedText(m_name, Qt::ElideRight, int(nameBox.width())));
  y += nameSize * 1.4 + 8 * sc;

  f.setPixelSize(qRound(roleSize));
  f.setBold(true);
  p.setFont(f);
  const qreal roleWidth = QFontMetricsF(f).horizontalAdvance(m_role) + 20 * sc;
  const QRectF badge(rest.center().x() - roleWidth / 2, y, roleWidth, roleSize * 2);
  p.setPen(Qt::NoPen);
  p.setBrush(m_colors.background);
  p.drawRoundedRect(badge, badge.height() / 2, badge.height() / 2);
  p.setPen(m_colors.text);
  p.drawText(badge, Qt::AlignCenter, m_role);
}

// Does nothing when already on the way to the target or resting there. A pointer that leaves
// halfway starts the way back from the present lift, so the card does not jump.
void LoginUserCard::hover(bool on) {
  const qreal target = on ? 1 : 0;
  if (m_hover->endValue().toReal() == target && m_hover->state() == QAbstractAnimation::Running)
    return;
  m_hover->stop();
  if (m_lift == target) return;
  m_hover->setStartValue(m_lift);
  m_hover->setEndValue(target);
  m_hover->start();
}

// Dividing by the growth leaves room for the enlarged card. A widget of 200 by 150 gives 194 by
// 142 inside the margins and about 184.8 by 135.2 at rest, around the same centre.
QRectF LoginUserCard::restCard() const {
  const QRectF grown = QRectF(rect()).adjusted(3, 3, -3, -5);
  const QSizeF size = grown.size() / kHoverGrowth;
  return {grown.center() - QPointF(size.width(), size.height()) / 2, size};
}

qreal LoginUserCard::avatarSize(const QRectF& card) const {
  return std::min(card.width() * 0.42, (m_compact ? 52 : 64) * m_scale);
}

// Centres avatar, name and badge as one block. At scale 1 a full-size card needs 64 + 10 + 23.8 +
// 8 + 24 = 129.8 in height, and the circle starts half of that above the centre.
QRectF LoginUserCard::avatarCircle(const QRectF& card) const {
  const qreal sc = m_scale;
  const qreal avatar = avatarSize(card);
  const qreal total =
      avatar + 10 * sc + (m_compact ? 15 : 17) * sc * 1.4 + 8 * sc + (m_compact ? 11 : 12) * sc * 2;
  return {card.center().x() - avatar / 2, card.center().y() - total / 2, avatar, avatar};
}

// `card` is the resting rectangle at any lift, since paintEvent() scales the painter. The lift
// itself moves the shadow from 2 to 3 down, widens the border from 1 to 2 and blends its colour
// towards the accent.
void LoginUserCard::paintChrome(QPainter& p, const QRectF& card, qreal lift) const {
  const qreal radius = 16 * m_scale;
  p.setPen(Qt::NoPen);
  p.setBrush(AuthTones::cardShadow(lift));
  p.drawRoundedRect(card.translated(0, 2 + lift), radius, radius);
  p.setBrush(AuthTones::card());
  const QColor quiet = AuthTones::cardBorder();
  const QColor accent = AuthTones::accent();
  const QColor border = QColor::fromRgbF(quiet.redF() + (accent.redF() - quiet.redF()) * lift,
                                         quiet.greenF() + (accent.greenF() - quiet.greenF()) * lift,
                                         quiet.blueF() + (accent.blueF() - quiet.blueF()) * lift);
  p.setPen(QPen(border, 1 + lift));
  p.drawRoundedRect(card, radius, radius);
  p.setPen(Qt::NoPen);
  p.setBrush(AuthTones::accent());
  p.drawEllipse(avatarCircle(card));
}

QPixmap LoginUserCard::restingChrome() const {
  struct Key {
    QSize size;
    qreal ratio;
    qreal scale;
    bool compact;
    bool lifted;
    bool operator==(const Key&) const = default;
  };
  static std::vector<std::pair<Key, QPixmap>> drawn;
  // The key must name everything paintChrome() depends on. Role colours are left out because the
  // badge is painted later, so cards of different roles share a picture.
  const Key key{size(), devicePixelRatioF(), m_scale, m_compact, m_lift == 1};
  for (const auto& [k, pixmap] : drawn) {
    if (k == key) return pixmap;
  }
  QPixmap pixmap((QSizeF(size()) * key.ratio).toSize());
  pixmap.setDevicePixelRatio(key.ratio);
  pixmap.fill(Qt::transparent);
  {
    // The inner block ends the painter before the pixmap is stored and handed out.
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    paintChrome(p, restCard(), m_lift);
  }
  // The entry stored first goes first, however recently it was used.
  if (drawn.size() >= 8) drawn.erase(drawn.begin());  // a few layouts' worth
  drawn.emplace_back(key, pixmap);
  return pixmap;
}

LoginPanel::LoginPanel(QColor fill, qreal radius) : m_fill(std::move(fill)), m_radius(radius) {}

void LoginPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(m_fill);
  p.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
}

}  // namespace cashier
