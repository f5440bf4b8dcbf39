#pragma once

// First: the records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/order.h"
#include "core/models/shift.h"
#include "core/models/user.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QCoro/QCoroTask>
#include <QListView>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include "cashier/core/providers/async_value.h"
#include "cashier/core/widgets/fiscal_badge_state.h"
#include "cashier/features/fiscal/domain/fiscal_orders_snapshot.h"
#include "cashier/features/orders_overview/domain/orders_view_rules.h"

class QLabel;
class QLineEdit;
class QStackedWidget;
class QVariantAnimation;

namespace cashier {

class AppLocalizations;
struct LocalizedText;
class Consumer;
class OwnerSidebar;
struct OrderCardFace;
template <typename Item, typename Id, typename Hash>
class ListModelAdapter;

/// The tabs of the desktop overview, in the order of their buttons.
enum class OrdersTab { all, active, paymentWaiting, completed, cancelled };
inline constexpr std::array<OrdersTab, 5> kOrdersTabs{OrdersTab::all, OrdersTab::active,
                                                      OrdersTab::paymentWaiting,
                                                      OrdersTab::completed, OrdersTab::cancelled};
[[nodiscard]] std::string_view ordersTabName(OrdersTab tab);

/// The active orders followed by the shift's history. An order completed a
/// moment ago may still be in the local active list while the history holds
/// it: the history's copy stands, so it is shown and counted once.
[[nodiscard]] AsyncValue<OrderList> combineOrders(const AsyncValue<OrderList>& active,
                                                  const AsyncValue<OrderList>& history);

/// The roles of the grid's and the staff column's models.
enum OrdersOverviewRole {
  /// The row's key: "order-card-<id>", "orders-staff-section-<owner or kind>",
  /// "owner-sidebar-row-<i>".
  kOverviewKeyRole = Qt::UserRole + 1,
  /// The texts a row paints, by name ("order-card-number", "order-card-time",
  /// "order-card-chips", "order-card-customer", "order-card-status",
  /// "order-card-net-total", "order-card-gross-total"; a section's or a staff
  /// row's "name", "count" and "sum"; a staff row's "selected").
  kOverviewTextsRole,
};

struct OrdersOverviewDesktopOptions {
  core::User user;
  core::Shift shift;
  OrdersScope scope = OrdersScope::all;
  OrdersInitialTab initialTab = OrdersInitialTab::standard;
  OrdersGrouping grouping = OrdersGrouping::none;
  /// Only this waiter's orders, and no staff column.
  std::optional<std::string> ownerId;
  std::function<void(const core::Order&)> onOpenPayment;
  std::function<void(const core::Order&)> onOpenOrder;
};

/// One row of the orders grid: a staff section's header or an order's card.
struct OrdersGridTile {
  std::string id;
  std::optional<OwnerBucket> header;
  /// The list holding a card's order, shared rather than copied (a search
  /// keystroke over thousands of orders copies none), and its place there.
  OrderList orders;
  size_t index = 0;
  std::optional<QString> tableLabel;
  FiscalBadgeState fiscalState = FiscalBadgeState::unknown;

  /// None for a section's header.
  [[nodiscard]] const core::Order* order() const { return header ? nullptr : &orders[index]; }
  bool operator==(const OrdersGridTile& other) const {
    return id == other.id && header == other.header && tableLabel == other.tableLabel &&
           fiscalState == other.fiscalState &&
           (header || order() == other.order() || *order() == *other.order());
  }
};

/// The branch's orders on a wide window: five tabs with counts, a search, a
/// staff column that narrows the grid to one waiter, and one grid of painted
/// cards (or one section per waiter). A tap shows a closed order's details,
/// opens a dine-in order in the terminal or the order's action sheet. Made
/// with `makeConsumerWidget`.
///
/// Keys: "orders-overview-desktop", "orders-search", "orders-filter-<tab>",
/// "orders-grid", "owner-sidebar", "orders-empty", "orders-error",
/// "orders-retry", "orders-loading".
class OrdersOverviewDesktop : public QWidget {
  Q_OBJECT

 public:
  OrdersOverviewDesktop(Consumer& consumer, OrdersOverviewDesktopOptions options,
                        QWidget* parent = nullptr);
  ~OrdersOverviewDesktop() override;

