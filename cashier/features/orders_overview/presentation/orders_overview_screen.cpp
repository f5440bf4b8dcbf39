/*
 * Shows a shift's orders as one searchable, sortable list under four tab chips, with separate
 * pages for loading, failure and an empty result. The constructor first makes the widgets without
 * their texts, then has the Consumer run _render, which picks the current tab's order source and
 * the fiscal snapshot and stores both. _display turns that stored state, plus the search text and
 * sort mode, into labels, model rows and the visible page. Typing or sorting therefore repeats
 * only _display, while changing tab or retrying goes back through _render. RowDelegate and
 * _rowData both read a row through orderRowFace, so the texts the model reports match the painted
 * ones.
 */
#include "cashier/features/orders_overview/presentation/orders_overview_screen.h"

#include <cmath>
#include <utility>

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/list_model_adapter.h"
#include "cashier/features/fiscal/providers/fiscal_providers.h"
#include "cashier/features/orders_overview/presentation/order_row.h"
#include "cashier/features/orders_overview/presentation/orders_overview_desktop.h"
#include "cashier/features/orders_overview/presentation/orders_state_pages.h"
#include "cashier/features/orders_overview/presentation/takeaway_header.h"
#include "cashier/features/orders_overview/providers/order_action_providers.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/labels.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/orders_overview/orders_list_texts.h"
#include "cashier/l10n/orders_overview/orders_overview_texts.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/icons.h"

