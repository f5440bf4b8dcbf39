/*
 * Builds the keypad dialog that asks how many guests sit down, with the typed digits in m_entry as
 * its working state. The keypad's callbacks change that text and end in showEntry, which redraws
 * the value and renews Confirm's handler. typeDigit refuses digits that would exceed the table's
 * capacity, and showEntry gives Confirm a handler only from one guest up. Confirm pops the route
 * with the number, Cancel without one. The size follows the parent widget's width and height.
 */
#include "cashier/features/floor_plan/presentation/guest_count_dialog.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "cashier/core/ui/fitted_scroll_area.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/features/floor_plan/presentation/painted_part.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/floor_plan/guest_count_texts.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/hall_tones.h"
#include "ui_kit/numpad.h"
#include "ui_kit/pos_button.h"

namespace cashier {

namespace {

using namespace guestCountTexts;

// An unreadable entry counts as no guests.
int64_t numberOf(const QString& entry) {
  // toLongLong clears this flag for empty text, for anything but a number and for values beyond 64
  // bits.
  bool ok = false;
  const qlonglong n = entry.toLongLong(&ok);
  return ok ? n : 0;
}

// A box with a rounded fill and border behind its label.
class FramedLabel : public QLabel {
 public:
  FramedLabel(QColor fill, QColor border, qreal radius)
      : m_fill(fill), m_border(border), m_radius(radius) {
    setAlignment(Qt::AlignCenter);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(m_border.isValid() ? QPen(m_border, 2) : QPen(Qt::NoPen));
    p.setBrush(m_fill);
    // The pen is 2 px wide and centred on the path, so the inset of 1 px keeps its outer half
    // inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), m_radius, m_radius);
    // Ended by hand because QLabel opens its own painter on the same widget, and two may not be
    // active at once. The text then lands on top of the box.
    p.end();
    QLabel::paintEvent(event);
  }

