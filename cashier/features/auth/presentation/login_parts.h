#pragma once

#include <functional>
#include <string>

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include "core/models/user.h"
#include "ui_kit/app_color_tokens.h"

class QHBoxLayout;
class QVariantAnimation;

namespace cashier {

/// The employee's card in the sign-in grid: an initial, the name and the
/// role. Under the pointer it grows to 1.05 of its size, with a green border
/// and a lifted shadow; at rest it leaves that room free inside its own area.
class LoginUserCard : public QAbstractButton {
 public:
  LoginUserCard(const core::User& user, const QString& roleLabel, bool compact,
                const ui_kit::BadgeColors& colors, qreal scale, std::function<void()> onTap);

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void hover(bool on);
  // The card at rest: its area less the shadow's room and the room to grow.
  [[nodiscard]] QRectF restCard() const;
  [[nodiscard]] qreal avatarSize(const QRectF& card) const;
  [[nodiscard]] QRectF avatarCircle(const QRectF& card) const;
  // The shadow, the card and the avatar's circle, lifted by `lift` (0 at
  // rest, 1 under the pointer).
  void paintChrome(QPainter& p, const QRectF& card, qreal lift) const;
  // Every card of a grid has the same size and so the same chrome at rest and
  // under the pointer: drawn once, then copied.
  [[nodiscard]] QPixmap restingChrome() const;

  bool m_compact;
  ui_kit::BadgeColors m_colors;
  qreal m_scale;
  QString m_initial;
  QString m_name;
  QString m_role;
  QVariantAnimation* m_hover;
  qreal m_lift = 0;
};

/// A dark rounded panel or a white card around a column of the sign-in
/// screen.
class LoginPanel : public QWidget {
 public:
  LoginPanel(QColor fill, qreal radius);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor m_fill;
  qreal m_radius;
};

/// The badge colours of an employee's role on their card.
[[nodiscard]] ui_kit::BadgeColors loginRoleColors(const ui_kit::AppColorTokens& tokens,
                                                  core::UserRole role);

/// A row laid on `parent` without margins.
QHBoxLayout* loginRow(QWidget* parent, int spacing);

/// A UTF-8 text of the server as shown.
[[nodiscard]] QString loginText(const std::string& text);

}  // namespace cashier
