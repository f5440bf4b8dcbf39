/*
 * Shows the orders of one queue kind in three columns, side by side in a wide window and one at a
 * time behind chips in a narrow one. Both layouts are built once and both are kept filled, so a
 * switch only changes the page of m_layouts. _render is the one way to refresh: provider changes,
 * the timer, events, chip clicks and actions all end there, and it passes each column to _fill,
 * which turns orders into rows for the card list. A card's button leads to _advance, which marks
 * the order busy until the service answers.
 */
#include "cashier/features/queue/presentation/queue_board_view.h"

#include <chrono>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/time/timer.h"
#include "cashier/core/time/timer_factory.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/orders_overview/application/order_action_service.h"
#include "cashier/features/orders_overview/providers/order_action_providers.h"
#include "cashier/features/pos/providers/queue_board_provider.h"
#include "cashier/features/queue/presentation/queue_card_list.h"
#include "cashier/features/queue/presentation/queue_order_card.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/queue/queue_board_texts.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/elided_label.h"
#include "ui_kit/queue_tones.h"

namespace cashier {

namespace {

using core::QueueColumn;

// The order of the columns and chips on the screen from left to right.
constexpr std::array<QueueColumn, 3> kColumns{QueueColumn::newOrders, QueueColumn::preparing,
                                              QueueColumn::ready};
// Waiting times grow even when no order changes, so the board takes a new time and renders at this
// interval.
constexpr std::chrono::seconds kRepaint{10};

// Indexes the column and chip arrays, so the enum's values have to be 0 to 2.
std::size_t indexOf(QueueColumn column) {
  return static_cast<std::size_t>(column);
}

// The last case leaves the switch and returns below it, so every path returns a colour. With no
// default, a compiler can warn when the enum gains a value.
QColor accentOf(QueueColumn column) {
  switch (column) {
    case QueueColumn::newOrders:
      return ui_kit::QueueTones::newOrders();
    case QueueColumn::preparing:
      return ui_kit::QueueTones::preparing();
    case QueueColumn::ready:
      break;
  }
  return ui_kit::QueueTones::ready();
}

// Ends the object names of columns and chips, as in "queue-column-new"; it is not a text for the
// screen.
const char* columnKey(QueueColumn column) {
  switch (column) {
    case QueueColumn::newOrders:
      return "new";
    case QueueColumn::preparing:
      return "preparing";
    case QueueColumn::ready:
      break;
  }
  return "ready";
}

QFont sized(QFont font, double pixels, QFont::Weight weight) {
  // Qt refuses a pixel size of zero or less, so a very small size ends at 1: 0.3 rounds to 0 and
  // becomes 1.
  font.setPixelSize(std::max(1, qRound(pixels)));
  font.setWeight(weight);
  return font;
}

// Changes one role in a copy of the palette and leaves the rest alone. QLabel draws its text in
// WindowText.
void paintText(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, color);
  widget->setPalette(palette);
}

// A column's header band: the accent laid thinly over the surface.
class ColumnHeader : public QWidget {
 public:
  explicit ColumnHeader(QWidget* parent) : QWidget(parent) {}
  void setTint(QColor tint, double radius) {
    m_tint = std::move(tint);
    m_radius = radius;
    // Qt does not know of these two fields, so the repaint has to be asked for.
    update();
  }
  [[nodiscard]] const QColor& tint() const { return m_tint; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath band;
    band.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    painter.fillPath(band, m_tint);
  }

