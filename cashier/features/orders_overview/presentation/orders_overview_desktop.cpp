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
#include <QProgressBar>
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
#include "cashier/features/orders_overview/presentation/orders_overview_texts.h"
#include "cashier/features/orders_overview/presentation/owner_sidebar.h"
#include "cashier/features/orders_overview/providers/order_action_providers.h"
#include "cashier/features/pos/domain/table_labels.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/labels.h"
#include "cashier/l10n/locale_notifier.h"
#include "core/utils/money.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/flow_layout.h"
#include "ui_kit/orders_overview_tones.h"

namespace cashier {

namespace texts = ordersOverviewTexts;

namespace {

using Tones = ui_kit::OrdersOverviewTones;

using TileModel = ListModelAdapter<OrdersGridTile, std::string, std::hash<std::string>>;

constexpr int kHoverMs = 120;
constexpr int kInkMs = 200;

const Tones::Status& statusColors(core::OrderStatus status) {
  return Tones::kStatuses.at(static_cast<size_t>(status));
}

const LocalizedText& tabLabel(OrdersTab tab) {
  switch (tab) {
    case OrdersTab::all:
      return texts::kTabAll;
    case OrdersTab::active:
      return texts::kTabActive;
    case OrdersTab::paymentWaiting:
      return texts::kTabPaymentWaiting;
    case OrdersTab::completed:
      return texts::kTabCompleted;
    case OrdersTab::cancelled:
      return texts::kTabCancelled;
  }
  return texts::kTabAll;
}

bool isEmployee(const std::vector<core::User>& employees, const std::optional<std::string>& id) {
  if (!id) return false;
  return std::any_of(employees.begin(), employees.end(),
                     [&id](const core::User& user) { return user.id == *id; });
}

OrderList inBucket(const OrderList& orders, const OwnerBucket& bucket,
                   const std::vector<core::User>& employees) {
  if (bucket.kind == OwnerBucketKind::all) return orders;
  std::vector<core::Order> kept;
  for (const core::Order& order : orders) {
    const bool belongs = bucket.kind == OwnerBucketKind::owner
                             ? order.waiterId && order.waiterId == bucket.ownerId
                             : !isEmployee(employees, order.waiterId);
    if (belongs) kept.push_back(order);
  }
  return kept;
}

QString bucketKey(const OwnerBucket& bucket) {
  if (bucket.ownerId) return QString::fromStdString(*bucket.ownerId);
  return QString::fromUtf8(
      core::EnumTraits<OwnerBucketKind>::kNames[static_cast<size_t>(bucket.kind)].data());
}

}  // namespace

std::string_view ordersTabName(OrdersTab tab) {
  static constexpr std::array<std::string_view, 5> kNames{"all", "active", "paymentWaiting",
                                                          "completed", "cancelled"};
  return kNames.at(static_cast<size_t>(tab));
}

AsyncValue<OrderList> combineOrders(const AsyncValue<OrderList>& active,
                                    const AsyncValue<OrderList>& history) {
  if (active.value() && history.value()) {
    std::unordered_set<std::string> closedIds;
    for (const core::Order& order : *history.value()) closedIds.insert(order.id);
    std::vector<core::Order> combined;
    for (const core::Order& order : *active.value()) {
      if (!closedIds.contains(order.id)) combined.push_back(order);
    }
    for (const core::Order& order : *history.value()) combined.push_back(order);
    return AsyncValue<OrderList>::data(OrderList(std::move(combined)));
  }
  if (!active.value() && active.hasError()) return AsyncValue<OrderList>::error(active.error());
  if (!history.value() && history.hasError()) {
    return AsyncValue<OrderList>::error(history.error());
  }
  return AsyncValue<OrderList>::loading();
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
    if (tile.header) {
      paintHeader(*p, QRectF(option.rect), *tile.header, k);
      return;
    }
    const double inset = m_view.gridGap() / 2;
    const QRectF card = QRectF(option.rect).adjusted(inset, inset, -inset, -inset);
    const auto ink = m_view.m_inkLevels.find(tile.id);
    paintOrderCard(*p, card, m_view.faceOf(tile), m_view.font(),
                   {.scale = k,
                    .hover = m_view.hoverLevel(tile.id),
                    .ink = ink == m_view.m_inkLevels.end() ? 0.0 : ink->second});
  }