namespace cashier {

namespace shared = ordersOverviewTexts;
namespace texts = ordersListTexts;

namespace {

using RowModel = ListModelAdapter<OrdersListRow, std::string, std::hash<std::string>>;

// The values double as indexes into m_pages: _build inserts the pages under these numbers and
// _display switches by them, so a new page needs its place in both.
enum Page { kLoading, kError, kEmpty, kList };

// Rounds to the nearest whole number, since margins and fixed heights take integers: 10.4 becomes
// 10 and 10.5 becomes 11.
int px(const QWidget* context, double n) {
  return static_cast<int>(std::lround(s(context, n)));
}

// Draws at twice the size so the icon stays sharp on dense screens. For size 20 the pixmap is 40
// by 40 device pixels, but its ratio of 2 lets the painter keep working in a 20 by 20 space.
QIcon iconOf(ui_kit::Icon icon, int size, const QColor& color) {
  QPixmap pixmap(size * 2, size * 2);
  pixmap.setDevicePixelRatio(2);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  ui_kit::paintIcon(p, QRectF(0, 0, size, size), icon, color, size);
  return QIcon(pixmap);
}

// The app bar's back arrow, in the bar's ink.
class BackArrow : public QAbstractButton {
 public:
  explicit BackArrow(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFixedSize(48, 48);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ui_kit::AppColorTokens tokens = ui_kit::AppColors::of(this);
    // While pressed, a faint disc in the icon's own colour lies behind the arrow. Taking 4 off
    // each side of the 48 pixel button leaves a circle 40 across.
    if (isDown()) {
      QColor ink = tokens.onHeader;
      ink.setAlphaF(0.12);
      p.setPen(Qt::NoPen);
      p.setBrush(ink);
      p.drawEllipse(QRectF(rect()).adjusted(4, 4, -4, -4));
    }
    // An inset of 12 centres the 24 pixel icon, as 12 + 24 + 12 = 48.
    ui_kit::paintIcon(p, QRectF(12, 12, 24, 24), ui_kit::Icon::arrowBack, tokens.onHeader, 24);
  }
};

// The desktop's tab of each phone tab, by the phone's order.
constexpr std::array<OrdersTab, 4> kDesktopTabs{OrdersTab::active, OrdersTab::completed,
                                                OrdersTab::cancelled, OrdersTab::all};

// The enum value is the index into kDesktopTabs, so the two orders must agree: cancelled is 2 and
// picks the third entry. A value outside the enum makes at() throw rather than read past the
// array.
const LocalizedText& tabLabel(MobileOrdersTab tab) {
  return ordersTabLabel(kDesktopTabs.at(static_cast<size_t>(tab)));
}

// Ties a sort mode to its label. The label is a reference, so the text it names has to outlive the
// table.
struct SortEntry {
  OrderSortMode mode;
  const LocalizedText& label;
};
// The position here is also the item's position in the sort box: _build adds the items in this
// order and _display relabels them by the same index. The first entry is the one selected at the
// start, so it has to match the initial value of m_sort.
const std::array<SortEntry, 4> kSortEntries{{{OrderSortMode::timeDesc, texts::kSortNewest},
                                             {OrderSortMode::timeAsc, texts::kSortOldest},
                                             {OrderSortMode::totalDesc, texts::kSortAmountDown},
                                             {OrderSortMode::totalAsc, texts::kSortAmountUp}}};

}  // namespace

// Indexed by the enum value, so the names must follow its order. They are string literals and thus
// end in a null character, which _build relies on when it passes data() on without a length.
std::string_view mobileOrdersTabName(MobileOrdersTab tab) {
  static constexpr std::array<std::string_view, 4> kNames{"active", "completed", "cancelled",
                                                          "all"};
  return kNames.at(static_cast<size_t>(tab));
}

// The list's delegate paints the rows and the dividers between them; no
// widget is made per order.
class OrdersOverviewScreen::RowDelegate : public QStyledItemDelegate {
 public:
  // The view becomes the Qt parent and so deletes the delegate; setItemDelegate does not take
  // ownership. The same link keeps m_view valid for as long as the delegate lives.
  explicit RowDelegate(OrdersOverviewScreen& view) : QStyledItemDelegate(&view), m_view(view) {}

  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // The row's face is made from the dereferenced language object, so nothing can be painted
    // before _render has set it.
    if (!m_view.m_l10n) return;
    const OrdersListRow& row = m_view.rowAt(index.row());
    const ui_kit::AppColorTokens tokens = ui_kit::AppColors::of(&m_view);
    QRectF box(option.rect);
    const bool last = index.row() + 1 == index.model()->rowCount();
    if (!last) {
      p->fillRect(QRectF(box.left(), box.bottom(), box.width(), 1), tokens.divider);
      box.adjust(0, 0, 0, -1);
    }
    // The hover state reaches the delegate because _build turns on mouse tracking for the list.
    if (option.state & QStyle::State_MouseOver) p->fillRect(box, tokens.surfaceMuted);
    p->setPen(tokens.textPrimary);
    paintOrderRow(*p, box, orderRowFace(*m_view.m_l10n, row.order(), row.fiscalState),
                  m_view.font(), s(&m_view, 1.0));
  }

  // The height depends on whether the order's face has a third line, so it has to be worked out
  // per row. Each row asks for one pixel beyond orderRowHeight, and paint takes that pixel off the
  // content box of all rows but the last.
  [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option,
                               const QModelIndex& index) const override {
    const OrdersListRow& row = m_view.rowAt(index.row());
    const bool threeLine =
        m_view.m_l10n && orderRowFace(*m_view.m_l10n, row.order(), row.fiscalState).threeLine;
    return {option.rect.width(), orderRowHeight(threeLine) + 1};
  }

 private:
  OrdersOverviewScreen& m_view;
};

// The widgets must exist before the first render, because _render ends in _display, which writes
// to them without null checks, the title excepted. An initial tab other than completed starts on
// the active tab.
OrdersOverviewScreen::OrdersOverviewScreen(Consumer& consumer, OrdersOverviewScreenOptions options,
                                           QWidget* parent)
    : QWidget(parent), m_consumer(consumer), m_options(std::move(options)) {
  setObjectName(QStringLiteral("orders-overview-screen"));
  // Taken from the caller once; only a tab chip moves it later.
  m_tab = m_options.initialTab == OrdersInitialTab::completed ? MobileOrdersTab::completed
                                                              : MobileOrdersTab::active;
  _build();
  m_consumer.render([this] { _render(); });
}