 private:
  QColor m_tint;
  double m_radius = 10;
};

// One of the narrow layout's choice chips: "label · count".
class ColumnChip : public QAbstractButton {
 public:
  // The accent stays for the chip's life; the colours that follow the theme come through setLook
  // at each render.
  ColumnChip(QColor accent, QWidget* parent) : QAbstractButton(parent), m_accent(accent) {
    setCheckable(true);
    // Qt is not asked to keep one chip checked. A click on the chosen chip would uncheck it, but
    // the click also runs _render, which sets every chip from m_selectedColumn.
    setAutoExclusive(false);
    setCursor(Qt::PointingHandCursor);
  }
  void setLook(double scale, QColor surface, QColor border, QColor ink) {
    m_scale = scale;
    m_surface = std::move(surface);
    m_border = std::move(border);
    m_ink = std::move(ink);
    setFont(sized(font(), 14 * scale, QFont::DemiBold));
    // The font changes the width that sizeHint reports, so the layout has to ask again; the
    // repaint alone would keep the old width.
    updateGeometry();
    update();
  }
  [[nodiscard]] QSize sizeHint() const override {
    const QFontMetrics metrics(font());
    // The text is centred, so the 28 leaves 14 on each side of it. At scale 1.25 a chip is 45 high
    // and has 35 of such room.
    return {metrics.horizontalAdvance(text()) + qRound(28 * m_scale), qRound(36 * m_scale)};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = box.height() / 2;
    painter.setPen(QPen(isChecked() ? m_accent : m_border, 1));
    painter.setBrush(isChecked() ? m_accent : m_surface);
    painter.drawRoundedRect(box, radius, radius);
    painter.setPen(isChecked() ? ui_kit::QueueTones::onAccent() : m_ink);
    painter.drawText(rect(), Qt::AlignCenter, text());
  }

 private:
  QColor m_accent;
  QColor m_surface;
  QColor m_border;
  QColor m_ink;
  double m_scale = 1;
};

// What a card is thought to take before it is made: the ticket line, the
// kitchen chip, one meta line and the button.
int estimatedCardHeight(const PosSettings& settings, double scale) {
  // With a ticket size of 20, a meta size of 10, an action height of 40, and a padding and gap of
  // 10 each: 28 + 28 + 16 + 40 + 24 = 136, then 20 + 10 more gives 166, or 249 at scale 1.5.
  const double inner = settings.queueTicketSize * 1.4 + 28 + settings.queueMetaSize * 1.6 +
                       settings.queueActionHeight + 3 * 8;
  return qRound((inner + 2 * settings.queueCardPadding + settings.queueCardGap) * scale);
}

}  // namespace

// The first time is read and both bodies are built before the render callback is registered,
// because _render needs all of them.
QueueBoardView::QueueBoardView(Consumer& consumer, core::QueueKind kind, core::User user,
                               core::Shift shift, QWidget* parent)
    : QWidget(parent),
      m_consumer(consumer),
      m_kind(kind),
      m_user(std::move(user)),
      m_shift(std::move(shift)) {
  setObjectName(QStringLiteral("queue-board"));
  const auto timers = m_consumer.read(timerFactoryProvider);
  // The time comes from the clock of the same factory that makes the timer, here and at each tick,
  // so the two share one source.
  _now = timers->clock().now().toLocal();
  _timer = timers->periodic(kRepaint, [this] {
    _now = m_consumer.read(timerFactoryProvider)->clock().now().toLocal();
    _render();
  });

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  m_layouts = new QStackedWidget(this);
  column->addWidget(m_layouts);
  _wideBody();
  _narrowBody();

  // Watching the board only subscribes to it; _render reads the value itself, as it also runs from
  // the timer and from events. The texts and tables are kept in members for those runs.
  m_consumer.render([this] {
    m_consumer.watch(queueBoardProvider(m_kind));
    const AppLocalizations* l10n = m_consumer.watch(appLocalizationsProvider);
    // Every row carries m_look, so raising it makes the rows differ from the earlier ones though
    // the orders are the same. A new language needs that, as no order changes with it.
    if (l10n != m_l10n) ++m_look;
    m_l10n = l10n;
    m_tables = m_consumer.watch(tablesProvider);
    _render();
  });
}

// The timer's callback captures this, so it must not fire once the board is gone.
QueueBoardView::~QueueBoardView() {
  if (_timer) _timer->cancel();
}