  [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem&,
                               const QModelIndex& index) const override {
    const OrdersGridTile& tile = m_view.tileAt(index.row());
    const int width = m_view._gridWidth();
    if (tile.header) return {width, static_cast<int>(std::lround(s(&m_view, 44)))};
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
  _build();
  m_consumer.render([this] { _render(); });
}

OrdersOverviewDesktop::~OrdersOverviewDesktop() = default;

void OrdersOverviewDesktop::_build() {
  auto* outer = new QVBoxLayout(this);
  m_pages = new QStackedWidget(this);
  outer->addWidget(m_pages);

  auto* loading = new QWidget(m_pages);
  loading->setObjectName(QStringLiteral("orders-loading"));
  auto* loadingColumn = new QVBoxLayout(loading);
  auto* spinner = new QProgressBar(loading);
  spinner->setRange(0, 0);
  spinner->setTextVisible(false);
  spinner->setMaximumWidth(160);
  loadingColumn->addWidget(spinner, 0, Qt::AlignCenter);
  m_pages->addWidget(loading);

  auto* error = new QWidget(m_pages);
  error->setObjectName(QStringLiteral("orders-error"));
  auto* errorColumn = new QVBoxLayout(error);
  errorColumn->addStretch();
  m_errorText = new QLabel(error);
  m_errorText->setAlignment(Qt::AlignCenter);
  errorColumn->addWidget(m_errorText);
  auto* retry = new QPushButton(error);
  retry->setObjectName(QStringLiteral("orders-retry"));
  ui_kit::setThemeRole(retry, ui_kit::ThemeRole::outlined);
  errorColumn->addWidget(retry, 0, Qt::AlignCenter);
  errorColumn->addStretch();
  m_retry = retry;
  connect(retry, &QPushButton::clicked, this, [this] {
    ProviderContainer& container = m_consumer.container();
    container.invalidate(activeOrdersProvider);
    container.invalidate(shiftHistoryProvider);
    container.invalidate(employeesProvider);
  });
  m_pages->addWidget(error);

  auto* content = new QWidget(m_pages);
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(0, 0, 0, 0);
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
  m_grid->setMouseTracking(true);
  m_grid->viewport()->setAutoFillBackground(false);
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
    auto task = _onOrderTap(*tile.order());
    spawn(std::move(task));
  });
  m_body->addWidget(m_grid);
  column->addWidget(m_body, 1);
  row->addWidget(m_column, 1);
  m_pages->addWidget(content);
  _relayout();
}

AsyncValue<OrderList> OrdersOverviewDesktop::_sourceFor(OrdersTab tab) const {
  return m_sources.at(static_cast<size_t>(tab));
}

OrderList OrdersOverviewDesktop::_visible(const OrderList& orders) const {
  OrderList scoped = filterByScope(orders, m_options.scope);
  if (!m_options.ownerId) return scoped;
  std::vector<core::Order> owned;
  for (const core::Order& order : scoped) {
    if (order.waiterId == m_options.ownerId) owned.push_back(order);
  }
  return owned;
}

std::optional<int64_t> OrdersOverviewDesktop::countOf(OrdersTab tab) const {
  const AsyncValue<OrderList>& source = m_sources.at(static_cast<size_t>(tab));
  if (!source.value()) return std::nullopt;
  return static_cast<int64_t>(_visible(*source.value()).size());
}

void OrdersOverviewDesktop::_render() {
  m_l10n = m_consumer.watch(appLocalizationsProvider);
  const core::Shift& shift = m_options.shift;
  const auto history = [this, &shift](std::optional<core::OrderStatus> status) {
    return m_consumer.watch(shiftHistoryProvider(
        ShiftHistoryKey{.sessionId = shift.id, .shiftStart = shift.startTime, .status = status}));
  };
  // Every tab's source stays watched, so that each button keeps its count.
  const AsyncValue<OrderList> active = m_consumer.watch(activeOrdersProvider);
  const AsyncValue<OrderList> all = history(std::nullopt);
  m_sources[0] = combineOrders(active, all);
  m_sources[1] = active;
  m_sources[2] = active.value() ? AsyncValue<OrderList>::data([&active] {
    std::vector<core::Order> waiting;
    for (const core::Order& order : *active.value()) {
      if (order.status == core::OrderStatus::paymentWaiting) waiting.push_back(order);
    }
    return OrderList(std::move(waiting));
  }())
                                : active;
  m_sources[3] = history(core::OrderStatus::completed);
  m_sources[4] = history(core::OrderStatus::cancelled);

  const AsyncValue<std::vector<core::User>> staff = m_consumer.watch(employeesProvider);
  m_employees = staff.hasError() ? std::vector<core::User>{} : staff.valueOr({});
  const auto tables = m_consumer.watch(tablesProvider);
  m_tableNames = tableNamesById(tables.value_or(std::vector<core::RestaurantTable>{}));
  const AsyncValue<FiscalOrdersSnapshot> fiscal = m_consumer.watch(fiscalOrdersProvider);
  m_fiscal = fiscal.hasError() ? FiscalOrdersSnapshot{} : fiscal.valueOr({});
  _display();
}

