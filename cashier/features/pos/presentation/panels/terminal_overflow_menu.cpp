/*
 * Shows a "more" button that opens a popup of order and shift actions. One fixed table gives the
 * places, their order and their groups; a place appears only when the options hold a callback for
 * it and the compact form doesn't leave it out. Each opening builds a new popup with copies of the
 * labels and callbacks, so new options close an open menu instead of updating it. The popup is a
 * window without a parent that deletes itself on closing, and the button closes it before opening
 * another and when it is destroyed itself.
 */
#include "cashier/features/pos/presentation/panels/terminal_overflow_menu.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <utility>

#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/pos/presentation/panels/category_selector.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/pos/terminal_action_texts.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/pos_modal_tones.h"

namespace cashier {

namespace {

using namespace terminalActionTexts;

// The action is a pointer to a member of the options, so one static table serves any set of
// options, and an empty callback there hides the place. Table order is both the menu's order and
// the bit order of shownPlaces, so moving an entry changes both.
struct PlaceSpec {
  LocalizedText label;
  ui_kit::Icon icon;
  bool danger;
  bool startsGroup;
  std::function<void()> TerminalOverflowMenu::Options::*action;
  // Shown only in the full form.
  bool fullOnly;
};

using O = TerminalOverflowMenu::Options;
using ui_kit::Icon;

// The first place's label comes from the terminal.
const PlaceSpec kPlaces[] = {
    {{"", "", "", ""}, Icon::receiptLong, false, false, &O::onBills, false},
    {kComment, Icon::chatBubbleOutline, false, false, &O::onComment, false},
    {kTakeaway, Icon::takeoutDining, false, false, &O::onTakeaway, false},
    {kMoveTable, Icon::swapHoriz, false, false, &O::onMoveTable, false},
    {kWaiter, Icon::personOutline, false, false, &O::onWaiter, false},
    {kCustomer, Icon::peopleOutline, false, false, &O::onCustomer, false},
    {kSplit, Icon::callSplit, false, false, &O::onSplit, false},
    {kDiscountMarkup, Icon::localOffer, false, false, &O::onDiscount, false},
    {kGuestCount, Icon::groups, false, false, &O::onGuestCount, false},
    {kPrint, Icon::print, false, false, &O::onPrint, false},
    {kDetails, Icon::receiptLong, false, false, &O::onDetails, false},
    {kCancel, Icon::cancel, true, true, &O::onCancel, false},
    {kClear, Icon::deleteOutline, true, false, &O::onClear, false},
    {kScan, Icon::qrCodeScanner, false, false, &O::onScan, false},
    {kShift, Icon::schedule, false, true, &O::onShift, true},
    {kMenuSettings, Icon::tune, false, false, &O::onMenuSettings, true},
    {kCloseShift, Icon::lock, true, false, &O::onCloseShift, true},
    {kLogOut, Icon::logout, false, false, &O::onLogOut, true},
};

// One place of the open menu: choosing it closes the menu first. Under a
// pointer it takes its hover tint over the shared 200 ms.
class PlaceRow : public QWidget {
 public:
  // Scale and colours are read through the context, which is the menu button, because the popup
  // has no parent to take them from. The row keeps its own copy of the action.
  PlaceRow(const TerminalOverflowMenu::Place& place, QWidget* context, QWidget* popup)
      : QWidget(popup),
        m_action(place.action),
        m_popup(popup),
        m_hover(*this, false, "overflow-menu-hover") {
    setObjectName(QStringLiteral("overflow-menu-place"));
    setProperty("label", place.label);
    setFixedHeight(48);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    const auto tokens = ui_kit::AppColors::of(context);
    const QColor color = place.danger ? ui_kit::PosModalTones::danger() : tokens.textPrimary;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(qRound(s(context, 16)), 0, qRound(s(context, 16)), 0);
    row->setSpacing(qRound(s(context, 10)));
    row->addWidget(new ui_kit::IconView(place.icon, s(context, 18), color, this));
    auto* label = new QLabel(this);
    QFont font = label->font();
    font.setPixelSize(qRound(s(context, 14)));
    font.setWeight(QFont::Medium);
    label->setFont(font);
    // The 60 taken off the widest menu of 260 is the two side margins of 16, the icon of 18 and
    // the spacing of 10. The text is cut once here, as rows are built anew on each opening.
    label->setText(
        QFontMetrics(font).elidedText(place.label, Qt::ElideRight, qRound(s(context, 260 - 60))));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    row->addWidget(label, 1);
    m_tint = tokens.surfaceMuted;
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (m_hover.level() <= 0) return;
    QColor tint = m_tint;
    // The hover level scales the tint's own alpha, so a tint of alpha 0.8 at level 0.5 is painted
    // at 0.4.
    tint.setAlphaF(static_cast<float>(m_tint.alphaF() * m_hover.level()));
    QPainter(this).fillRect(rect(), tint);
  }
  void enterEvent(QEnterEvent*) override { m_hover.set(true); }
  void leaveEvent(QEvent*) override { m_hover.set(false); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Acts on release, so dragging off the place before letting go does nothing.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    // The action may close the screen that owns the button; the menu is a
    // window of its own and goes later.
    const auto action = m_action;
    // Closing marks the popup and its rows for deletion, and the action may run an event loop of
    // its own, such as a dialog's. The local copy keeps the callback alive even if this row goes
    // in the meantime.
    if (m_popup) m_popup->close();
    if (action) action();
  }