OrdersOverviewScreen::~OrdersOverviewScreen() = default;

void OrdersOverviewScreen::_build() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  // When embedded, m_appBar, m_title and m_back stay null, so later code has to test them before
  // use, as _display does with the title.
  if (!m_options.embedded) {
    m_appBar = new QWidget(this);
    m_appBar->setObjectName(QStringLiteral("orders-app-bar"));
    ui_kit::setThemeRole(m_appBar, ui_kit::ThemeRole::appBar);
    m_appBar->setAutoFillBackground(true);
    auto* bar = new QHBoxLayout(m_appBar);
    bar->setContentsMargins(4, 0, 16, 0);
    if (m_options.onBack) {
      auto* back = new BackArrow(m_appBar);
      back->setObjectName(QStringLiteral("orders-back"));
      connect(back, &QAbstractButton::clicked, this, [this] {
        if (m_options.onBack) m_options.onBack();
      });
      bar->addWidget(back);
      m_back = back;
    } else {
      // Without the arrow, 12 more on top of the left margin of 4 makes 16, the same as the right
      // margin.
      bar->addSpacing(12);
    }
    m_title = new QLabel(m_appBar);
    m_title->setObjectName(QStringLiteral("orders-title"));
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(20);
    titleFont.setWeight(QFont::DemiBold);
    m_title->setFont(titleFont);
    bar->addWidget(m_title, 1);
    m_appBar->setFixedHeight(56);
    outer->addWidget(m_appBar);
  }

  auto* body = new QWidget(this);
  m_column = new QVBoxLayout(body);
  m_column->setContentsMargins(0, 0, 0, 0);
  m_column->setSpacing(0);
  // An empty holder above the tabs. _buildTop fills it and may empty it again, without disturbing
  // the rest of the column.
  m_top = new QWidget(body);
  new QVBoxLayout(m_top);
  m_top->layout()->setContentsMargins(0, 0, 0, 0);
  m_top->layout()->setSpacing(0);
  m_column->addWidget(m_top);

  auto* tabsScroll = new QScrollArea(body);
  tabsScroll->setFrameShape(QFrame::NoFrame);
  tabsScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  tabsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  tabsScroll->setWidgetResizable(true);
  tabsScroll->setStyleSheet(
      QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
  tabsScroll->viewport()->setAutoFillBackground(false);
  m_tabsRow = new QWidget(tabsScroll);
  m_tabsRow->setAutoFillBackground(false);
  auto* tabs = new QHBoxLayout(m_tabsRow);
  for (const MobileOrdersTab tab : kMobileOrdersTabs) {
    // The chip starts without text, since the language is not known yet; _display sets its label
    // and selection. The loop must cover each tab, because _display uses all four pointers in
    // m_tabChips unchecked.
    auto* chip = new ChoiceChip(QString(), tab == m_tab, m_tabsRow);
    chip->setObjectName(QStringLiteral("orders-tab-") +
                        QString::fromUtf8(mobileOrdersTabName(tab).data()));
    connect(chip, &QAbstractButton::clicked, this, [this, tab] { _selectTab(tab); });
    tabs->addWidget(chip);
    m_tabChips.at(static_cast<size_t>(tab)) = chip;
  }
  tabs->addStretch();
  tabsScroll->setWidget(m_tabsRow);
  m_column->addWidget(tabsScroll);

  m_toolbar = new QWidget(body);
  auto* toolbar = new QHBoxLayout(m_toolbar);
  m_search = new QLineEdit(m_toolbar);
  m_search->setObjectName(QStringLiteral("orders-search"));
  m_search->setClearButtonEnabled(true);
  m_search->addAction(iconOf(ui_kit::Icon::search, 20, ui_kit::AppColors::of(this).textMuted),
                      QLineEdit::LeadingPosition);
  // A new search text only filters the orders already held, so it goes straight to _display and
  // leaves the watched sources alone.
  connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
    m_query = text;
    _display();
  });
  toolbar->addWidget(m_search, 1);
  m_sortBox = new QComboBox(m_toolbar);
  m_sortBox->setObjectName(QStringLiteral("orders-sort"));
  for (const SortEntry& entry : kSortEntries) {
    // The mode travels as item data, so the handler below reads it back from the item instead of
    // assuming that index and enum value are equal.
    m_sortBox->addItem(QString(), static_cast<int>(entry.mode));
  }
  // Connected only after the items are in. Adding the first item to an empty box changes its
  // current index, and the handler would then run _display before the pages, the list and the
  // model exist.
  connect(m_sortBox, &QComboBox::currentIndexChanged, this, [this](int index) {
    m_sort = index < 0 ? OrderSortMode::timeDesc
                       : static_cast<OrderSortMode>(m_sortBox->itemData(index).toInt());
    _display();
  });
  toolbar->addWidget(m_sortBox);
  m_column->addWidget(m_toolbar);

  m_pages = new QStackedWidget(body);
  // The pages go in by rising index, because QStackedWidget appends when the index is beyond its
  // end; in another order they would land on the wrong numbers.
  m_pages->insertWidget(kLoading, ordersLoadingPage(m_pages, 120));

  const OrdersErrorPage error = ordersErrorPage(m_pages, true);
  m_errorText = error.text;
  m_retry = error.retry;
  connect(error.retry, &QPushButton::clicked, this, [this] { _retry(); });
  m_pages->insertWidget(kError, error.page);

  m_empty = new QLabel(m_pages);
  m_empty->setObjectName(QStringLiteral("orders-empty"));
  m_empty->setAlignment(Qt::AlignCenter);
  m_empty->setWordWrap(true);
  m_pages->insertWidget(kEmpty, m_empty);

  m_list = new QListView(m_pages);
  m_list->setObjectName(QStringLiteral("orders-list"));
  m_list->setSelectionMode(QAbstractItemView::NoSelection);
  m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_list->setFrameShape(QFrame::NoFrame);
  m_list->setMouseTracking(true);
  // Rows are measured as they scroll into view, not all at once.
  m_list->setLayoutMode(QListView::Batched);
  // The model takes a row's id as its key and asks _rowData for the values of its roles.
  m_model = new RowModel([](const OrdersListRow& row) -> const std::string& { return row.id; },
                         [this](const OrdersListRow& row, int role) { return _rowData(row, role); },
                         this);
  m_list->setModel(m_model);
  m_list->setItemDelegate(new RowDelegate(*this));
  connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
    if (!index.isValid()) return;
    // The task receives the order by value. It keeps its own copy while it waits, even if a
    // refresh replaces the model's rows in the meantime.
    auto task = _onOrderTap(rowAt(index.row()).order());
    spawn(std::move(task));
  });
  m_pages->insertWidget(kList, m_list);
  m_column->addWidget(m_pages, 1);
  outer->addWidget(body, 1);
}