void OrdersOverviewDesktop::_display() {
  m_sortedValid = false;
  m_search->setPlaceholderText(_text(texts::kSearchHint));
  m_errorText->setText(_text(texts::kLoadFailed));
  static_cast<QPushButton*>(m_retry)->setText(_text(texts::kRetry));
  m_emptyTitle->setText(_text(texts::kNoOrders));
  m_emptyText->setText(_text(texts::kNoMatch));
  for (const OrdersTab tab : kOrdersTabs) {
    auto* button = static_cast<OrdersFilterButton*>(m_tabButtons.at(static_cast<size_t>(tab)));
    button->setFace(_text(tabLabel(tab)), countOf(tab), tab == m_tab, s(this, 1.0));
  }

  const AsyncValue<OrderList>& source = m_sources.at(static_cast<size_t>(m_tab));
  if (!source.value()) {
    m_pages->setCurrentIndex(source.hasError() ? 1 : 0);
    return;
  }
  m_pages->setCurrentIndex(2);
  _showOrders(_visible(*source.value()));
}

void OrdersOverviewDesktop::_showOrders(const OrderList& tabOrders) {
  const std::vector<OwnerBucket> buckets =
      ownerBuckets(_text(texts::kAllStaff).toStdString(), m_employees, tabOrders,
                   _text(texts::kUnassigned).toStdString());
  int selected = 0;
  for (size_t i = 0; i < buckets.size(); ++i) {
    if (buckets[i].kind == m_ownerKind && buckets[i].ownerId == m_ownerId) {
      selected = static_cast<int>(i);
      break;
    }
  }
  OrderList orders = tabOrders;
  if (!m_options.ownerId) {
    orders = inBucket(tabOrders, buckets.at(static_cast<size_t>(selected)), m_employees);
    m_sidebar->setScale(s(this, 1.0));
    m_sidebar->setHead(_text(texts::kByStaff), _sumScopeLabel());
    m_sidebar->setBuckets(buckets, selected);
  }
  // Sorted once per change of the data, the tab or the staff row: the
  // search keeps the order of what it is given, so a keystroke only filters.
  m_sorted = sortOrders(orders, OrderSortMode::timeDesc);
  m_sortedCards.clear();
  if (m_options.grouping != OrdersGrouping::byStaff) {
    m_sortedCards.reserve(m_sorted.size());
    for (size_t i = 0; i < m_sorted.size(); ++i) m_sortedCards.push_back(_cardTile(m_sorted, i));
  }
  m_sortedValid = true;
  _showSearched();
}

void OrdersOverviewDesktop::_showSearched() {
  // The search gives places in the sorted list, whose cards are made: a
  // keystroke copies no order and makes no card.
  const std::optional<std::vector<size_t>> kept =
      searchOrders(m_sorted, m_query.toStdString(), m_employees);
  const size_t count = kept ? kept->size() : m_sorted.size();
  const auto placeOf = [&kept](size_t k) { return kept ? (*kept)[k] : k; };
  if (count == 0) {
    m_body->setCurrentIndex(0);
    m_model->apply(std::vector<OrdersGridTile>{});
    return;
  }
  m_body->setCurrentIndex(1);
  bool tall = false;
  for (size_t k = 0; k < count && !tall; ++k) {
    tall = OrderCard::needsRemoteExtent(m_sorted[placeOf(k)]);
  }
  const int tileHeight = static_cast<int>(std::lround(s(this, tall ? 212 : 126)));
  const bool relayout = tileHeight != m_tileHeight;
  m_tileHeight = tileHeight;
  if (m_options.grouping == OrdersGrouping::byStaff) {
    m_model->apply(_staffSections(kept));
  } else if (!kept) {
    m_model->apply(m_sortedCards);
  } else {
    std::vector<OrdersGridTile> tiles;
    tiles.reserve(count);
    for (const size_t i : *kept) tiles.push_back(m_sortedCards[i]);
    m_model->apply(tiles);
  }
  if (relayout) m_grid->doItemsLayout();
}