// Settings, colours and a show are no provider changes, so the render callback would miss them.
// They change the look of a card but not its order, hence the new m_look.
bool QueueBoardView::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  // Shown: now under the settings holder, whose record may differ from the
  // defaults read before.
  if (event->type() == PosSettingsChangeEvent::type() ||
      event->type() == ui_kit::AppColorsScope::changeEventType() || event->type() == QEvent::Show) {
    ++m_look;
    _render();
  }
  return handled;
}

// Both layouts already hold the current rows, so crossing the breakpoint needs only another page
// and no refill.
void QueueBoardView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _chooseLayout();
}

void QueueBoardView::paintEvent(QPaintEvent*) {
  // The board's own ground, so that its tints and texts sit on the theme's.
  QPainter painter(this);
  painter.fillRect(rect(), ui_kit::AppColors::of(this).background);
}

// The page on show is itself the state, so there is no flag to keep in step with it.
bool QueueBoardView::isWide() const {
  return m_layouts->currentWidget() == m_wide;
}

// Each column has one list per layout; this gives the one of the layout on show, so the answer
// changes when the window crosses the breakpoint.
QueueCardList* QueueBoardView::list(QueueColumn column) const {
  return (isWide() ? m_wideColumns : m_narrowColumns)[indexOf(column)].list;
}

// The breakpoint itself counts as wide: at 900, a board 900 wide shows three columns and one of
// 899 shows the chips.
void QueueBoardView::_chooseLayout() {
  // The breakpoint is a width of the window, not a size: never scaled.
  const bool wide = width() >= ps(this).queueWideBreakpoint;
  QWidget* shown = wide ? m_wide : m_narrow;
  if (m_layouts->currentWidget() != shown) m_layouts->setCurrentWidget(shown);
}

void QueueBoardView::_wideBody() {
  m_wide = new QWidget(m_layouts);
  m_wide->setObjectName(QStringLiteral("queue-board-wide"));
  auto* row = new QHBoxLayout(m_wide);
  row->setContentsMargins(0, 0, 0, 0);
  for (const QueueColumn column : kColumns) {
    m_wideColumns[indexOf(column)] = _column(column, true, m_wide);
    // The same stretch for each column shares the width evenly. The gap between them depends on
    // the settings, so _render sets it.
    row->addWidget(m_wideColumns[indexOf(column)].frame, 1);
  }
  m_layouts->addWidget(m_wide);
}

// Puts the chips above a stack with one page per column. These columns have no header, because the
// chip already shows the label and the count.
void QueueBoardView::_narrowBody() {
  m_narrow = new QWidget(m_layouts);
  m_narrow->setObjectName(QStringLiteral("queue-board-narrow"));
  auto* column = new QVBoxLayout(m_narrow);
  column->setContentsMargins(0, 0, 0, 0);
  auto* strip = new QScrollArea(m_narrow);
  strip->setObjectName(QStringLiteral("queue-board-chips"));
  strip->setFrameShape(QFrame::NoFrame);
  strip->setWidgetResizable(true);
  strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The strip scrolls only sideways, so its height is fixed; _render sets it from the height of a
  // chip.
  strip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  strip->viewport()->setAutoFillBackground(false);
  // Has no parent until setWidget below hands it to the scroll area.
  auto* chips = new QWidget;
  chips->setAutoFillBackground(false);
  auto* chipRow = new QHBoxLayout(chips);
  chipRow->setContentsMargins(0, 0, 0, 0);
  m_narrowStack = new QStackedWidget(m_narrow);
  for (const QueueColumn which : kColumns) {
    auto* chip = new ColumnChip(accentOf(which), chips);
    chip->setObjectName(QStringLiteral("queue-chip-") + QLatin1String(columnKey(which)));
    connect(chip, &QAbstractButton::clicked, this, [this, which] {
      // Only the choice is stored here. _render takes both the checked chip and the visible page
      // from this field, so they cannot disagree.
      m_selectedColumn = which;
      _render();
    });
    chipRow->addWidget(chip);
    m_chips[indexOf(which)] = chip;
    m_narrowColumns[indexOf(which)] = _column(which, false, m_narrowStack);
    m_narrowStack->addWidget(m_narrowColumns[indexOf(which)].frame);
  }
  // Keeps the chips at the left when the strip has room to spare.
  chipRow->addStretch();
  strip->setWidget(chips);
  // The scroll area fills what it holds; the chips lie on the board's ground.
  chips->setAutoFillBackground(false);
  m_chipStrip = strip;
  column->addWidget(strip);
  column->addWidget(m_narrowStack, 1);
  m_layouts->addWidget(m_narrow);
}

