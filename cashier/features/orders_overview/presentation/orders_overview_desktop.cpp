/*
 * Builds the wide-window orders page and handles its layout, painting, mouse input and animation.
 * _build creates the widgets once; afterwards tab clicks, staff rows and the search change a
 * member and show again from data already read. CardDelegate paints the model's tiles and takes
 * the column count, tile height, hover and ink levels from the view, so these have to be current
 * before the list lays out or repaints. The event filter on the grid's viewport turns mouse events
 * into tile ids, and _animate moves the levels stored under those ids.
 */
#include "cashier/features/orders_overview/presentation/orders_overview_desktop.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/list_model_adapter.h"
#include "cashier/features/auth/providers/auth_providers.h"
#include "cashier/features/fiscal/providers/fiscal_providers.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/orders_overview/presentation/order_card.h"
#include "cashier/features/orders_overview/presentation/orders_filter_button.h"
#include "cashier/features/orders_overview/presentation/orders_state_pages.h"
#include "cashier/features/orders_overview/presentation/owner_sidebar.h"
#include "cashier/features/orders_overview/providers/order_action_providers.h"
#include "cashier/features/pos/domain/table_labels.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/labels.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/orders_overview/orders_overview_texts.h"
#include "core/utils/money.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/flow_layout.h"
#include "ui_kit/orders_overview_tones.h"

namespace cashier {

namespace texts = ordersOverviewTexts;

namespace {

using Tones = ui_kit::OrdersOverviewTones;

using TileModel = ListModelAdapter<OrdersGridTile, std::string, std::hash<std::string>>;

// Has to differ from kInkMs: _animate puts the duration into its key, so with equal values a hover
// fade and a press on one card would share a key and stop each other.
constexpr int kHoverMs = 120;
constexpr int kInkMs = 200;

}  // namespace

// The enumerator's value is the index, so kNames has to keep the order of OrdersTab; at() throws
// for a value past the end.
std::string_view ordersTabName(OrdersTab tab) {
  static constexpr std::array<std::string_view, 5> kNames{"all", "active", "paymentWaiting",
                                                          "completed", "cancelled"};
  return kNames.at(static_cast<size_t>(tab));
}

// The grid's delegate paints the cards and the section headers; no widget
// is made per order.
class OrdersOverviewDesktop::CardDelegate : public QStyledItemDelegate {
 public:
  explicit CardDelegate(OrdersOverviewDesktop& view) : QStyledItemDelegate(&view), m_view(view) {}

  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const OrdersGridTile& tile = m_view.tileAt(index.row());
    const double k = s(&m_view, 1.0);
    // A header tile holds no order, so it has to leave before faceOf, which dereferences the
    // order.
    if (tile.header) {
      paintHeader(*p, QRectF(option.rect), *tile.header, k);
      return;
    }
    // sizeHint adds one whole gap to the cell, and half of it is taken off at each side here. With
    // a gap of 10, a card 126 high gets a cell of 136 and is drawn 126 high again.
    const double inset = m_view.gridGap() / 2;
    const QRectF card = QRectF(option.rect).adjusted(inset, inset, -inset, -inset);
    const auto ink = m_view.m_inkLevels.find(tile.id);
    paintOrderCard(*p, card, m_view.faceOf(tile), m_view.font(),
                   {.scale = k,
                    .hover = m_view.hoverLevel(tile.id),
                    .ink = ink == m_view.m_inkLevels.end() ? 0.0 : ink->second});
  }

  // Reads m_columns and m_tileHeight from the view, so whoever changes one of them has to make the
  // list lay out again.
  [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem&,
                               const QModelIndex& index) const override {
    const OrdersGridTile& tile = m_view.tileAt(index.row());
    const int width = m_view._gridWidth();
    // A header takes the whole grid width, which puts it on a line of its own between the cards.
    if (tile.header) return {width, static_cast<int>(std::lround(s(&m_view, 44)))};
    // With a grid width of 985 and 4 columns a cell is 246 - 1 = 245 wide, and four of them take
    // 980.
    const int gap = static_cast<int>(std::lround(m_view.gridGap()));
    // One pixel short of a share, so that rounding never wraps a row early.
    return {std::max(1, width / m_view.m_columns - 1), m_view.m_tileHeight + gap};
  }