// Empties and refills the holder above the tabs and sets the sizes that depend on the scale.
// _render calls it when the language object changes, event when the widget is shown or the
// settings change. Without a language it returns before touching m_topFor, so the next _render
// with one still sees a difference and builds.
void OrdersOverviewScreen::_buildTop() {
  if (!m_l10n) return;
  m_topFor = m_l10n;
  auto* layout = static_cast<QVBoxLayout*>(m_top->layout());
  while (QLayoutItem* item = layout->takeAt(0)) {
    // takeAt hands over the layout item only, so widget and item are freed separately. deleteLater
    // leaves the widget alive until control is back in the event loop, in case one of its own
    // signals led here.
    if (QWidget* old = item->widget()) old->deleteLater();
    delete item;
  }
  // The chip value and its callback are both needed: chips without a callback could not report a
  // choice.
  if (m_options.takeawayChip && m_options.onTakeawayChipChanged) {
    layout->addWidget(new TakeawayChips(*m_l10n, *m_options.takeawayChip,
                                        m_options.onTakeawayChipChanged, m_top));
  }
  if (_showsTakeawayHeader()) {
    layout->addWidget(new TakeawayHeader(*m_l10n, m_options.user,
                                         m_options.user.role == core::UserRole::waiter,
                                         m_options.onOrderType, m_top));
  }
  const int gap = px(this, 8);
  m_tabsRow->layout()->setContentsMargins(gap, gap, gap, gap);
  m_tabsRow->layout()->setSpacing(gap);
  m_toolbar->layout()->setContentsMargins(px(this, 12), px(this, 4), px(this, 12), px(this, 4));
  m_toolbar->layout()->setSpacing(gap);
  ui_kit::styleSearchField(m_search, px(this, 10));
  m_search->setFixedHeight(px(this, 40));
  m_sortBox->setFixedHeight(px(this, 40));
  // setWidget moved the row into the scroll area's viewport, so its direct parent is not the
  // scroll area and the loop climbs until it finds it. The strip then gets the height of the chips
  // plus their margins, which matters as its vertical scroll bar is off.
  auto* scroll = m_tabsRow->parentWidget();
  while (scroll && !qobject_cast<QScrollArea*>(scroll)) scroll = scroll->parentWidget();
  if (scroll) scroll->setFixedHeight(m_tabsRow->sizeHint().height());
}