  [[nodiscard]] OrdersTab tab() const { return m_tab; }
  /// The tab's count as its button shows it; none while its source has no value.
  [[nodiscard]] std::optional<int64_t> countOf(OrdersTab tab) const;
  [[nodiscard]] QListView* grid() const { return m_grid; }
  /// Null when held to one owner.
  [[nodiscard]] QListView* sidebar() const;
  [[nodiscard]] const OrdersGridTile& tileAt(int row) const;
  [[nodiscard]] int tileHeight() const { return m_tileHeight; }
  [[nodiscard]] int columns() const { return m_columns; }
  [[nodiscard]] double shellGutter() const;
  [[nodiscard]] double toolbarGap() const;
  [[nodiscard]] double gridGap() const;
  [[nodiscard]] double sidebarWidth() const;
  /// 0 at rest, 1 hovered, between while the shadow animates.
  [[nodiscard]] double hoverLevel(const std::string& orderId) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class CardDelegate;

  void _build();
  /// Reads the providers, then shows them.
  void _render();
  /// Shows what the last render read, for the current tab, search and staff row.
  void _display();
  [[nodiscard]] AsyncValue<OrderList> _sourceFor(OrdersTab tab) const;
  [[nodiscard]] OrderList _visible(const OrderList& orders) const;
  void _showOrders(const OrderList& orders);
  /// The sorted orders of the tab and staff row, narrowed by the search.
  void _showSearched();
  [[nodiscard]] OrdersGridTile _cardTile(const OrderList& orders, size_t index) const;
  [[nodiscard]] std::vector<OrdersGridTile> _staffSections(
      const std::optional<std::vector<size_t>>& kept) const;
  void _relayout();
  [[nodiscard]] int _gridWidth() const;
  void _selectTab(OrdersTab tab);
  void _selectOwner(const OwnerBucket& bucket);
  void _hover(const std::string& orderId);
  void _animate(std::map<std::string, double>& levels, const std::string& orderId, double to,
                int ms);
  [[nodiscard]] QString _sumScopeLabel() const;
  [[nodiscard]] OrderCardFace faceOf(const OrdersGridTile& tile) const;
  [[nodiscard]] QVariant _tileData(const OrdersGridTile& tile, int role) const;
  [[nodiscard]] QString _text(const LocalizedText& text) const;
  QCoro::Task<> _onOrderTap(core::Order order);

  Consumer& m_consumer;
  OrdersOverviewDesktopOptions m_options;
  const AppLocalizations* m_l10n = nullptr;
  OrdersTab m_tab = OrdersTab::all;
  QString m_query;
  OwnerBucketKind m_ownerKind = OwnerBucketKind::all;
  std::optional<std::string> m_ownerId;

  // What the last render read.
  std::array<AsyncValue<OrderList>, 5> m_sources{
      AsyncValue<OrderList>::loading(), AsyncValue<OrderList>::loading(),
      AsyncValue<OrderList>::loading(), AsyncValue<OrderList>::loading(),
      AsyncValue<OrderList>::loading()};
  std::vector<core::User> m_employees;
  std::unordered_map<std::string, std::string> m_tableNames;
  FiscalOrdersSnapshot m_fiscal;
  OrderList m_sorted;
  // The cards of `m_sorted` in one grid, made once per change of it: a
  // search keystroke only picks among them.
  std::vector<OrdersGridTile> m_sortedCards;
  bool m_sortedValid = false;

  QStackedWidget* m_pages = nullptr;
  QLabel* m_errorText = nullptr;
  QWidget* m_retry = nullptr;
  OwnerSidebar* m_sidebar = nullptr;
  QWidget* m_column = nullptr;
  QLineEdit* m_search = nullptr;
  std::array<QWidget*, 5> m_tabButtons{};
  QStackedWidget* m_body = nullptr;
  QLabel* m_emptyTitle = nullptr;
  QLabel* m_emptyText = nullptr;
  QListView* m_grid = nullptr;
  ListModelAdapter<OrdersGridTile, std::string, std::hash<std::string>>* m_model = nullptr;
  int m_tileHeight = 126;
  int m_columns = 1;
  std::string m_hovered;
  std::string m_pressed;
  std::map<std::string, double> m_hoverLevels;
  std::map<std::string, double> m_inkLevels;
  std::map<std::string, QPointer<QVariantAnimation>> m_animations;
};

}  // namespace cashier