 private:
  void paintHeader(QPainter& p, const QRectF& box, const OwnerBucket& bucket, double k) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QFont name = m_view.font();
    name.setPixelSize(std::max(1, static_cast<int>(std::lround(15 * k))));
    name.setWeight(QFont::ExtraBold);
    const QFontMetricsF nameMetrics(name);
    // Cutting a long name at 80 % of the row leaves room for the chip, which is placed by the
    // width of the shortened text.
    const QString shown = nameMetrics.elidedText(QString::fromStdString(bucket.name),
                                                 Qt::ElideRight, box.width() * 0.8);
    const double nameW = nameMetrics.horizontalAdvance(shown);
    p.setFont(name);
    p.setPen(m_view.palette().color(QPalette::WindowText));
    p.drawText(QRectF(box.left() + m_view.gridGap() / 2, box.top(), nameW + 1, box.height()),
               Qt::AlignLeft | Qt::AlignVCenter, shown);
    QFont countFont = name;
    countFont.setPixelSize(std::max(1, static_cast<int>(std::lround(13 * k))));
    const QString count = QString::number(bucket.count);
    // Short counts keep the minimum of 26; at scale 1 a number 30 wide gives 30 + 12 = 42.
    const double chipW =
        std::max(26 * k, QFontMetricsF(countFont).horizontalAdvance(count) + 12 * k);
    const QRectF chip(box.left() + m_view.gridGap() / 2 + nameW + 8 * k, box.center().y() - 11 * k,
                      chipW, 22 * k);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(Tones::kPage));
    p.drawRoundedRect(chip, 6, 6);
    p.setFont(countFont);
    p.setPen(m_view.palette().color(QPalette::WindowText));
    p.drawText(chip, Qt::AlignCenter, count);
    p.restore();
  }

  OrdersOverviewDesktop& m_view;
};

OrdersOverviewDesktop::OrdersOverviewDesktop(Consumer& consumer,
                                             OrdersOverviewDesktopOptions options, QWidget* parent)
    : QWidget(parent), m_consumer(consumer), m_options(std::move(options)) {
  setObjectName(QStringLiteral("orders-overview-desktop"));
  // The tab is taken from the caller once; a later wish does not move it.
  m_tab = m_options.initialTab == OrdersInitialTab::completed ? OrdersTab::completed
          : m_options.initialTab == OrdersInitialTab::active  ? OrdersTab::active
                                                              : OrdersTab::all;
  // The widgets come first: _render ends in _display, which writes to them at once.
  _build();
  m_consumer.render([this] { _render(); });
}

OrdersOverviewDesktop::~OrdersOverviewDesktop() = default;