// Returns plain pointers; the widgets belong to their Qt parents. Without showHeader no header,
// label or count is made, so _fill looks at header before it touches any of the three.
QueueBoardView::Column QueueBoardView::_column(QueueColumn which, bool showHeader,
                                               QWidget* parent) {
  Column made;
  made.frame = new QWidget(parent);
  made.frame->setObjectName(QStringLiteral("queue-column-") + QLatin1String(columnKey(which)));
  auto* column = new QVBoxLayout(made.frame);
  column->setContentsMargins(0, 0, 0, 0);
  if (showHeader) {
    made.header = new ColumnHeader(made.frame);
    made.header->setObjectName(QStringLiteral("queue-column-header"));
    auto* row = new QHBoxLayout(made.header);
    made.label = new ui_kit::ElidedLabel({}, made.header);
    made.label->setObjectName(QStringLiteral("queue-column-label"));
    row->addWidget(made.label, 1);
    made.count = new QLabel(made.header);
    made.count->setObjectName(QStringLiteral("queue-column-count"));
    paintText(made.count, accentOf(which));
    row->addWidget(made.count);
    column->addWidget(made.header);
  }
  // Two pages, the empty text and the list; _fill picks one by whether the column has orders.
  made.body = new QStackedWidget(made.frame);
  made.empty = new QLabel(made.body);
  made.empty->setObjectName(QStringLiteral("queue-column-empty"));
  made.empty->setAlignment(Qt::AlignCenter);
  // The list makes its cards through this callback, and the captured column gives a card its
  // accent, label and icon. The estimate from default settings at scale 1 serves only until _fill
  // sets the one for the real settings.
  made.list = new QueueCardList(
      [this, which](const QueueCardRow& row, QWidget* into) { return _card(which, row, into); },
      estimatedCardHeight(PosSettings{}, 1), made.body);
  made.list->setObjectName(QStringLiteral("queue-column-list"));
  made.body->addWidget(made.empty);
  made.body->addWidget(made.list);
  column->addWidget(made.body, 1);
  return made;
}

// Refills the columns of the hidden layout as well as the visible one, which lets resizeEvent
// switch without calling it.
void QueueBoardView::_render() {
  // An event may get here before the render callback has supplied the texts, and all that follows
  // needs them.
  if (m_l10n == nullptr) return;
  _chooseLayout();
  // One board for the whole pass, so the counts on the chips and headers match the cards.
  const core::QueueBoard board = m_consumer.read(queueBoardProvider(m_kind));
  const auto tokens = ui_kit::AppColors::of(this);
  const bool dark = tokens.brightness == ui_kit::Brightness::dark;
  const PosSettings& settings = ps(this);
  const double scale = s(this, 1);
  // Settings are kept unscaled and multiplied where they are used: a gap of 12 at scale 1.5
  // becomes 18.
  qobject_cast<QHBoxLayout*>(m_wide->layout())->setSpacing(qRound(settings.queueColumnGap * scale));
  for (const QueueColumn which : kColumns) {
    _fill(m_wideColumns[indexOf(which)], which, board, *m_l10n, dark);
    _fill(m_narrowColumns[indexOf(which)], which, board, *m_l10n, dark);
    // The array holds the base type; _narrowBody stored a ColumnChip in each place, so the cast is
    // valid.
    auto* chip = static_cast<ColumnChip*>(m_chips[indexOf(which)]);
    chip->setText(_columnLabel(which) + QStringLiteral(" · ") +
                  QString::number(board.column(which).size()));
    chip->setChecked(which == m_selectedColumn);
    chip->setLook(scale, tokens.surface, tokens.border, tokens.textPrimary);
  }
  m_narrowStack->setCurrentWidget(m_narrowColumns[indexOf(m_selectedColumn)].frame);
  const int pad = qRound(8 * scale);
  m_chipStrip->widget()->layout()->setContentsMargins(0, pad, 0, pad);
  // One chip and the pad above and below it: 36 + 2 * 8 = 52 at scale 1. This comes after the
  // loop, because setLook gives the chip the scale that its sizeHint uses.
  m_chipStrip->setFixedHeight(m_chips[0]->sizeHint().height() + 2 * pad);
}

