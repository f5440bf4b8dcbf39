/*
 * Shows the places an order line can be moved to as a column of tappable rows and hands back the
 * one picked. showMoveToGuestModal puts a MoveToGuestPanel into a bottom sheet or a dialog,
 * depending on the layout, and waits for the route to close. A tapped row leads to the panel's
 * answer, which packs the choice into one integer and pops the route with it; the waiting function
 * unpacks that integer into a MoveTarget. Both ends share this encoding, so a change to one needs
 * the same change to the other.
 */
#include "cashier/features/pos/presentation/modals/move_to_guest_modal.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/core/widgets/dialog_panel.h"
#include "cashier/core/widgets/pos_bottom_sheet.h"
#include "cashier/features/pos/presentation/modals/modal_parts.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/pos/move_to_guest_texts.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/elided_label.h"
#include "ui_kit/icons.h"
#include "ui_kit/pos_modal_tones.h"

namespace cashier {

namespace {

using namespace moveToGuestTexts;
// Guests beyond this are not offered; the order's guest count stops at 99.
constexpr int64_t kMostGuests = 99;
// Width before scaling; panelWidthIn lowers it for a narrow window.
constexpr int kWidest = 460;

// One target: a round badge and its label, the whole row a button.
class TargetRow : public QAbstractButton {
 public:
  // The ground and edge colours picked here are kept for paintEvent, while the badge and the text
  // are child widgets laid out on top of what it paints. Scale and theme come from the context,
  // which need not be the parent.
  TargetRow(const QString& id, const QString& badge, std::optional<ui_kit::Icon> icon,
            const QString& label, bool violet, QWidget* context, QWidget* parent = nullptr)
      : QAbstractButton(parent), m_violet(violet) {
    setObjectName(QStringLiteral("move-target-") + id);
    const auto s = [context](qreal v) { return qRound(scaledSize(context, v)); };
    const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(context);
    m_ground = violet ? ui_kit::PosModalTones::guestVioletGround() : colors.surfaceMuted;
    m_edge = violet ? ui_kit::PosModalTones::guestVioletEdge() : colors.border;
    const QColor ink = violet ? ui_kit::PosModalTones::guestViolet() : colors.textPrimary;
    setFixedHeight(s(58));
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(s(14), 0, s(14), 0);
    row->setSpacing(s(12));
    auto* mark = new InitialBadge(
        s(30), badge, icon, violet ? ui_kit::PosModalTones::guestViolet() : colors.textSecondary,
        violet ? 0.15 : 0.12);
    mark->setObjectName(QStringLiteral("move-badge-") + id);
    // Mouse events pass through the badge, and through the label below, straight to the button, so
    // the whole row is one press target.
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(mark);
    auto* text = ui_kit::styledLabel(label, s(15), QFont::DemiBold, ink);
    text->setObjectName(QStringLiteral("move-label-") + id);
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(text, 1);
  }

 protected:
  // QAbstractButton draws nothing of its own, so the ground, the outline and the pressed look, a
  // ground mixed halfway to the edge colour, all come from here.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_edge, 1));
    painter.setBrush(isDown() ? mixColor(m_ground, m_edge, 0.5) : m_ground);
    // Half a pixel inwards keeps the 1 px outline inside the widget; on the bare rectangle its
    // outer half would be cut off.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  }