// The order in which pages are added counts, because they are later switched by index: in m_pages
// 0 is loading, 1 the error and 2 the content, in m_body 0 is the empty text and 1 the grid.
void OrdersOverviewDesktop::_build() {
  auto* outer = new QVBoxLayout(this);
  m_pages = new QStackedWidget(this);
  outer->addWidget(m_pages);

  m_pages->addWidget(ordersLoadingPage(m_pages, 160));

  const OrdersErrorPage error = ordersErrorPage(m_pages, false);
  m_errorText = error.text;
  m_retry = error.retry;
  connect(error.retry, &QPushButton::clicked, this, [this] {
    ProviderContainer& container = m_consumer.container();
    container.invalidate(activeOrdersProvider);
    container.invalidate(shiftHistoryProvider);
    container.invalidate(employeesProvider);
  });
  m_pages->addWidget(error.page);

  auto* content = new QWidget(m_pages);
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(0, 0, 0, 0);
  // With a fixed owner m_sidebar stays null, so code that uses it checks either the pointer or
  // m_options.ownerId first.
  if (!m_options.ownerId) {
    m_sidebar = new OwnerSidebar(
        [this](const OwnerBucket& bucket) { _selectOwner(bucket); },
        [](double amount) { return QString::fromStdString(core::formatCurrency(amount)); },
        content);
    row->addWidget(m_sidebar);
  }
  m_column = new QWidget(content);
  auto* column = new QVBoxLayout(m_column);
  column->setContentsMargins(0, 0, 0, 0);
  m_search = new QLineEdit(m_column);
  m_search->setObjectName(QStringLiteral("orders-search"));
  m_search->setClearButtonEnabled(true);
  m_search->setFixedHeight(static_cast<int>(std::lround(s(this, 64))));
  ui_kit::styleSearchField(m_search, static_cast<int>(std::lround(s(this, 10))));
  connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
    m_query = text;
    // While the sorted list is valid a keystroke just filters it. Otherwise, as when the current
    // tab is still loading, _display decides which page to show.
    if (m_sortedValid) {
      _showSearched();
    } else {
      _display();
    }
  });
  column->addWidget(m_search);
  auto* tabs = new QWidget(m_column);
  auto* flow = new ui_kit::FlowLayout(static_cast<int>(std::lround(s(this, 10))),
                                      static_cast<int>(std::lround(s(this, 10))), tabs);
  flow->setLeftAligned(true);
  for (const OrdersTab tab : kOrdersTabs) {
    auto* button = new OrdersFilterButton(tabs);
    button->setObjectName(QStringLiteral("orders-filter-") +
                          QString::fromUtf8(ordersTabName(tab).data()));
    connect(button, &OrdersFilterButton::clicked, this, [this, tab] { _selectTab(tab); });
    flow->addWidget(button);
    m_tabButtons.at(static_cast<size_t>(tab)) = button;
  }
  column->addWidget(tabs);
  m_body = new QStackedWidget(m_column);
  auto* empty = new QWidget(m_body);
  empty->setObjectName(QStringLiteral("orders-empty"));
  auto* emptyColumn = new QVBoxLayout(empty);
  emptyColumn->addStretch();
  m_emptyTitle = new QLabel(empty);
  m_emptyTitle->setAlignment(Qt::AlignCenter);
  m_emptyText = new QLabel(empty);
  m_emptyText->setAlignment(Qt::AlignCenter);
  emptyColumn->addWidget(m_emptyTitle);
  emptyColumn->addWidget(m_emptyText);
  emptyColumn->addStretch();
  m_body->addWidget(empty);

  m_grid = new QListView(m_body);
  m_grid->setObjectName(QStringLiteral("orders-grid"));
  m_grid->setViewMode(QListView::IconMode);
  m_grid->setFlow(QListView::LeftToRight);
  m_grid->setWrapping(true);
  m_grid->setResizeMode(QListView::Adjust);
  m_grid->setMovement(QListView::Static);
  m_grid->setSpacing(0);
  // Without sections every row is a card of one size, measured once.
  m_grid->setUniformItemSizes(m_options.grouping == OrdersGrouping::none);
  m_grid->setSelectionMode(QAbstractItemView::NoSelection);
  m_grid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_grid->setFrameShape(QFrame::NoFrame);
  // Without tracking, move events would come just while a button is held, and cards would not
  // react to hovering.
  m_grid->setMouseTracking(true);
  m_grid->viewport()->setAutoFillBackground(false);
  // Mouse events of a scroll area go to its viewport, so the filter has to sit there and not on
  // the list.
  m_grid->viewport()->installEventFilter(this);
  m_model = new TileModel(
      [](const OrdersGridTile& tile) -> const std::string& { return tile.id; },
      [this](const OrdersGridTile& tile, int role) { return _tileData(tile, role); }, this);
  m_grid->setModel(m_model);
  m_grid->setItemDelegate(new CardDelegate(*this));
  connect(m_grid, &QListView::clicked, this, [this](const QModelIndex& index) {
    if (!index.isValid()) return;
    const OrdersGridTile& tile = tileAt(index.row());
    if (!tile.order()) return;
    // _onOrderTap takes the order by value, so the running task keeps its own copy even if the
    // model replaces the tile meanwhile.
    auto task = _onOrderTap(*tile.order());
    spawn(std::move(task));
  });
  m_body->addWidget(m_grid);
  column->addWidget(m_body, 1);
  row->addWidget(m_column, 1);
  m_pages->addWidget(content);
  // Comes last because it needs the content page, m_column and m_grid.
  _relayout();
}