// The base class handles the event first and its answer is returned unchanged, so the rebuild is
// an addition and does not consume the event. It calls _buildTop directly, because a new scale
// leaves the language object the same and the check in _render would skip it.
bool OrdersOverviewScreen::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  // Shown: now under the settings holder, whose scale may differ from the
  // default read while being built.
  if (event->type() == PosSettingsChangeEvent::type() || event->type() == QEvent::Show) {
    (void)ps(this);
    _buildTop();
  }
  return handled;
}

void OrdersOverviewScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ui_kit::AppColors::of(this).surface);
}

// Runs inside Consumer::render and gathers all that _display needs. Only the current tab's order
// source is watched, so a switch of tab has to come through here again.
void OrdersOverviewScreen::_render() {
  m_l10n = m_consumer.watch(appLocalizationsProvider);
  const core::Shift& shift = m_options.shift;
  // One provider serves the three history tabs. The key holds the shift's id, its start and a
  // status; the tab for all orders passes no status.
  const auto history = [this, &shift](std::optional<core::OrderStatus> status) {
    return m_consumer.watch(shiftHistoryProvider(
        ShiftHistoryKey{.sessionId = shift.id, .shiftStart = shift.startTime, .status = status}));
  };
  switch (m_tab) {
    case MobileOrdersTab::active:
      m_source = m_consumer.watch(activeOrdersProvider);
      break;
    case MobileOrdersTab::completed:
      m_source = history(core::OrderStatus::completed);
      break;
    case MobileOrdersTab::cancelled:
      m_source = history(core::OrderStatus::cancelled);
      break;
    case MobileOrdersTab::all:
      m_source = history(std::nullopt);
      break;
  }
  const AsyncValue<FiscalOrdersSnapshot> fiscal = m_consumer.watch(fiscalOrdersProvider);
  // The fiscal state only adds badges, so its failure or loading must not hide the orders: both
  // give an empty snapshot. Testing for the error first also drops a value still held from before
  // it.
  m_fiscal = fiscal.hasError() ? FiscalOrdersSnapshot{} : fiscal.valueOr({});
  if (m_topFor != m_l10n) _buildTop();
  _display();
}

