/*
 * Builds the screen shown in place of the working screens while an employee has no open shift to
 * work in. The restriction's kind picks the title, message and main button text, while the two
 * button handlers come ready from the caller. A lock badge, the texts and the buttons are stacked
 * in a card, which is centred and laid over the login backdrop. Nothing here keeps state or
 * decides about shifts: a press just runs the caller's handler.
 */
#include "cashier/app/shift_restriction_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "cashier/features/auth/presentation/login_backdrop.h"
#include "cashier/l10n/app/shift_restriction_texts.h"
#include "cashier/l10n/app_localizations.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/icons.h"
#include "ui_kit/pos_button.h"

namespace cashier {
namespace {

using namespace shift_restriction_texts;

constexpr int kCardMaxWidth = 480;
constexpr int kBadgeSize = 72;

const RestrictionTexts& textsOf(ShiftRestriction::Kind kind) {
  switch (kind) {
    case ShiftRestriction::Kind::waiter:
      return kWaiter;
    case ShiftRestriction::Kind::notOpen:
      return kNotOpen;
    case ShiftRestriction::Kind::closed:
      return kClosed;
  }
  // Reached only if `kind` holds a value outside the enum; it gives the function a result on that
  // path too.
  return kNotOpen;
}

// The lock in its round badge.
class LockBadge : public QWidget {
 public:
  LockBadge() { setFixedSize(kBadgeSize, kBadgeSize); }

 protected:
  void paintEvent(QPaintEvent*) override {
    const auto tokens = ui_kit::AppColors::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tokens.surfaceMuted);
    painter.drawEllipse(rect());
    // The icon is drawn at 36, half of the 72 pixel badge, which leaves a ring of muted surface
    // around it.
    ui_kit::paintIcon(painter, rect(), ui_kit::Icon::lock, tokens.textPrimary, 36);
  }
};

// Paints its own rounded background and border, because a plain QWidget subclass draws nothing by
// itself.
class RestrictionCard : public QWidget {
 public:
  RestrictionCard() { setMaximumWidth(kCardMaxWidth); }

 protected:
  void paintEvent(QPaintEvent*) override {
    const auto tokens = ui_kit::AppColors::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(tokens.border);
    painter.setBrush(tokens.surface);
    // The one pixel pen is centred on the outline, so half of it would fall outside the widget.
    // With the inset, a card 480 wide is outlined from 0.5 to 479.5 and the stroke fills the outer
    // pixel exactly.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
  }
};

// The object name is what lets a label be found from outside, since the function keeps no other
// handle to it. The parent given here owns the label.
QLabel* label(QWidget* parent, const QString& text, const char* name, int pixelSize, bool bold,
              const QColor& colour) {
  auto* out = new QLabel(text, parent);
  out->setObjectName(QString::fromUtf8(name));
  out->setAlignment(Qt::AlignCenter);
  out->setWordWrap(true);
  QFont font = out->font();
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  out->setFont(font);
  QPalette palette = out->palette();
  // QLabel draws its text with the WindowText role, so this sets the text colour and leaves the
  // background alone.
  palette.setColor(QPalette::WindowText, colour);
  out->setPalette(palette);
  return out;
}

}  // namespace

QWidget* makeShiftRestrictionScreen(const AppLocalizations& l10n,
                                    const ShiftRestriction& restriction) {
  const RestrictionTexts& texts = textsOf(restriction.kind);
  const auto tokens = ui_kit::AppColorTokens::light();

  // Created without a parent; it gets one when the row that holds it is added to the layout of
  // `centre`.
  auto* card = new RestrictionCard;
  card->setObjectName(QStringLiteral("shift-restriction-card"));
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(32, 32, 32, 32);
  column->setSpacing(16);
  column->addWidget(new LockBadge, 0, Qt::AlignHCenter);
  column->addWidget(
      label(card, l10n.text(texts.title), "shift-restriction-title", 22, true, tokens.textPrimary));
  column->addWidget(label(card, l10n.text(texts.message), "shift-restriction-message", 15, false,
                          tokens.textSecondary));
  auto* primary = new ui_kit::PosButton({.label = l10n.text(texts.primary),
                                         .onPressed = restriction.primary,
                                         .icon = ui_kit::Icon::lockOpen,
                                         .minWidth = qInf()},
                                        card);
  primary->setObjectName(QStringLiteral("shift-restriction-primary"));
  column->addWidget(primary);
  auto* logout = new ui_kit::PosButton({.label = l10n.text(kLogOut),
                                        .onPressed = restriction.logout,
                                        .icon = ui_kit::Icon::logout,
                                        .minWidth = qInf(),
                                        .outlined = true},
                                       card);
  logout->setObjectName(QStringLiteral("shift-restriction-logout"));
  column->addWidget(logout);

  // At most 480 wide, narrower on a phone, and centred either way.
  card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
  auto* centre = new QWidget;
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  // The stretches are 1, 100 and 1, so the card takes nearly the whole row until it meets its
  // maximum. In a row 358 wide it gets about 351; in one 992 wide it stops at 480 and the two
  // sides share the other 512, 256 each.
  row->addWidget(card, 100);
  row->addStretch(1);
  auto* centring = new QVBoxLayout(centre);
  centring->setContentsMargins(16, 16, 16, 16);
  // Equal stretches above and below take the height the card does not use and keep it in the
  // middle.
  centring->addStretch(1);
  centring->addLayout(row);
  centring->addStretch(1);

  // The screen is returned without a parent, so the caller has to place it in a widget or layout
  // that will own it.
  auto* screen = new QWidget;
  screen->setObjectName(QStringLiteral("ShiftRestrictionScreen"));
  auto* fill = new QVBoxLayout(screen);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(new LoginBackdrop(centre));
  return screen;
}

}  // namespace cashier