const OrdersGridTile& OrdersOverviewDesktop::tileAt(int row) const {
  return m_model->at(row);
}

QListView* OrdersOverviewDesktop::sidebar() const {
  return m_sidebar ? m_sidebar->list() : nullptr;
}

// Gives one width whether the bar is shown or hidden, so the column count does not flip when it
// appears. With 1000 pixels in all and a bar that takes 14 of them, hidden gives 1000 - 14 - 1 =
// 985 and shown gives 986 - 1 = 985.
int OrdersOverviewDesktop::_gridWidth() const {
  // The list lays its rows out as if its scroll bar were there, shown or not.
  const int bar = m_grid->verticalScrollBar()->isVisible()
                      ? 0
                      : m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_grid);
  return std::max(1, m_grid->viewport()->width() - bar - 1);
}

// Follows the window's width, not the widget's, and is clamped before s is applied: 1.2 % of 1280
// is 15.36, below 1000 it stays 12 and from about 1667 on it stays 20.
double OrdersOverviewDesktop::shellGutter() const {
  return s(this, std::clamp(window()->width() * 0.012, 12.0, 20.0));
}

double OrdersOverviewDesktop::toolbarGap() const {
  return s(this, std::clamp(window()->width() * 0.01, 10.0, 14.0));
}

double OrdersOverviewDesktop::gridGap() const {
  return s(this, std::clamp(window()->width() * 0.008, 10.0, 14.0));
}

// Unlike in the gaps above, the limits go through s here and the share of the window does not. At
// scale 1 a window 1600 wide gives 320; below 1200 the result stays 240, above 1900 it stays 380.
double OrdersOverviewDesktop::sidebarWidth() const {
  return std::clamp(window()->width() * 0.2, s(this, 240), s(this, 380));
}

void OrdersOverviewDesktop::_relayout() {
  const int gutter = static_cast<int>(std::lround(shellGutter()));
  layout()->setContentsMargins(gutter, gutter, gutter, gutter);
  if (auto* row = m_pages->widget(2)->layout()) row->setSpacing(gutter);
  if (m_sidebar) m_sidebar->setFixedWidth(static_cast<int>(std::lround(sidebarWidth())));
  m_column->layout()->setSpacing(static_cast<int>(std::lround(toolbarGap())));
  const double gap = gridGap();
  // Counted before the layout call below, because sizeHint divides by m_columns.
  const int columns = autoFillColumns(_gridWidth(), gap, s(this, 230));
  if (columns != m_columns) {
    m_columns = columns;
  }
  // Runs even when the column count is unchanged, since the cells' width and gap may have changed.
  m_grid->doItemsLayout();
}

void OrdersOverviewDesktop::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _relayout();
}

void OrdersOverviewDesktop::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor::fromRgba(Tones::kPage));
}

// The staff row goes back to all, while the search text stays and narrows the new tab too.
// _display works from what _render last read, so no provider is asked.
void OrdersOverviewDesktop::_selectTab(OrdersTab tab) {
  m_tab = tab;
  m_ownerKind = OwnerBucketKind::all;
  m_ownerId.reset();
  _display();
}

// Remembers kind and owner rather than the row's place, because the staff rows are built anew for
// the shown data and may shift.
void OrdersOverviewDesktop::_selectOwner(const OwnerBucket& bucket) {
  m_ownerKind = bucket.kind;
  m_ownerId = bucket.ownerId;
  _display();
}