std::vector<OrdersGridTile> OrdersOverviewDesktop::_staffSections(
    const std::optional<std::vector<size_t>>& kept) const {
  std::vector<core::Order> keptOrders;
  if (kept) {
    keptOrders.reserve(kept->size());
    for (const size_t i : *kept) keptOrders.push_back(m_sorted[i]);
  }
  const OrderList shown = kept ? OrderList(std::move(keptOrders)) : m_sorted;
  std::vector<OrdersGridTile> tiles;
  const std::vector<OwnerBucket> sections =
      ownerBuckets(_text(texts::kAllStaff).toStdString(), m_employees, shown,
                   _text(texts::kUnassigned).toStdString());
  for (const OwnerBucket& bucket : sections) {
    if (bucket.kind == OwnerBucketKind::all) continue;
    tiles.push_back({.id = "section|" + bucketKey(bucket).toStdString(),
                     .header = bucket,
                     .orders = {},
                     .index = 0,
                     .tableLabel = std::nullopt});
    const OrderList cards = inBucket(shown, bucket, m_employees);
    for (size_t i = 0; i < cards.size(); ++i) tiles.push_back(_cardTile(cards, i));
  }
  return tiles;
}

OrdersGridTile OrdersOverviewDesktop::_cardTile(const OrderList& orders, size_t index) const {
  const core::Order& order = orders[index];
  const auto label = orderTableLabel(order, m_tableNames);
  return {
      .id = "order|" + order.id,
      .header = std::nullopt,
      .orders = orders,
      .index = index,
      .tableLabel = label ? std::optional<QString>(QString::fromStdString(*label)) : std::nullopt,
      .fiscalState = m_fiscal.badgeFor(order)};
}

QString OrdersOverviewDesktop::_sumScopeLabel() const {
  QStringList parts;
  const auto type = [this](core::OrderType t) {
    return m_l10n ? localized(*m_l10n, t) : QString();
  };
  switch (m_options.scope) {
    case OrdersScope::all:
      break;
    case OrdersScope::takeawayAndDelivery:
      parts << type(core::OrderType::takeaway) << type(core::OrderType::delivery);
      break;
    case OrdersScope::takeawayOnly:
      parts << type(core::OrderType::takeaway);
      break;
    case OrdersScope::deliveryOnly:
      parts << type(core::OrderType::delivery);
      break;
    case OrdersScope::dineIn:
      parts << type(core::OrderType::dineIn);
      break;
  }
  const bool thisShift = m_tab == OrdersTab::completed || m_tab == OrdersTab::cancelled;
  parts << _text(thisShift ? texts::kThisShift : texts::kAllShifts);
  return parts.join(QStringLiteral(" · "));
}

OrderCardFace OrdersOverviewDesktop::faceOf(const OrdersGridTile& tile) const {
  const core::Order& order = *tile.order();
  const Tones::Status& colors = statusColors(order.status);
  OrderCard card{.order = order,
                 .tableLabel = tile.tableLabel,
                 .typeLabel = m_l10n ? localized(*m_l10n, order.orderType) : QString(),
                 .statusLabel = m_l10n ? localized(*m_l10n, order.status) : QString(),
                 .accent = QColor::fromRgba(colors.accent),
                 .statusBackground = QColor::fromRgba(colors.background),
                 .onTap = {},
                 .fiscalState = tile.fiscalState};
  return orderCardFace(*m_l10n, card);
}