// Works only from stored state and watches nothing, so the search and sort handlers can call it at
// any time once _build is done. It sets the texts on each run, which is how a change of language
// reaches the widgets.
void OrdersOverviewScreen::_display() {
  if (m_title) m_title->setText(title());
  for (const MobileOrdersTab tab : kMobileOrdersTabs) {
    ChoiceChip* chip = m_tabChips.at(static_cast<size_t>(tab));
    chip->setText(_text(tabLabel(tab)));
    chip->setSelected(tab == m_tab);
    chip->updateGeometry();
  }
  m_search->setPlaceholderText(_text(texts::kSearchHint));
  for (size_t i = 0; i < kSortEntries.size(); ++i) {
    m_sortBox->setItemText(static_cast<int>(i), _text(kSortEntries.at(i).label));
  }
  m_errorText->setText(_text(shared::kLoadFailed));
  // m_retry is declared as a plain QWidget but is set from the error page's button, which makes
  // this cast valid.
  static_cast<QPushButton*>(m_retry)->setText(_text(shared::kRetry));
  m_empty->setText(_emptyText());

  // Gives a pointer to the orders, or null if there are none yet. While loading or after an error
  // it returns the list still held, so a failed refresh leaves the earlier orders on screen
  // instead of the error page.
  const OrderList* orders = m_source.when(
      [](const OrderList* held) { return held; }, [](const OrderList& value) { return &value; },
      [](const std::exception_ptr&, const OrderList* held) { return held; });
  if (!orders) {
    m_pages->setCurrentIndex(m_source.hasError() ? kError : kLoading);
    // Clears the rows as well, so that orders of the previous tab do not stay in the model behind
    // the loading or error page.
    m_model->apply(std::vector<OrdersListRow>{});
    return;
  }
  // Narrows by scope, then owner, then search text, and sorts last, so only what remains is
  // sorted. If 40 orders shrink to 12 by scope, 5 by owner and 2 by search, the sort handles 2.
  const OrderList shown =
      sortOrders(filterOrders(_restrictToOwner(filterByScope(*orders, m_options.scope)),
                              m_query.toStdString()),
                 m_sort);
  std::vector<OrdersListRow> rows;
  rows.reserve(shown.size());
  for (size_t i = 0; i < shown.size(); ++i) {
    // Each row refers to its order by place in this new list. Row equality looks at the id, the
    // badge and the order itself, not at the list or the index, so an unchanged order that moves
    // from place 3 to place 0 still compares equal.
    rows.push_back({.id = shown[i].id,
                    .orders = shown,
                    .index = i,
                    .fiscalState = m_fiscal.badgeFor(shown[i])});
  }
  m_model->apply(rows);
  // The empty page also appears when orders exist but the scope, the owner or the search leaves
  // none of them.
  m_pages->setCurrentIndex(rows.empty() ? kEmpty : kList);
}

bool OrdersOverviewScreen::_showsTakeawayHeader() const {
  return m_options.scope == OrdersScope::takeawayAndDelivery ||
         m_options.scope == OrdersScope::takeawayOnly ||
         m_options.scope == OrdersScope::deliveryOnly;
}

// Empty until a language is set, because localized needs the object itself. The final return
// serves a value outside the enum; the switch has no default.
QString OrdersOverviewScreen::title() const {
  if (!m_l10n) return {};
  const auto type = [this](core::OrderType t) { return localized(*m_l10n, t); };
  switch (m_options.scope) {
    case OrdersScope::all:
      return _text(texts::kShiftOrders);
    case OrdersScope::takeawayAndDelivery:
      return type(core::OrderType::takeaway) + QStringLiteral(" · ") +
             type(core::OrderType::delivery);
    case OrdersScope::takeawayOnly:
      return type(core::OrderType::takeaway);
    case OrdersScope::deliveryOnly:
      return type(core::OrderType::delivery);
    case OrdersScope::dineIn:
      return type(core::OrderType::dineIn);
  }
  return {};
}