 private:
  QColor m_fill;
  QColor m_border;
  qreal m_radius;
};

}  // namespace

GuestCountDialog::GuestCountDialog(const AppLocalizations& l10n, const core::RestaurantTable& table,
                                   QString roomLabel, bool compact, QWidget* parent)
    : QFrame(parent), m_table(table), m_compact(compact) {
  setObjectName(QStringLiteral("guest-dialog"));
  ui_kit::setThemeRole(this, ui_kit::ThemeRole::dialog);
  const auto tokens = ui_kit::AppColors::of(this);
  const PosSettings& settings = ps(this);
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  const int pad = qRound(s(this, 20));
  column->setContentsMargins(pad, 0, pad, 0);
  column->setSpacing(qRound(s(this, 10)));

  const qreal tile = s(this, 64);
  auto* number = new FramedLabel(ui_kit::HallTones::paleGreen(), QColor(),
                                 settings.tableCardRadius * settings.globalScale);
  number->setObjectName(QStringLiteral("guest-dialog-tile"));
  number->setFixedSize(qRound(tile), qRound(tile));
  number->setFont(partFont(font(), s(this, 26), 900));
  QPalette green = number->palette();
  // QLabel draws its text in WindowText, so this sets the colour of the number and leaves the rest
  // of the palette alone.
  green.setColor(QPalette::WindowText, ui_kit::HallTones::deepGreen());
  number->setPalette(green);
  number->setText(QString::number(table.number));
  column->addWidget(number, 0, Qt::AlignHCenter);

  auto* title = ui_kit::styledLabel(l10n.text(kTable) + QString::number(table.number),
                                    qRound(s(this, 20)), QFont::Bold, tokens.textPrimary);
  title->setObjectName(QStringLiteral("guest-dialog-title"));
  title->setAlignment(Qt::AlignCenter);
  column->addWidget(title);
  auto* capacity =
      ui_kit::styledLabel(roomLabel + l10n.text(kCapacity) + QString::number(table.capacity),
                          qRound(s(this, 14)), QFont::Normal, tokens.textSecondary);
  capacity->setObjectName(QStringLiteral("guest-dialog-capacity"));
  capacity->setAlignment(Qt::AlignCenter);
  column->addWidget(capacity);
  auto* label = ui_kit::styledLabel(l10n.text(kGuestCount), qRound(s(this, 15)), QFont::DemiBold,
                                    tokens.textPrimary);
  column->addWidget(label);

  auto* value = new FramedLabel(tokens.surface, ui_kit::HallTones::guestBorder(), s(this, 12));
  value->setObjectName(QStringLiteral("guest-dialog-value"));
  value->setMinimumHeight(qRound(s(this, 64)));
  value->setFont(partFont(font(), s(this, 34), 900));
  QPalette valueInk = value->palette();
  valueInk.setColor(QPalette::WindowText, ui_kit::HallTones::focusGreen());
  value->setPalette(valueInk);
  m_value = value;
  column->addWidget(value);

  // Each key ends in showEntry, directly or through typeDigit, so the value and Confirm stay in
  // step with m_entry.
  auto* numpad = new ui_kit::Numpad({.onDigit = [this](const QString& d) { typeDigit(d); },
                                     .onBackspace =
                                         [this] {
                                           if (!m_entry.isEmpty()) m_entry.chop(1);
                                           showEntry();
                                         },
                                     .onClear =
                                         [this] {
                                           m_entry.clear();
                                           showEntry();
                                         },
                                     .keyHeight = s(this, 52)});
  numpad->setObjectName(QStringLiteral("guest-dialog-numpad"));
  // Its keys keep their height: a low window scrolls the dialog instead.
  numpad->setMinimumHeight(numpad->sizeHint().height());
  column->addWidget(numpad);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(qRound(s(this, 10)));
  auto* cancel = new ui_kit::PosButton({.label = l10n.text(kCancel),
                                        .onPressed =
                                            [this] {
                                              // Pops without a value, which _showGuestDialog takes
                                              // as a tap given up.
                                              if (auto* nav = Navigator::of(this)) nav->pop();
                                            },
                                        .color = tokens.textSecondary,
                                        .minWidth = std::numeric_limits<qreal>::infinity(),
                                        .height = s(this, 52),
                                        .outlined = true});
  cancel->setObjectName(QStringLiteral("guest-dialog-cancel"));
  // The same stretch on both buttons divides the row evenly.
  buttons->addWidget(cancel, 1);
  // Built without a handler; showEntry supplies it once the entry is valid.
  m_confirm = new ui_kit::PosButton({.label = l10n.text(kConfirm),
                                     .color = ui_kit::HallTones::focusGreen(),
                                     .minWidth = std::numeric_limits<qreal>::infinity(),
                                     .height = s(this, 52)});
  m_confirm->setObjectName(QStringLiteral("guest-dialog-confirm"));
  buttons->addWidget(m_confirm, 1);
  column->addLayout(buttons);
  // Must come after m_value and m_confirm are set, since it uses both. It shows "0" and leaves
  // Confirm without a handler.
  showEntry();
  // Past 90 % of the screen's height the content scrolls, between the top
  // and the bottom padding, which keep its bar off the round corners.
  auto* scroll = new FittedScrollArea(body);
  scroll->setObjectName(QStringLiteral("guest-dialog-scroll"));
  auto* whole = new QVBoxLayout(this);
  // No side margins here, as the body brings its own; the top and bottom padding sits outside the
  // scroll area and does not scroll.
  whole->setContentsMargins(0, pad, 0, pad);
  whole->addWidget(scroll);
}

// Works out the width first, then the height that this width needs, and limits the height last.
QSize GuestCountDialog::sizeHint() const {
  const QWidget* area = parentWidget();
  const int window = area != nullptr ? area->width() : 0;
  // The compact form takes the smaller of 95 % and the width less 16: a parent 400 wide gives 380
  // (against 384), one of 300 gives 284 (against 285). Without a parent width the regular size
  // applies.
  const int width =
      m_compact && window > 0 ? std::min(qRound(window * 0.95), window - 16) : qRound(s(this, 480));
  // Wrapped text grows taller as the dialog gets narrower, so the height is asked for this very
  // width where the layout supports it.
  int height = layout()->hasHeightForWidth() ? layout()->heightForWidth(width)
                                             : layout()->sizeHint().height();
  // With a parent 600 high the dialog stops at 540 and its content scrolls. A parent without a
  // height yet sets no limit.
  if (area != nullptr && area->height() > 0)
    height = std::min(height, qRound(area->height() * 0.9));
  return {width, height};
}

// Tests the whole number that the digit would make before keeping it. With 12 seats, "1" and then
// "2" gives 12 and stays; "1" and then "3" would give 13, so the entry remains "1".
void GuestCountDialog::typeDigit(const QString& digit) {
  const QString next = m_entry + digit;
  if (numberOf(next) > m_table.capacity) return;
  m_entry = next;
  showEntry();
}

void GuestCountDialog::showEntry() {
  m_value->setText(m_entry.isEmpty() ? QStringLiteral("0") : m_entry);
  // Starts from the present options, so that label, colour and size survive when only the handler
  // changes.
  ui_kit::PosButton::Options options = m_confirm->options();
  const int64_t guests = numberOf(m_entry);
  // A typed "0" is a valid entry on screen but not a number of guests to confirm.
  if (!m_entry.isEmpty() && guests >= 1) {
    // Captures the number by value, which is why the handler has to be renewed after each edit.
    options.onPressed = [this, guests] {
      if (auto* nav = Navigator::of(this))
        nav->pop(QVariant::fromValue(static_cast<qlonglong>(guests)));
    };
  } else {
    // Takes away the handler of an earlier entry; otherwise Confirm would still send the old
    // number after a clear.
    options.onPressed = {};
  }
  m_confirm->setOptions(std::move(options));
}

}  // namespace cashier