 private:
  bool m_violet;
  QColor m_ground;
  QColor m_edge;
};

// The smaller of the scaled full width and 92 % of the window. At scale 1 a window 400 wide gives
// 368, and from 500 on the full 460 stands. Without a context there is no window to measure, so
// the full width is used.
int panelWidthIn(QWidget* context) {
  const int most = qRound(scaledSize(context, kWidest));
  if (context == nullptr) return most;
  return std::min(most, qRound(context->window()->width() * 0.92));
}

class MoveToGuestPanel : public DialogPanel {
 public:
  MoveToGuestPanel(const AppLocalizations& l10n, bool allowTakeaway, int64_t guestCount,
                   const QString& lineName, QWidget* context)
      : DialogPanel(panelWidthIn(context)) {
    setObjectName(QStringLiteral("move-panel"));
    const auto s = [context](qreal v) { return qRound(scaledSize(context, v)); };
    const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(context);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(s(20), s(18), s(20), s(18));
    column->setSpacing(0);
    auto* caption =
        ui_kit::styledLabel(l10n.text(kTitle).toUpper(), s(16), QFont::Bold, colors.textPrimary);
    caption->setObjectName(QStringLiteral("move-caption"));
    column->addWidget(caption);
    column->addSpacing(s(4));
    auto* name = new ui_kit::ElidedLabel(lineName);
    name->setObjectName(QStringLiteral("move-name"));
    QFont nameFont = name->font();
    nameFont.setPixelSize(s(14));
    name->setFont(nameFont);
    QPalette namePalette = name->palette();
    namePalette.setColor(QPalette::WindowText, colors.textSecondary);
    name->setPalette(namePalette);
    column->addWidget(name);
    column->addSpacing(s(12));
    auto* divider = new QFrame;
    ui_kit::setThemeRole(divider, ui_kit::ThemeRole::divider);
    divider->setFixedHeight(1);
    column->addWidget(divider);
    column->addSpacing(s(12));
    // Numbers run from 1, and a count of 120 still ends at row 99; zero or less adds no guest row.
    // The gap goes before each row but the first, so none trails after the last.
    for (int64_t n = 1; n <= std::min(guestCount, kMostGuests); ++n) {
      if (n > 1) column->addSpacing(s(8));
      const QString number = QString::number(n);
      auto* row = new TargetRow(QStringLiteral("guest-") + number, number, std::nullopt,
                                l10n.text(kGuest) + number, false, context);
      // The number is captured by value, because the loop variable is gone by the time of a click.
      connect(row, &QAbstractButton::clicked, this, [this, n] {
        answer({MoveTarget::Kind::guest, n});
      });
      column->addWidget(row);
    }
    if (allowTakeaway) {
      // With no guest row above, the spacing under the divider is already enough.
      if (guestCount >= 1) column->addSpacing(s(8));
      auto* row = new TargetRow(QStringLiteral("takeaway"), QString(), ui_kit::Icon::shoppingBag,
                                l10n.text(kTakeaway), true, context);
      connect(row, &QAbstractButton::clicked, this, [this] {
        answer({MoveTarget::Kind::takeaway, std::nullopt});
      });
      column->addWidget(row);
    }
    // A window too short for every row scrolls them.
    auto* scroll = new QScrollArea;
    scroll->setWidget(body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // Has to follow setWidget, which switches the body's background fill on; the fill would cover
    // the panel's own ground.
    body->setAutoFillBackground(false);
    // Asks for the height of all rows, but for no more than the window less 48, which matches the
    // dialog's margins of 24 above and below. At scale 1 a body of 700 in a window of 600 gets 552
    // and scrolls the rest. This is read after the rows are added, since the size hint counts
    // them.
    scroll->setMinimumHeight(
        std::min(body->sizeHint().height(), context ? context->window()->height() - s(48) : 10000));
    outer->addWidget(scroll);
  }

 private:
  // Takeaway travels as -1 and a guest as its own number. Guest numbers start at 1, so the sign
  // alone tells the two apart. A target of kind guest must carry guestNo, as it is dereferenced
  // here.
  void answer(const MoveTarget& target) {
    const qint64 value = target.kind == MoveTarget::Kind::takeaway ? -1 : *target.guestNo;
    if (auto* nav = Navigator::of(this)) nav->pop(RouteResult(QVariant(value)));
  }
};

}  // namespace

QCoro::Task<std::optional<MoveTarget>> showMoveToGuestModal(QWidget* context,
                                                            const AppLocalizations& l10n,
                                                            bool allowTakeaway, int64_t guestCount,
                                                            QString lineName) {
  RouteResult answer;
  if (context != nullptr && usesMobileLayout(context)) {
    // The sheet takes a function that builds its content, the dialog below a finished panel. This
    // function is a local of the coroutine, so it stays alive during the wait; it holds l10n by
    // reference.
    const std::function<QWidget*()> builder = [&l10n, allowTakeaway, guestCount, lineName,
                                               context] {
      // The sheet spans the window; the panel keeps its width in the middle.
      auto* holder = new QWidget;
      auto* row = new QHBoxLayout(holder);
      row->setContentsMargins(0, 0, 0, 0);
      row->addWidget(new MoveToGuestPanel(l10n, allowTakeaway, guestCount, lineName, context), 0,
                     Qt::AlignHCenter);
      return holder;
    };
    auto showing = showPosBottomSheet(context, builder);
    answer = co_await std::move(showing);
  } else {
    auto* panel = new MoveToGuestPanel(l10n, allowTakeaway, guestCount, lineName, context);
    DialogOptions options{.name = QStringLiteral("move-to-guest")};
    const int side = qRound(scaledSize(context, 16));
    const int top = qRound(scaledSize(context, 24));
    options.margins = [side, top](const QSize&) { return QMargins(side, top, side, top); };
    auto showing = showDialog(context, panel, options);
    answer = co_await std::move(showing);
  }
  // A dismissed modal leaves no result, and a result that cannot be read as a number counts as
  // dismissed too.
  if (!answer || !answer->canConvert<qint64>()) co_return std::nullopt;
  const qint64 value = answer->toLongLong();
  // The reverse of answer: -1 becomes takeaway without a guest number, 3 becomes guest 3.
  if (value < 0) co_return MoveTarget{MoveTarget::Kind::takeaway, std::nullopt};
  co_return MoveTarget{MoveTarget::Kind::guest, value};
}

}  // namespace cashier
