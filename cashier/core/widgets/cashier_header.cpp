/*
 * Builds the till's top bar as a row of cells and draws the small clock widget. New options go
 * through setOptions(), which compares a text of the bar's make-up with the one last built: if
 * they are equal the existing cells take the new texts and actions, otherwise rebuild() deletes
 * and recreates them. Cells are found again by their object names, so the names used when building
 * and when updating must agree. The title and bills have no layout of their own; layoutMiddle()
 * places them whenever their area changes size. A resize of the window reaches the bar through an
 * event filter and rebuilds it.
 */
#include "cashier/core/widgets/cashier_header.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/time/timer_factory.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/core/ui/window_mode_switch.h"
#include "cashier/core/widgets/cashier_header_cells.h"
#include "cashier/l10n/core/cashier_header_texts.h"
#include "cashier/l10n/locale_notifier.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/header_tones.h"

namespace cashier {

namespace {

using namespace cashierHeaderTexts;

using namespace header_parts;

// Width before scaling. layoutMiddle() divides by the same value to show whole bills, so the cells
// must keep exactly this width.
constexpr int kBillCellWidth = 104;

}  // namespace

// The names become part of the cells' keys, such as "headerTab_allTables", by which
// updateInPlace() finds a tab again. The empty result is left for a value outside the enumeration.
QString headerTabIdName(HeaderTabId id) {
  switch (id) {
    case HeaderTabId::hall:
      return QStringLiteral("hall");
    case HeaderTabId::allTables:
      return QStringLiteral("allTables");
    case HeaderTabId::byWaiters:
      return QStringLiteral("byWaiters");
    case HeaderTabId::myTables:
      return QStringLiteral("myTables");
    case HeaderTabId::myOrders:
      return QStringLiteral("myOrders");
    case HeaderTabId::quickCheck:
      return QStringLiteral("quickCheck");
  }
  return {};
}

CashierHeader::CashierHeader(Consumer& consumer, Options options, QWidget* parent)
    : QWidget(parent), m_consumer(consumer), m_options(std::move(options)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The callback may run more than once, so the former connection is dropped before a new one is
  // made; otherwise one mode change would rebuild the bar several times.
  consumer.render([this] {
    (void)m_consumer.watch(appLocalizationsProvider);
    const auto windowMode = m_consumer.watch(windowModeProvider);
    disconnect(m_windowMode);
    m_windowMode = connect(windowMode.get(), &WindowModeSwitch::changed, this,
                           [this] { updateFullscreenCell(); });
    rebuild();
  });
}

// The window can outlive the bar and must not keep it as a filter. m_window turns null by itself
// if the window went first.
CashierHeader::~CashierHeader() {
  disconnect(m_windowMode);
  if (m_window) m_window->removeEventFilter(this);
}

// Before the first build there are no cells to update, hence the check of m_row.
void CashierHeader::setOptions(Options options) {
  if (m_row != nullptr && shapeOf(options) == m_shape) {
    updateInPlace(std::move(options));
    return;
  }
  m_options = std::move(options);
  rebuild();
}

// Two options with equal text can share the same cells. An active bill "7" labelled "T1" with the
// amount "12.50" gives the line "7 T1 12.50*", so a changed amount or a move of the active mark
// leads to a rebuild. A new visible property of a cell must be added here or be set in
// updateInPlace(), or it would stay stale.
QString CashierHeader::shapeOf(const Options& o) {
  // Everything that decides which cells there are and how they are drawn
  // (the scale among it), but the texts, tooltips, actions and tool states
  // that change in place.
  const auto tokens = ui_kit::AppColors::of(this);
  // Only the presence of an action counts, because it decides whether the cell exists. Handlers
  // themselves cannot be compared and are simply replaced in place.
  const auto has = [](const auto& action) { return action ? u'+' : u'-'; };
  QStringList parts{
      o.newBillLabel, QString::number(scaledSize(this, 1), 'g', 17),
      tokens.border.name(QColor::HexArgb) + tokens.textPrimary.name(QColor::HexArgb),
      QString(has(o.onBack)) + has(o.onHome) + has(o.onNewBill) + (o.overflowMenu ? u'+' : u'-')};
  for (const auto& bill : o.bills) {
    parts << bill.id + u' ' + bill.label + u' ' + bill.amount + (bill.active ? u'*' : u' ');
  }
  for (const auto& tab : o.tabs) {
    parts << QString::number(static_cast<int>(tab.id)) + u' ' + tab.label + u' ' +
                 QString::number(static_cast<int>(tab.icon)) + (tab.selected ? u'*' : u' ');
  }
  // Whether a tool has an action is left out on purpose: its cell exists either way, and
  // updateInPlace() switches it between grey and active.
  for (const auto& tool : o.tools) {
    parts << tool.id + u' ' + tool.label + u' ' + QString::number(static_cast<int>(tool.icon)) +
                 u' ' + QString::number(static_cast<int>(tool.tone));
  }
  return parts.join(u'\n');
}

// Runs only for options of the same make-up, so a key missing here belongs to a cell that the new
// options do not ask for either. m_options still holds the former options until the last line,
// which the exchange of the menu relies on.
void CashierHeader::updateInPlace(Options options) {
  // findChild() searches all levels, which is how the bill cells deep inside the scroll area are
  // reached. The cast gives null for a missing widget or one of another type.
  const auto cellOf = [this](const QString& key) {
    return dynamic_cast<Cell*>(findChild<QWidget*>(key));
  };
  const auto captionOf = [this](const QString& key) {
    return dynamic_cast<Caption*>(findChild<QWidget*>(key));
  };
  if (auto* title = captionOf(QStringLiteral("headerTitle"))) title->setText(options.title);
  if (auto* subtitle = captionOf(QStringLiteral("headerSubtitle"))) {
    subtitle->setText(options.subtitle);
  }
  if (auto* back = cellOf(QStringLiteral("headerBackCell"))) back->onTap = options.onBack;
  for (const auto& bill : options.bills) {
    if (auto* c = cellOf(QStringLiteral("headerBill_") + bill.id)) {
      c->onTap = bill.onTap;
      c->onLongPress = bill.onLongPress;
    }
  }
  if (auto* c = cellOf(QStringLiteral("headerNewBillCell"))) c->onTap = options.onNewBill;
  for (const auto& tab : options.tabs) {
    if (auto* c = cellOf(QStringLiteral("headerTab_") + headerTabIdName(tab.id))) {
      c->onTap = tab.onTap;
    }
  }
  for (const auto& tool : options.tools) {
    auto* c = cellOf(QStringLiteral("headerTool_") + tool.id);
    if (c == nullptr) continue;
    // The same choice of colour as in rebuild(); the two must stay alike, or a tool would look
    // different depending on how it was last updated.
    const QColor color = tool.onTap ? ui_kit::HeaderTones::ink() : ui_kit::HeaderTones::idleTool();
    c->onTap = tool.onTap;
    c->setEnabled(static_cast<bool>(tool.onTap));
    if (auto* icon = c->findChild<ui_kit::IconView*>()) icon->setColor(color);
    for (auto* child : c->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (auto* caption = dynamic_cast<Caption*>(child)) caption->setColor(color);
    }
  }
  // Equal make-up means that both menus are null or neither is, so pointers that differ are both
  // set here. A widget given a new parent is hidden, hence the show() after the exchange.
  if (options.overflowMenu != m_options.overflowMenu) {
    if (auto* c = cellOf(QStringLiteral("headerOverflowCell"))) {
      options.overflowMenu->setFixedSize(px(this, 52), px(this, 52));
      c->replace(m_options.overflowMenu, options.overflowMenu);
      options.overflowMenu->show();
    }
  }
  if (auto* home = cellOf(QStringLiteral("headerHomeCell"))) {
    home->onTap = options.onHome;
    home->setToolTip(options.homeTooltip);
  }
  if (auto* lock = cellOf(QStringLiteral("headerLockCell"))) {
    lock->onTap = options.onLock;
    lock->onLongPress = options.onLockLongPress;
    lock->setToolTip(options.lockTooltip);
  }
  m_options = std::move(options);
}

// The limits apply before scaling: a window 720 high gives 57.6 and so 64, one 1000 high gives 80,
// one 1200 high gives 96 and so 88.
int CashierHeader::barHeight(const QWidget* context, int windowHeight) {
  return px(context, std::clamp(windowHeight * 0.08, 64.0, 88.0));
}

// Cells are added to the row from left to right, so the order of the blocks below is the order on
// screen. Pointers to widgets of the former build are dead once the children are deleted, and each
// is set anew or cleared on the way.
void CashierHeader::rebuild() {
  const auto tokens = ui_kit::AppColors::of(this);
  const auto& l10n = *m_consumer.read(appLocalizationsProvider);
  // Deleting a layout leaves its widgets alive, so they are deleted separately below. The old
  // layout has to go first because a widget can hold only one.
  delete m_row;
  // The menu is handed in and outlives the cells it is placed in.
  if (m_options.overflowMenu) m_options.overflowMenu->setParent(this);
  // Direct children are enough, since each takes its descendants along. That includes a former
  // menu still sitting in its old cell, while the current one was just moved out and is skipped.
  for (auto* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (child != m_options.overflowMenu) delete child;
  }
  m_fullscreenCell = nullptr;
  m_row = new QHBoxLayout(this);
  // The one pixel at the bottom stays free for the border line that paintEvent() draws there.
  m_row->setContentsMargins(0, 0, 0, 1);
  m_row->setSpacing(0);

  // Makes a cell and appends it to the row. Without a width the cell is sized by its contents, as
  // the tabs need; callers add the contents and then call finish().
  auto cell = [&](const QString& key, Cell::Look look, std::function<void()> onTap,
                  std::optional<int> width) {
    auto* c = new Cell(key, look, this);
    c->dividerColor = tokens.border;
    c->onTap = std::move(onTap);
    if (width) c->setFixedWidth(px(this, *width));
    m_row->addWidget(c);
    return c;
  };

  if (m_options.onBack) {
    auto* back =
        cell(QStringLiteral("headerBackCell"), {.rightDivider = true}, m_options.onBack, 88);
    back->add(glyph(ui_kit::Icon::chevronLeft, 28, tokens.textPrimary, back));
    back->finish();
  }

  // The middle: the title, and the bills beside it.
  m_middle = new QWidget(this);
  m_middle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // The middle has no layout, so its Resize event is the cue to place the title and the bills
  // again. The stretch of 1 gives it all the width the other cells leave.
  m_middle->installEventFilter(this);
  m_row->addWidget(m_middle, 1);
  m_title = new QWidget(m_middle);
  m_title->setObjectName(QStringLiteral("headerTitleBlock"));
  auto* titleColumn = new QVBoxLayout(m_title);
  titleColumn->setContentsMargins(px(this, 16), 0, px(this, 8), 0);
  titleColumn->setSpacing(px(this, 2));
  titleColumn->addStretch();
  const int windowWidth = window()->width();
  // The font follows the window's width: 1280 gives 17.92, while 1000 and 1600 are held at 16 and
  // 21. This is one reason why a window resize rebuilds the bar.
  auto* title =
      new Caption(m_options.title, weighted(this, std::clamp(windowWidth * 0.014, 16.0, 21.0), 800),
                  tokens.textPrimary, m_title);
  title->setObjectName(QStringLiteral("headerTitle"));
  title->setAlignment(Qt::AlignLeft);
  title->setElides(true);
  // With the Ignored policy a long title does not ask for more width; it is elided in the width it
  // gets.
  title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto* subtitle = new Caption(m_options.subtitle, weighted(this, 13, 500),
                               ui_kit::HeaderTones::ink().lighter(130), m_title);
  subtitle->setObjectName(QStringLiteral("headerSubtitle"));
  subtitle->setAlignment(Qt::AlignLeft);
  subtitle->setElides(true);
  title->setElides(true);
  subtitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  titleColumn->addWidget(title);
  titleColumn->addWidget(subtitle);
  titleColumn->addStretch();

  // Cleared because the former widgets are gone. Without bills and without a new-bill action they
  // stay null, and layoutMiddle() then gives the title the whole width.
  m_billGroup = nullptr;
  m_billScroll = nullptr;
  m_activeBill = nullptr;
  if (!m_options.bills.empty() || m_options.onNewBill) {
    m_billGroup = new QWidget(m_middle);
    m_billGroup->setObjectName(QStringLiteral("headerBillGroup"));
    auto* groupRow = new QHBoxLayout(m_billGroup);
    groupRow->setContentsMargins(0, 0, 0, 0);
    groupRow->setSpacing(0);
    m_billScroll = new QScrollArea(m_billGroup);
    m_billScroll->setFrameShape(QFrame::NoFrame);
    m_billScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_billScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_billScroll->setWidgetResizable(false);
    // The row keeps its own width and scrolls; the new-bill cell stays whole.
    m_billScroll->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    m_billScroll->setMinimumWidth(0);
    m_billScroll->viewport()->setAutoFillBackground(false);
    // Made without a parent; setWidget() below hands it to the scroll area, which owns it from
    // then on. As the area does not resize its widget, adjustSize() must give the row its width
    // first.
    auto* bills = new QWidget;
    bills->setObjectName(QStringLiteral("headerBillRow"));
    auto* billRow = new QHBoxLayout(bills);
    billRow->setContentsMargins(0, 0, 0, 0);
    billRow->setSpacing(0);
    for (const auto& bill : m_options.bills) {
      const QColor color =
          bill.active ? ui_kit::HeaderTones::activeBill() : ui_kit::HeaderTones::ink();
      auto* c = new Cell(
          QStringLiteral("headerBill_") + bill.id,
          {.leftDivider = true,
           .background = bill.active ? std::optional<QColor>(ui_kit::HeaderTones::greenWash())
                                     : std::nullopt},
          bills);
      c->dividerColor = tokens.border;
      c->onTap = bill.onTap;
      c->onLongPress = bill.onLongPress;
      // Every cell as wide as the next, so that whole cells fill the room the
      // bar has; a long name or sum shrinks a little, then is cut.
      c->setFixedWidth(px(this, kBillCellWidth));
      // 104 less 16 leaves 88 before scaling for the captions.
      const int inner = px(this, kBillCellWidth - 16);
      const qreal smallest = scaledSize(this, 10);
      for (auto* caption :
           {new Caption(bill.label.toUpper(), weighted(this, 14, 800), color, c, inner, smallest),
            new Caption(bill.amount, weighted(this, 14, 700), amountColor(color), c, inner,
                        smallest)}) {
        caption->setElides(true);
        caption->setFixedWidth(inner);
        c->add(caption);
      }
      c->finish();
      if (bill.active) m_activeBill = c;
      billRow->addWidget(c);
    }
    bills->setAutoFillBackground(false);
    bills->adjustSize();
    m_billScroll->setWidget(bills);
    groupRow->addWidget(m_billScroll, 1);
    if (m_options.onNewBill) {
      auto* c = new Cell(QStringLiteral("headerNewBillCell"), {.leftDivider = true}, m_billGroup);
      c->dividerColor = tokens.border;
      c->onTap = m_options.onNewBill;
      c->setFixedWidth(px(this, 96));
      c->add(glyph(ui_kit::Icon::add, 24, ui_kit::HeaderTones::ink(), c));
      c->add(new Caption(m_options.newBillLabel.toUpper(), weighted(this, 11, 800),
                         ui_kit::HeaderTones::ink(), c));
      c->finish();
      groupRow->addWidget(c);
    }
  }

  for (size_t i = 0; i < m_options.tabs.size(); ++i) {
    const auto& tab = m_options.tabs[i];
    // Neighbouring tabs share one divider. Of three tabs the first draws both sides, the second
    // only its right and the last none, because the cell that follows draws its own left one.
    const bool last = i + 1 == m_options.tabs.size();
    const QColor color =
        tab.selected ? ui_kit::HeaderTones::selectedTabInk() : ui_kit::HeaderTones::ink();
    auto* c =
        cell(QStringLiteral("headerTab_") + headerTabIdName(tab.id),
             {.leftDivider = i == 0,
              .rightDivider = !last,
              .background = tab.selected ? std::optional<QColor>(ui_kit::HeaderTones::selectedTab())
                                         : std::nullopt},
             tab.onTap, std::nullopt);
    c->setMinimumWidth(px(this, 84));
    c->add(glyph(tab.icon, 22, color, c));
    const QFont font = weighted(this, 11, 800);
    auto* label = new Caption(tab.label.toUpper(), font, color, c);
    label->setElides(true);
    label->setMaximumWidth(px(this, 96));
    c->add(label);
    c->finish();
  }

  // A tool without an action still gets its cell, grey and disabled. Its label has 96 less 8 on
  // either side, so 80 before scaling.
  for (const auto& tool : m_options.tools) {
    const QColor color = tool.onTap ? ui_kit::HeaderTones::ink() : ui_kit::HeaderTones::idleTool();
    auto* c = cell(QStringLiteral("headerTool_") + tool.id,
                   {.leftDivider = true, .hover = hoverOf(tool.tone)}, tool.onTap, 96);
    c->setEnabled(static_cast<bool>(tool.onTap));
    c->add(glyph(tool.icon, 24, color, c));
    // Shrunk to the cell's inside, within the margins of its column.
    c->add(new Caption(tool.label.toUpper(), weighted(this, 11, 800), color, c,
                       px(this, 96) - 2 * px(this, 8)));
    c->finish();
  }
  // The cell has no tap action of its own; the button inside takes the clicks. It was hidden by
  // the change of parent and has to be shown again.
  if (m_options.overflowMenu) {
    auto* c = cell(QStringLiteral("headerOverflowCell"), {.leftDivider = true}, {}, 96);
    m_options.overflowMenu->setParent(c);
    m_options.overflowMenu->setFixedSize(px(this, 52), px(this, 52));
    m_options.overflowMenu->show();
    c->add(m_options.overflowMenu);
    c->finish();
  }

  if (m_options.onHome) {
    auto* home =
        cell(QStringLiteral("headerHomeCell"), {.leftDivider = true}, m_options.onHome, 96);
    home->setToolTip(m_options.homeTooltip);
    home->add(glyph(ui_kit::Icon::menu, 28, tokens.textPrimary, home));
    home->finish();
  }

  // The mode is read and not watched, since rebuild() also runs from setOptions() and the event
  // filter. The constructor's render callback does the watching.
  const bool fullscreen = m_consumer.read(windowModeProvider)->isFullscreen();
  // The tap only asks for the change. The icon and tooltip follow when the window mode reports it
  // and the bar is rebuilt.
  auto* fs = cell(
      QStringLiteral("headerFullscreenCell"), {.leftDivider = true},
      [this] { (void)m_consumer.read(windowModeProvider)->toggle(); }, 96);
  fs->setToolTip(l10n.text(fullscreen ? kExitFullscreen : kEnterFullscreen));
  auto* fsIcon = glyph(fullscreen ? ui_kit::Icon::fullscreenExit : ui_kit::Icon::fullscreen, 26,
                       tokens.textPrimary, fs);
  fsIcon->setObjectName(fullscreen ? QStringLiteral("headerFullscreenOn")
                                   : QStringLiteral("headerFullscreenOff"));
  fs->add(fsIcon);
  fs->finish();
  m_fullscreenCell = fs;

  auto* lock = cell(QStringLiteral("headerLockCell"), {.leftDivider = true}, m_options.onLock, 96);
  lock->onLongPress = m_options.onLockLongPress;
  lock->setToolTip(m_options.lockTooltip);
  lock->add(glyph(ui_kit::Icon::lock, 26, tokens.textPrimary, lock));
  lock->finish();

  // Taken from the options just built, so that the next setOptions() compares against what is
  // really on screen.
  m_shape = shapeOf(m_options);
  resize();
  layoutMiddle();
}

void CashierHeader::updateFullscreenCell() {
  rebuild();
}

// Moves the filter along when the bar has come into another window, then fixes the height from
// that window. A bar that is itself the window gets no filter on itself.
void CashierHeader::resize() {
  QWidget* w = window();
  if (w != m_window) {
    if (m_window) m_window->removeEventFilter(this);
    m_window = w;
    if (w != this) w->installEventFilter(this);
  }
  setFixedHeight(barHeight(this, w->height()));
}

// Splits the middle between the title on the left and the bills on the right. At scale 1, five
// bills and the new-bill cell need 5 × 104 + 96 = 616. In a middle 700 wide, 140 is kept for the
// title, which leaves 560: less 96 that is 464, or four whole cells, so the bills get 416 + 96 =
// 512 and the title 188. In a very narrow bar the bill cells drop to none and the new-bill cell
// stays.
void CashierHeader::layoutMiddle() {
  if (m_middle == nullptr) return;
  const int width = m_middle->width();
  const int height = m_middle->height();
  int billWidth = 0;
  if (m_billGroup) {
    auto* newBill = m_billGroup->findChild<QWidget*>(QStringLiteral("headerNewBillCell"));
    const int natural =
        m_billScroll->widget()->sizeHint().width() + (newBill ? newBill->width() : 0);
    billWidth = std::min(natural, std::max(0, width - px(this, 140)));
    if (billWidth < natural) {
      // Short of room the bills show as whole cells, the rest a drag away.
      const int newBillWidth = newBill ? newBill->width() : 0;
      const int cell = px(this, kBillCellWidth);
      billWidth = std::max(0, billWidth - newBillWidth) / cell * cell + newBillWidth;
    }
    m_billGroup->setGeometry(width - billWidth, 0, billWidth, height);
    // The scroll area does not resize its widget, so the row's height is set by hand while its
    // width stays.
    m_billScroll->widget()->resize(m_billScroll->widget()->width(), height);
  }
  m_title->setGeometry(0, 0, width - billWidth, height);
  if (m_billGroup) m_billGroup->move(width - billWidth, 0);
  if (m_billGroup && m_activeBill) {
    // The row scrolls by whole cells, the bill on screen among those shown.
    m_billGroup->layout()->activate();
    // The layout was activated first because the scroll area must have its new width before the
    // offset is worked out. With no margins the offset falls on a cell's edge: the fifth of five
    // bills, with four showing, scrolls the row by exactly one cell.
    m_billScroll->ensureWidgetVisible(m_activeBill, 0, 0);
  }
}

// The event is only observed; the base class's result is passed on, so the window and the middle
// still handle their own resize.
bool CashierHeader::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_window && event->type() == QEvent::Resize) {
    // Sizes follow the window: the bar's height and the title's size.
    rebuild();
  } else if (watched == m_middle && event->type() == QEvent::Resize) {
    layoutMiddle();
  }
  return QWidget::eventFilter(watched, event);
}