// Brings one column up to date with the board, in either layout. Fonts and colours are set again
// each time, since settings, scale and theme may have changed since the last pass.
void QueueBoardView::_fill(Column& column, QueueColumn which, const core::QueueBoard& board,
                           const AppLocalizations& l10n, bool dark) {
  const PosSettings& settings = ps(this);
  const double scale = s(this, 1);
  const auto tokens = ui_kit::AppColors::of(this);
  const auto& orders = board.column(which);
  if (column.header != nullptr) {
    QColor tint = accentOf(which);
    tint.setAlphaF(static_cast<float>(ui_kit::QueueTones::headerTint(dark)));
    static_cast<ColumnHeader*>(column.header)->setTint(tint, 10 * scale);
    const int pad = qRound(12 * scale);
    column.header->layout()->setContentsMargins(pad, qRound(10 * scale), pad, qRound(10 * scale));
    column.label->setFont(
        sized(column.label->font(), settings.queueColumnHeaderSize * scale, QFont::ExtraBold));
    paintText(column.label, tokens.textPrimary);
    column.label->setText(_columnLabel(which));
    column.count->setFont(
        sized(column.count->font(), settings.queueColumnHeaderSize * scale, QFont::ExtraBold));
    column.count->setText(QString::number(orders.size()));
  }
  column.empty->setText(l10n.text(queueBoardTexts::kEmpty));
  column.empty->setFont(sized(column.empty->font(), 14 * scale, QFont::Medium));
  paintText(column.empty, tokens.textMuted);
  if (orders.empty()) {
    // The list is emptied as well as hidden, so it keeps no row of an order that has left the
    // column.
    column.list->apply({});
    column.body->setCurrentWidget(column.empty);
    return;
  }
  std::vector<QueueCardRow> rows;
  rows.reserve(orders.size());
  for (const core::Order& order : orders) {
    // A row holds what its card depends on: the order, the time, the table number and the busy
    // mark, with look standing in for settings, colours and language. Anything new that a card
    // shows belongs here too.
    rows.push_back({.order = order,
                    .now = _now,
                    .tableNumber = _tableNumber(order.tableId),
                    .busy = _busy.count(order.id) != 0,
                    .look = m_look});
  }
  // Set before apply, so the new rows meet the estimate for the current settings and scale.
  column.list->setEstimate(estimatedCardHeight(settings, scale));
  column.body->setCurrentWidget(column.list);
  column.list->apply(rows);
}

// Uses m_l10n unchecked: the calls come from _render, which returns early while it is null, and
// from _fill beneath it.
QString QueueBoardView::_columnLabel(QueueColumn column) const {
  switch (column) {
    case QueueColumn::newOrders:
      return m_l10n->text(queueBoardTexts::kNew);
    case QueueColumn::preparing:
      return m_l10n->text(queueBoardTexts::kPreparing);
    case QueueColumn::ready:
      break;
  }
  return m_l10n->text(queueBoardTexts::kReady);
}