 private:
  std::function<void()> m_action;
  QPointer<QWidget> m_popup;
  QColor m_tint;
  HoverMotion m_hover;
};

// Deletes itself on closing, so owners must only close it and never delete it. The translucent
// background leaves the corners outside the rounded path see-through.
class MenuPopup : public QWidget {
 public:
  explicit MenuPopup(QWidget* context) : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("overflow-menu"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    const auto tokens = ui_kit::AppColors::of(context);
    m_surface = tokens.surface;
    m_border = tokens.divider;
    m_radius = s(context, 12);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half pixel inset centres the one pixel outline on whole pixels and keeps it inside the
    // widget.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    painter.fillPath(path, m_surface);
    painter.setPen(m_border);
    painter.drawPath(path);
  }

 private:
  QColor m_surface;
  QColor m_border;
  qreal m_radius = 12;
};

class Divider : public QWidget {
 public:
  Divider(QColor color, QWidget* parent) : QWidget(parent), m_color(std::move(color)) {
    setObjectName(QStringLiteral("overflow-menu-divider"));
    setFixedHeight(9);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // With a height of 9 the line sits at 9 / 2 = 4, with four empty pixels on either side.
    QPainter(this).fillRect(QRect(0, height() / 2, width(), 1), m_color);
  }

 private:
  QColor m_color;
};

}  // namespace

TerminalOverflowMenu::TerminalOverflowMenu(Options options, QWidget* parent)
    : QToolButton(parent), m_options(std::move(options)) {
  setObjectName(QStringLiteral("terminal-overflow-menu"));
  setAutoRaise(true);
  setCursor(Qt::PointingHandCursor);
  setMinimumSize(qRound(s(this, 40)), qRound(s(this, 40)));
  if (m_options.l10n) setToolTip(m_options.l10n->text(kMoreActions));
  // Kept as a member because setOptions falls back to it when the options carry no icon colour.
  m_themeColor = ui_kit::AppColors::of(this).textPrimary;
  m_dots = new ui_kit::IconView(Icon::moreVert, s(this, 20),
                                m_options.iconColor.value_or(m_themeColor), this);
  // Lets clicks on the icon through to the button below it.
  m_dots->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* box = new QHBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->addWidget(m_dots, 0, Qt::AlignCenter);
  connect(this, &QToolButton::clicked, this, [this] { openMenu(); });
}

void TerminalOverflowMenu::setOptions(Options options) {
  m_options = std::move(options);
  // An open menu still holds the old labels and callbacks, so it is closed. It can happen while a
  // chosen action runs, which is fine because the row calls its own copy.
  if (m_popup) m_popup->close();
  const QString tip = m_options.l10n ? m_options.l10n->text(kMoreActions) : QString();
  if (tip != toolTip()) setToolTip(tip);
  const QColor color = m_options.iconColor.value_or(m_themeColor);
  if (color != m_dots->color()) m_dots->setColor(color);
}

TerminalOverflowMenu::~TerminalOverflowMenu() {
  // The popup isn't a child of the button, so it wouldn't go with it.
  if (m_popup) m_popup->close();
}

std::vector<TerminalOverflowMenu::Place> TerminalOverflowMenu::visiblePlaces() const {
  return visiblePlaces(m_options);
}

// A group's divider goes to the first place of that group or a later one that is really shown.
// With only bills, clear and log out set in the full form, cancel starts a group but is hidden, so
// clear gets its divider, and the hidden shift passes its own on to log out. With log out alone
// there is no divider, as nothing stands above it.
std::vector<TerminalOverflowMenu::Place> TerminalOverflowMenu::visiblePlaces(
    const Options& options) {
  std::vector<Place> shown;
  bool pendingDivider = false;
  for (const PlaceSpec& row : kPlaces) {
    // Must come before the checks that skip a place, or a hidden first place would take its
    // group's divider with it.
    if (row.startsGroup) pendingDivider = true;
    if (row.fullOnly && options.compact) continue;
    const auto& action = options.*row.action;
    if (!action) continue;
    Place place;
    // The bills entry has an empty label in the table and takes its text from the options. Other
    // places fall back to English when there are no localizations.
    place.label = row.action == &O::onBills ? options.billsLabel
                                            : (options.l10n ? options.l10n->text(row.label)
                                                            : QString::fromUtf8(row.label.en));
    place.icon = row.icon;
    place.danger = row.danger;
    place.dividerBefore = pendingDivider && !shown.empty();
    place.action = action;
    pendingDivider = false;
    shown.push_back(std::move(place));
  }
  return shown;
}

// Gives one bit per table entry under the same conditions as visiblePlaces, without building
// labels, so the two filters must change together. Only bills and takeaway set gives bits 0 and 2,
// which is 5. A changed label doesn't alter the result.
uint32_t TerminalOverflowMenu::shownPlaces(const Options& options) {
  // Shifting a 32-bit value by 32 or more is undefined, so a longer table needs a wider type.
  static_assert(std::size(kPlaces) <= 32);
  uint32_t shown = 0;
  for (size_t i = 0; i < std::size(kPlaces); ++i) {
    const PlaceSpec& row = kPlaces[i];
    if (row.fullOnly && options.compact) continue;
    if (options.*row.action) shown |= uint32_t{1} << i;
  }
  return shown;
}

void TerminalOverflowMenu::openMenu() {
  if (m_popup) m_popup->close();
  const auto places = visiblePlaces();
  auto* popup = new MenuPopup(this);
  auto* frame = new QVBoxLayout(popup);
  const int inset = qRound(s(this, 6));
  frame->setContentsMargins(0, inset, 0, inset);
  // The places scroll when the window is too low for all of them.
  auto* scroll = new QScrollArea(popup);
  scroll->setObjectName(QStringLiteral("overflow-menu-scroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidgetResizable(true);
  // The viewport and the list stay unfilled so that the popup's own rounded surface shows through.
  scroll->viewport()->setAutoFillBackground(false);
  auto* list = new QWidget;
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const QColor divider = ui_kit::AppColors::of(this).divider;
  for (const Place& place : places) {
    if (place.dividerBefore) column->addWidget(new Divider(divider, list));
    // The popup is passed as the window to close; adding the row to the column then makes the list
    // its parent.
    column->addWidget(new PlaceRow(place, this, popup));
  }
  scroll->setWidget(list);
  list->setAutoFillBackground(false);  // setWidget turns it on
  frame->addWidget(scroll);
  // Under the button, its right edges aligned, kept on the screen and, as
  // high as it may grow, above the bottom of the window and of the screen.
  QPoint at = mapToGlobal(QPoint(this->width(), height() + qRound(s(this, 8))));
  int bottom = window()->geometry().bottom();
  const QScreen* screen = this->screen();
  if (screen != nullptr) bottom = std::min(bottom, screen->availableGeometry().bottom());
  // With the menu's top at 700 and the bottom limit at 1000, the room at scale 1 is 292. A button
  // close to the bottom still gets 96, so that some places can be seen and scrolled.
  const int room = std::max(qRound(s(this, 96)), bottom - qRound(s(this, 8)) - at.y());
  // Ten places and one divider want 480 + 9 + 12 = 501, which in a room of 292 means scrolling.
  const int wanted = list->sizeHint().height() + 2 * inset;
  // A scroll bar, when the places need one, comes beside them.
  const int bar = wanted > room ? scroll->verticalScrollBar()->sizeHint().width() : 0;
  // The bar is added after the clamp, so it doesn't take width from the places.
  const int width =
      std::clamp(list->sizeHint().width(), qRound(s(this, 200)), qRound(s(this, 260))) + bar;
  popup->setFixedSize(width, std::min(wanted, room));
  // Until here x was the button's right edge; taking off the width lines up the two right edges.
  at.rx() -= width;
  if (screen != nullptr) {
    const QRect area = screen->availableGeometry();
    // The inner max keeps the upper limit from falling below the lower one on a screen narrower
    // than the menu, which std::clamp doesn't allow. On a screen from 0 to 1919 a menu 260 wide
    // starts at 1659 at most.
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - width)));
  }
  popup->move(at);
  m_popup = popup;
  popup->show();
}

}  // namespace cashier

#include "moc_terminal_overflow_menu.cpp"
