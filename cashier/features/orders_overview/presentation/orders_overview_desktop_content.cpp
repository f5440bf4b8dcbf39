/*
 * Turns provider data into the rows of the desktop grid. _render reads the providers into members
 * and calls _display, which sets texts and tab counts, picks the loading, error or content page
 * and hands the tab's orders to _showOrders. That narrows them to the chosen staff row, sorts them
 * and prepares the cards; _showSearched then applies the search and fills the model. A new tab or
 * staff row enters at _display and a keystroke usually at _showSearched, so each stage relies on
 * members that the earlier one left behind.
 */
#include "cashier/features/orders_overview/presentation/orders_overview_desktop.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>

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
#include "ui_kit/orders_overview_tones.h"

// What the desktop overview shows: each tab's orders, the staff rows, and
// the tiles and faces of its grid.
namespace cashier {

namespace texts = ordersOverviewTexts;

namespace {

using Tones = ui_kit::OrdersOverviewTones;

using TileModel = ListModelAdapter<OrdersGridTile, std::string, std::hash<std::string>>;

// Indexed by the status's numeric value, so kStatuses has to follow the order of
// core::OrderStatus; at() throws for a value past the end.
const Tones::Status& statusColors(core::OrderStatus status) {
  return Tones::kStatuses.at(static_cast<size_t>(status));
}

bool isEmployee(const std::vector<core::User>& employees, const std::optional<std::string>& id) {
  if (!id) return false;
  return std::any_of(employees.begin(), employees.end(),
                     [&id](const core::User& user) { return user.id == *id; });
}

// Keeps the incoming order, so a sorted list gives sorted sections. Kinds other than all and owner
// collect orders with no waiter and those whose waiter is not among the employees: with employees
// u1 and u2, an order of u9 lands there, and with an empty employee list every order does.
OrderList inBucket(const OrderList& orders, const OwnerBucket& bucket,
                   const std::vector<core::User>& employees) {
  if (bucket.kind == OwnerBucketKind::all) return orders;
  std::vector<core::Order> kept;
  for (const core::Order& order : orders) {
    // The first test matters because two empty optionals compare equal: without it an order with
    // no waiter would match a bucket with no owner id.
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

// Two values are merged even if a side also carries an error. Otherwise the error of a side
// without a value is returned, the active side's first, and loading remains if there is none.
// Active A, B and history B, C give A, B, C, with B taken from the history.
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

AsyncValue<OrderList> OrdersOverviewDesktop::_sourceFor(OrdersTab tab) const {
  return m_sources.at(static_cast<size_t>(tab));
}

// Applies the scope and fixed owner from the options, but neither the staff row nor the search.
// Tab counts and shown orders both go through here, so they follow the same rules.
OrderList OrdersOverviewDesktop::_visible(const OrderList& orders) const {
  OrderList scoped = filterByScope(orders, m_options.scope);
  if (!m_options.ownerId) return scoped;
  std::vector<core::Order> owned;
  for (const core::Order& order : scoped) {
    if (order.waiterId == m_options.ownerId) owned.push_back(order);
  }
  return owned;
}

// A source without a value gives nullopt and an empty list gives 0, so a button can tell "not
// known yet" from "no orders". The count ignores the staff row and the search.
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
  // The places in m_sources are the values of OrdersTab, which countOf and _display use as the
  // index.
  m_sources[0] = combineOrders(active, all);
  m_sources[1] = active;
  // Without a value, active itself is passed on, so this tab takes over its loading or error
  // state.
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
  // A failed staff list does not block the orders: it counts as empty, and inBucket then treats
  // every waiter as unknown.
  m_employees = staff.hasError() ? std::vector<core::User>{} : staff.valueOr({});
  const auto tables = m_consumer.watch(tablesProvider);
  m_tableNames = tableNamesById(tables.value_or(std::vector<core::RestaurantTable>{}));
  const AsyncValue<FiscalOrdersSnapshot> fiscal = m_consumer.watch(fiscalOrdersProvider);
  m_fiscal = fiscal.hasError() ? FiscalOrdersSnapshot{} : fiscal.valueOr({});
  _display();
}

void OrdersOverviewDesktop::_display() {
  // Cleared first because the early return below may leave m_sorted holding another tab's orders;
  // while this is false, a keystroke comes back here instead of searching them.
  m_sortedValid = false;
  // The texts are set on each display, so a change of language reaches widgets that were built
  // once.
  m_search->setPlaceholderText(_text(texts::kSearchHint));
  m_errorText->setText(_text(texts::kLoadFailed));
  static_cast<QPushButton*>(m_retry)->setText(_text(texts::kRetry));
  m_emptyTitle->setText(_text(texts::kNoOrders));
  m_emptyText->setText(_text(texts::kNoMatch));
  for (const OrdersTab tab : kOrdersTabs) {
    auto* button = static_cast<OrdersFilterButton*>(m_tabButtons.at(static_cast<size_t>(tab)));
    button->setFace(_text(ordersTabLabel(tab)), countOf(tab), tab == m_tab, s(this, 1.0));
  }

  const AsyncValue<OrderList>& source = m_sources.at(static_cast<size_t>(m_tab));
  // A source with a value is shown even if it also reports an error; the error page is for sources
  // with nothing to show.
  if (!source.value()) {
    m_pages->setCurrentIndex(source.hasError() ? 1 : 0);
    return;
  }
  m_pages->setCurrentIndex(2);
  _showOrders(_visible(*source.value()));
}

void OrdersOverviewDesktop::_showOrders(const OrderList& tabOrders) {
  // Made from the whole tab, before the staff row narrows it, so choosing one row does not change
  // the others.
  const std::vector<OwnerBucket> buckets =
      ownerBuckets(_text(texts::kAllStaff).toStdString(), m_employees, tabOrders,
                   _text(texts::kUnassigned).toStdString());
  // Stays at the first row when the chosen owner has no bucket in this tab. m_ownerKind and
  // m_ownerId are kept, so the choice takes hold again once that bucket is back.
  int selected = 0;
  for (size_t i = 0; i < buckets.size(); ++i) {
    if (buckets[i].kind == m_ownerKind && buckets[i].ownerId == m_ownerId) {
      selected = static_cast<int>(i);
      break;
    }
  }
  OrderList orders = tabOrders;
  // The same condition under which _build creates m_sidebar, so the pointer is set in this block.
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
  // Card i belongs to m_sorted[i], which _showSearched relies on when it picks cards by place.
  // With staff grouping the tiles depend on what the search finds, so they are made there instead.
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
  // Without a value in kept nothing is filtered, and the k-th shown order is the k-th sorted one.
  // With places 1 and 4 kept, placeOf(1) is 4.
  const auto placeOf = [&kept](size_t k) { return kept ? (*kept)[k] : k; };
  if (count == 0) {
    m_body->setCurrentIndex(0);
    m_model->apply(std::vector<OrdersGridTile>{});
    return;
  }
  m_body->setCurrentIndex(1);
  // One order that needs the extra room makes every card 212 high instead of 126, before scaling,
  // because all cards share one height. The loop stops at the first such order.
  bool tall = false;
  for (size_t k = 0; k < count && !tall; ++k) {
    tall = OrderCard::needsRemoteExtent(m_sorted[placeOf(k)]);
  }
  const int tileHeight = static_cast<int>(std::lround(s(this, tall ? 212 : 126)));
  const bool relayout = tileHeight != m_tileHeight;
  // Stored before the model changes, because sizeHint reads it when the list lays out the new
  // rows.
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
  // Cards that stay in the grid also have to take the new height, so the list is laid out again.
  if (relayout) m_grid->doItemsLayout();
}

// Builds the sections from the orders the search left, so an owner's header is made from the
// matches and not from the whole tab.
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
    // Its cards would repeat every order that the other sections already show.
    if (bucket.kind == OwnerBucketKind::all) continue;
    // The prefix keeps a section's id apart from a card's, which starts with "order|".
    tiles.push_back({.id = "section|" + bucketKey(bucket).toStdString(),
                     .header = bucket,
                     .orders = {},
                     .index = 0,
                     .tableLabel = std::nullopt});
    // The cards of a section share this list, and each tile's index is a place in it, not in
    // m_sorted.
    const OrderList cards = inBucket(shown, bucket, m_employees);
    for (size_t i = 0; i < cards.size(); ++i) tiles.push_back(_cardTile(cards, i));
  }
  return tiles;
}

// index has to be within orders, since the tile's order() later reads that place. The "order|"
// prefix in the id is the one hoverLevel adds when it is given a bare order id.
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

// Says which orders the staff sums cover. With takeawayAndDelivery on the cancelled tab the parts
// are takeaway, delivery and this shift, in that order.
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
  // These two tabs are fed by the shift's history alone, while the others include the active
  // orders.
  const bool thisShift = m_tab == OrdersTab::completed || m_tab == OrdersTab::cancelled;
  parts << _text(thisShift ? texts::kThisShift : texts::kAllShifts);
  return parts.join(QStringLiteral(" · "));
}

// Takes card tiles, as a header has no order to read, and needs m_l10n, which the first _render
// sets.
OrderCardFace OrdersOverviewDesktop::faceOf(const OrdersGridTile& tile) const {
  const core::Order& order = *tile.order();
  const Tones::Status& colors = statusColors(order.status);
  // onTap stays empty because taps arrive through the grid's clicked signal, not through the card.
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
  // The key needs no localization, so it is answered even before the first render. It uses the
  // order's own id: "42" gives "order-card-42", without the tile's "order|" prefix.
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
  // Without a gross total the face has one plain total. With one, face.total is the net amount and
  // goes under a different key, so a reader finds either "order-card-total" or the net and gross
  // pair.
  if (face.grossTotal.isEmpty()) {
    map.insert(QStringLiteral("order-card-total"), face.total);
  } else {
    map.insert(QStringLiteral("order-card-net-total"), face.total);
    map.insert(QStringLiteral("order-card-gross-total"), face.grossTotal);
  }
  return map;
}

}  // namespace cashier