// Names the step that takes an order out of the column: start, mark ready, hand over. Only the
// last depends on the kind, as a delivery goes to a courier.
QString QueueBoardView::_actionLabel(QueueColumn column) const {
  switch (column) {
    case QueueColumn::newOrders:
      return m_l10n->text(queueBoardTexts::kStart);
    case QueueColumn::preparing:
      return m_l10n->text(queueBoardTexts::kMarkReady);
    case QueueColumn::ready:
      break;
  }
  return m_l10n->text(m_kind == core::QueueKind::delivery ? queueBoardTexts::kHandedToCourier
                                                          : queueBoardTexts::kHandedOver);
}

// Goes with _actionLabel: the two switches have the same cases, so a changed step needs a change
// in both.
ui_kit::Icon QueueBoardView::_actionIcon(QueueColumn column) const {
  switch (column) {
    case QueueColumn::newOrders:
      return ui_kit::Icon::playArrow;
    case QueueColumn::preparing:
      return ui_kit::Icon::check;
    case QueueColumn::ready:
      break;
  }
  return m_kind == core::QueueKind::delivery ? ui_kit::Icon::deliveryDining
                                             : ui_kit::Icon::shoppingBag;
}

std::optional<int64_t> QueueBoardView::_tableNumber(
    const std::optional<std::string>& tableId) const {
  // No table, an empty id and a missing table list all give no number, as does an id that is not
  // in the list, so the order still gets its card.
  if (!tableId || tableId->empty() || !m_tables) return std::nullopt;
  for (const auto& table : *m_tables) {
    if (table.id == *tableId) return table.number;
  }
  return std::nullopt;
}

QWidget* QueueBoardView::_card(QueueColumn column, const QueueCardRow& row, QWidget* parent) {
  const std::string id = row.order.id;
  // The click handler holds its own copy of the order, because row is only a reference and the
  // click comes after this call has ended.
  return new QueueOrderCard(m_consumer.container(), *m_l10n, ps(this), s(this, 1),
                            {.order = row.order,
                             .now = row.now,
                             .actionLabel = _actionLabel(column),
                             .actionIcon = _actionIcon(column),
                             .tableNumber = row.tableNumber,
                             .accent = accentOf(column),
                             .onAction = [this, order = row.order] { spawn(_advance(order)); },
                             .busy = row.busy},
                            parent);
}

// Moves one order to its next step and keeps its card busy meanwhile. The order is taken by value,
// since the coroutine goes on after the click handler has returned.
QCoro::Task<> QueueBoardView::_advance(core::Order order) {
  // A second click on an order still under way ends here, so this board does not send the same
  // step twice at once.
  if (_busy.count(order.id) != 0) co_return;
  const auto service = m_consumer.read(orderActionServiceProvider);
  // Tested before the busy mark is set, so leaving here cannot leave a card marked busy.
  if (!service) co_return;
  // Taken before the await, so that the check after it reads no member of a board that may be
  // gone.
  const LifetimeGuard shown = screenGuard(this);
  _busy.insert(order.id);
  // Shows the busy mark now instead of at the next tick.
  _render();
  // The order is moved into the service on the next line, but its id is still needed to clear the
  // mark.
  const std::string id = order.id;
  auto task = service->advance(std::move(order), m_user.id, m_shift.id);
  const auto result = co_await std::move(task);
  if (!shown) co_return;
  // Cleared for a success and a failure result alike, so the button works again after a failed
  // step.
  _busy.erase(id);
  _render();
  if (result.isSuccess()) co_return;
  // The service's own message is shown if it has one; an empty one gives way to the general text.
  const std::string& message = result.failure().message();
  if (auto* bars = MessageBarHost::of(this)) {
    bars->show({.text = message.empty() ? m_l10n->text(queueBoardTexts::kActionFailed)
                                        : QString::fromStdString(message)});
  }
}

}  // namespace cashier