// The bar may be built before it is placed in its window, so the window is looked up again after a
// change of parent and on showing.
bool CashierHeader::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) resize();
  return QWidget::event(event);
}

void CashierHeader::paintEvent(QPaintEvent*) {
  const auto tokens = ui_kit::AppColors::of(this);
  QPainter painter(this);
  painter.fillRect(rect(), tokens.surface);
  painter.setPen(tokens.border);
  painter.drawLine(0, height() - 1, width(), height() - 1);
}

// Example: 1100 wide less 480 fixed, 208 for bills and 140 for the title leaves 272, which holds
// two tools of 96. The negated comparisons also turn a NaN into 0, and the limit of four is
// applied before the cast, so a huge quotient cannot overflow the int.
int headerToolCapacity(double billsReserve, double toolWidth, double fixedCellsWidth,
                       double titleMinWidth, double windowWidth) {
  if (!(toolWidth > 0)) return 0;
  const double free = windowWidth - fixedCellsWidth - billsReserve - titleMinWidth;
  if (!(free > 0)) return 0;
  return static_cast<int>(std::min(4.0, std::floor(free / toolWidth)));
}

// "anna maria lee" gives "AM"; a missing, empty or blank name gives "?". Empty parts are skipped
// in the split, so each word has a first character to look at.
QString initialsOf(const std::optional<QString>& name) {
  const QString trimmed = name ? name->trimmed() : QString();
  if (trimmed.isEmpty()) return QStringLiteral("?");
  const QStringList words =
      trimmed.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  QString initials;
  for (qsizetype i = 0; i < std::min<qsizetype>(2, words.size()); ++i) {
    const QString& word = words[i];
    // The whole first character, never half of a surrogate pair.
    const qsizetype length =
        word.size() > 1 && word[0].isHighSurrogate() && word[1].isLowSurrogate() ? 2 : 1;
    initials += word.left(length);
  }
  return initials.toUpper();
}