// The scope for all orders has a sentence of its own. The others share one sentence, into which
// arg puts the name of the order type, or both names joined by a slash.
QString OrdersOverviewScreen::_emptyText() const {
  if (!m_l10n) return {};
  const auto type = [this](core::OrderType t) { return localized(*m_l10n, t); };
  QString name;
  switch (m_options.scope) {
    case OrdersScope::all:
      return _text(shared::kNoOrders);
    case OrdersScope::takeawayAndDelivery:
      name =
          type(core::OrderType::takeaway) + QStringLiteral(" / ") + type(core::OrderType::delivery);
      break;
    case OrdersScope::takeawayOnly:
      name = type(core::OrderType::takeaway);
      break;
    case OrdersScope::deliveryOnly:
      name = type(core::OrderType::delivery);
      break;
    case OrdersScope::dineIn:
      name = type(core::OrderType::dineIn);
      break;
  }
  return _text(texts::kNoScopeOrders).arg(name);
}

// Without an owner the list passes through as it is. Otherwise the matching orders are copied into
// a new list in their existing order; if none match, the result is an empty list.
OrderList OrdersOverviewScreen::_restrictToOwner(const OrderList& orders) const {
  if (!m_options.ownerId) return orders;
  std::vector<core::Order> owned;
  for (const core::Order& order : orders) {
    if (order.waiterId == m_options.ownerId) owned.push_back(order);
  }
  return OrderList(std::move(owned));
}

void OrdersOverviewScreen::_selectTab(MobileOrdersTab tab) {
  // A tap on the current tab does nothing, which saves a needless render.
  if (tab == m_tab) return;
  // Must be set before the render below, since _render chooses the source by m_tab.
  m_tab = tab;
  // Watches the new tab's source; the search and the sort stay.
  m_consumer.render([this] { _render(); });
}

// Discards the result behind the current tab and renders again, so that the source is watched
// afresh. The history provider is named without a key here, so the call is not limited to the
// status of the tab on show.
void OrdersOverviewScreen::_retry() {
  ProviderContainer& container = m_consumer.container();
  if (m_tab == MobileOrdersTab::active) {
    container.invalidate(activeOrdersProvider);
  } else {
    container.invalidate(shiftHistoryProvider);
  }
  m_consumer.render([this] { _render(); });
}

// The row must be one the model currently holds. The result is a reference, so use it or copy the
// order before the next apply.
const OrdersListRow& OrdersOverviewScreen::rowAt(int row) const {
  return m_model->at(row);
}

// Answers two roles: the key, such as "order-row-17" for id 17, and a map of the row's texts.
// Other roles, the display role among them, get an empty value, as RowDelegate paints from the row
// itself.
QVariant OrdersOverviewScreen::_rowData(const OrdersListRow& row, int role) const {
  if (role == kOrdersListKeyRole) {
    return QString(QStringLiteral("order-row-") + QString::fromStdString(row.id));
  }
  if (role != kOrdersListTextsRole || !m_l10n) return {};
  const OrderRowFace face = orderRowFace(*m_l10n, row.order(), row.fiscalState);
  QStringList chips;
  for (const OrderBadgeLook& chip : face.chips) chips << chip.text;
  return QVariantMap{{QStringLiteral("number"), face.number},
                     {QStringLiteral("type"), face.typeLabel},
                     {QStringLiteral("time"), face.time},
                     {QStringLiteral("chips"), chips},
                     {QStringLiteral("customer"), face.customerLine},
                     {QStringLiteral("address"), face.addressLine},
                     {QStringLiteral("status"), face.statusLabel},
                     {QStringLiteral("total"), face.total},
                     {QStringLiteral("threeLine"), face.threeLine}};
}

// Falls back to text.en while no language object is set, so callers need no check of their own.
QString OrdersOverviewScreen::_text(const LocalizedText& text) const {
  return m_l10n ? m_l10n->text(text) : QString::fromUtf8(text.en);
}

}  // namespace cashier

#include "moc_orders_overview_screen.cpp"