// Watches without consuming: events go on to the base class, so the list still scrolls and reports
// clicks.
bool OrdersOverviewDesktop::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_grid->viewport()) {
    // An empty id stands for no card: a point outside the rows or on a section header.
    const auto idAt = [this](const QPoint& point) {
      const QModelIndex index = m_grid->indexAt(point);
      if (!index.isValid()) return std::string();
      const OrdersGridTile& tile = tileAt(index.row());
      return tile.order() ? tile.id : std::string();
    };
    switch (event->type()) {
      case QEvent::MouseMove:
        _hover(idAt(static_cast<QMouseEvent*>(event)->position().toPoint()));
        break;
      case QEvent::Leave:
        _hover(std::string());
        break;
      case QEvent::MouseButtonPress: {
        const std::string id = idAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (!id.empty()) {
          // Starts the ink from 0 even when an earlier press on this card is still fading.
          m_inkLevels[id] = 0;
          _animate(m_inkLevels, id, 1, kInkMs);
        }
        break;
      }
      case QEvent::MouseButtonRelease:
        // Fades each stored ink, wherever the pointer was released. Calling _animate inside the
        // loop keeps the iteration valid, because it writes to an entry that exists and leaves the
        // erasing to the finished signal.
        for (auto& [id, level] : m_inkLevels) _animate(m_inkLevels, id, 0, kInkMs);
        break;
      default:
        break;
    }
    // The viewport can change width on its own, for instance when the layout applies a new sidebar
    // width, so the columns are counted again here.
    if (event->type() == QEvent::Resize) {
      const int columns = autoFillColumns(_gridWidth(), gridGap(), s(this, 230));
      if (columns != m_columns) {
        m_columns = columns;
        m_grid->doItemsLayout();
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Accepts a bare order id or a tile id. For "42" the key "order|42" matches; for "order|42", which
// the delegate passes, the first lookup tries "order|order|42" and the second finds the entry.
double OrdersOverviewDesktop::hoverLevel(const std::string& orderId) const {
  const auto found = m_hoverLevels.find("order|" + orderId);
  if (found != m_hoverLevels.end()) return found->second;
  const auto direct = m_hoverLevels.find(orderId);
  return direct == m_hoverLevels.end() ? 0.0 : direct->second;
}

// Moves within one card return at once, so its fade is not restarted. Going from one card to
// another fades the first out while the second fades in; an empty id just fades out.
void OrdersOverviewDesktop::_hover(const std::string& tileId) {
  if (tileId == m_hovered) return;
  const std::string before = m_hovered;
  m_hovered = tileId;
  if (!before.empty()) _animate(m_hoverLevels, before, 0, kHoverMs);
  if (!tileId.empty()) _animate(m_hoverLevels, tileId, 1, kHoverMs);
}

// The callbacks capture levels by reference, so it has to be a map that lives as long as the view,
// as m_hoverLevels and m_inkLevels do.
void OrdersOverviewDesktop::_animate(std::map<std::string, double>& levels,
                                     const std::string& tileId, double to, int ms) {
  const std::string key = std::to_string(ms) + "|" + tileId;
  // Stopping an animation midway emits no finished signal, so the old callback does not erase the
  // level or the key that the new animation takes over.
  if (const auto running = m_animations.find(key); running != m_animations.end()) {
    if (running->second) running->second->stop();
    m_animations.erase(running);
  }
  const auto current = levels.find(tileId);
  // Goes on from the current level, so a fade reversed at 0.4 continues from 0.4. Without an entry
  // it starts at the opposite end: 0 when going to 1, and 1 when going to 0.
  const double from = current == levels.end() ? 1.0 - to : current->second;
  levels[tileId] = from;
  auto* animation = new QVariantAnimation(this);
  animation->setDuration(ms);
  animation->setStartValue(from);
  animation->setEndValue(to);
  const auto repaint = [this] { m_grid->viewport()->update(); };
  connect(animation, &QVariantAnimation::valueChanged, this,
          [&levels, tileId, repaint](const QVariant& value) {
            levels[tileId] = value.toDouble();
            repaint();
          });
  connect(animation, &QVariantAnimation::finished, this, [this, &levels, tileId, key, to] {
    // A card at rest keeps no entry.
    if (to <= 0)
      levels.erase(tileId);
    else
      levels[tileId] = to;
    m_animations.erase(key);
    m_grid->viewport()->update();
  });
  m_animations[key] = animation;
  // The animation deletes itself once stopped; the QPointer in m_animations then turns null, which
  // the check before stop() allows for.
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Until the first render sets m_l10n, the English text is used.
QString OrdersOverviewDesktop::_text(const LocalizedText& text) const {
  return m_l10n ? m_l10n->text(text) : QString::fromUtf8(text.en);
}

}  // namespace cashier

#include "moc_orders_overview_desktop.cpp"