// An empty `now` falls back to the system clock; a caller can hand in its own source of time
// instead.
HeaderClock::HeaderClock(std::shared_ptr<TimerFactory> timers, QColor textColor, QColor iconColor,
                         Now now, std::chrono::milliseconds tick, QWidget* parent)
    : QWidget(parent),
      m_timers(std::move(timers)),
      m_textColor(textColor),
      m_iconColor(iconColor),
      m_now(now ? std::move(now) : Now([] { return QDateTime::currentDateTime(); })),
      m_tick(tick) {
  setObjectName(QStringLiteral("headerClock"));
}

// Defined here because the header only declares Timer, and deleting it through the unique_ptr
// needs the full type.
HeaderClock::~HeaderClock() = default;

QString HeaderClock::text() const {
  return m_now().toString(QStringLiteral("HH:mm"));
}

QFont HeaderClock::textFont() const {
  return weighted(this, 18, 700);
}

// Measured with a fixed text and not the current time, so the hint does not change from minute to
// minute.
QSize HeaderClock::sizeHint() const {
  const QFontMetrics metrics(textFont());
  return {px(this, 16) + px(this, 6) + metrics.horizontalAdvance(QStringLiteral("00:00")),
          std::max(px(this, 16), metrics.height())};
}

// A widget can get further show events while it already has its timer, so a second one is not
// started. The timer belongs to the clock, which keeps the captured `this` valid as long as it can
// fire. With the default tick a new minute appears up to about 20 seconds late.
void HeaderClock::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!m_timer) {
    m_timer = m_timers->periodic(m_tick, [this] {
      if (isVisible()) update();
    });
  }
}

void HeaderClock::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  m_timer.reset();
}

void HeaderClock::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int icon = px(this, 16);
  ui_kit::paintIcon(painter, QRectF(0, (height() - icon) / 2.0, icon, icon), ui_kit::Icon::schedule,
                    m_iconColor, icon);
  // Kept so that shownText() reports what was drawn, even when the time has moved on since.
  m_shown = text();
  painter.setFont(textFont());
  painter.setPen(m_textColor);
  painter.drawText(QRectF(icon + px(this, 6), 0, width(), height()),
                   Qt::AlignLeft | Qt::AlignVCenter, m_shown);
}

}  // namespace cashier

#include "moc_cashier_header.cpp"