QVariant OrdersOverviewDesktop::_tileData(const OrdersGridTile& tile, int role) const {
  if (role == kOverviewKeyRole) {
    if (tile.header)
      return QString(QStringLiteral("orders-staff-section-") + bucketKey(*tile.header));
    return QString(QStringLiteral("order-card-") + QString::fromStdString(tile.order()->id));
  }
  if (role != kOverviewTextsRole || !m_l10n) return {};
  if (tile.header) {
    return QVariantMap{{QStringLiteral("name"), QString::fromStdString(tile.header->name)},
                       {QStringLiteral("count"), QVariant::fromValue(tile.header->count)}};
  }
  const OrderCardFace face = faceOf(tile);
  QStringList chips;
  for (const OrderCardChip& chip : face.chips) chips << chip.kind + QStringLiteral(":") + chip.text;
  QStringList customer;
  for (const OrderCardMeta& meta : face.customerLines) customer << meta.text;
  QVariantMap map{{QStringLiteral("order-card-number"), face.number},
                  {QStringLiteral("order-card-time"), face.time},
                  {QStringLiteral("order-card-chips"), chips},
                  {QStringLiteral("order-card-customer"), customer},
                  {QStringLiteral("order-card-status"), face.statusLabel}};
  if (face.grossTotal.isEmpty()) {
    map.insert(QStringLiteral("order-card-total"), face.total);
  } else {
    map.insert(QStringLiteral("order-card-net-total"), face.total);
    map.insert(QStringLiteral("order-card-gross-total"), face.grossTotal);
  }
  return map;
}

const OrdersGridTile& OrdersOverviewDesktop::tileAt(int row) const {
  return m_model->at(row);
}

QListView* OrdersOverviewDesktop::sidebar() const {
  return m_sidebar ? m_sidebar->list() : nullptr;
}

int OrdersOverviewDesktop::_gridWidth() const {
  // The list lays its rows out as if its scroll bar were there, shown or not.
  const int bar = m_grid->verticalScrollBar()->isVisible()
                      ? 0
                      : m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_grid);
  return std::max(1, m_grid->viewport()->width() - bar - 1);
}

double OrdersOverviewDesktop::shellGutter() const {
  return s(this, std::clamp(window()->width() * 0.012, 12.0, 20.0));
}

double OrdersOverviewDesktop::toolbarGap() const {
  return s(this, std::clamp(window()->width() * 0.01, 10.0, 14.0));
}

double OrdersOverviewDesktop::gridGap() const {
  return s(this, std::clamp(window()->width() * 0.008, 10.0, 14.0));
}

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
  const int columns = autoFillColumns(_gridWidth(), gap, s(this, 230));
  if (columns != m_columns) {
    m_columns = columns;
  }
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

void OrdersOverviewDesktop::_selectTab(OrdersTab tab) {
  m_tab = tab;
  m_ownerKind = OwnerBucketKind::all;
  m_ownerId.reset();
  _display();
}

void OrdersOverviewDesktop::_selectOwner(const OwnerBucket& bucket) {
  m_ownerKind = bucket.kind;
  m_ownerId = bucket.ownerId;
  _display();
}

bool OrdersOverviewDesktop::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_grid->viewport()) {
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
          m_inkLevels[id] = 0;
          _animate(m_inkLevels, id, 1, kInkMs);
        }
        break;
      }
      case QEvent::MouseButtonRelease:
        for (auto& [id, level] : m_inkLevels) _animate(m_inkLevels, id, 0, kInkMs);
        break;
      default:
        break;
    }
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

double OrdersOverviewDesktop::hoverLevel(const std::string& orderId) const {
  const auto found = m_hoverLevels.find("order|" + orderId);
  if (found != m_hoverLevels.end()) return found->second;
  const auto direct = m_hoverLevels.find(orderId);
  return direct == m_hoverLevels.end() ? 0.0 : direct->second;
}

void OrdersOverviewDesktop::_hover(const std::string& tileId) {
  if (tileId == m_hovered) return;
  const std::string before = m_hovered;
  m_hovered = tileId;
  if (!before.empty()) _animate(m_hoverLevels, before, 0, kHoverMs);
  if (!tileId.empty()) _animate(m_hoverLevels, tileId, 1, kHoverMs);
}

void OrdersOverviewDesktop::_animate(std::map<std::string, double>& levels,
                                     const std::string& tileId, double to, int ms) {
  const std::string key = std::to_string(ms) + "|" + tileId;
  if (const auto running = m_animations.find(key); running != m_animations.end()) {
    if (running->second) running->second->stop();
    m_animations.erase(running);
  }
  const auto current = levels.find(tileId);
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
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

QString OrdersOverviewDesktop::_text(const LocalizedText& text) const {
  return m_l10n ? m_l10n->text(text) : QString::fromUtf8(text.en);
}

}  // namespace cashier

#include "moc_orders_overview_desktop.cpp"
