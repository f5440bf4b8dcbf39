#pragma once

// First: the records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/order.h"
#include "core/models/shift.h"
#include "core/models/user.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <QCoro/QCoroTask>
#include <QListView>
#include <QWidget>

#include "cashier/core/providers/async_value.h"
#include "cashier/core/widgets/fiscal_badge_state.h"
#include "cashier/features/fiscal/domain/fiscal_orders_snapshot.h"
#include "cashier/features/orders_overview/domain/orders_view_rules.h"
#include "cashier/features/orders_overview/domain/orders_view_types.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QVBoxLayout;

namespace cashier {

class AppLocalizations;
struct LocalizedText;
class ChoiceChip;
class Consumer;
template <typename Item, typename Id, typename Hash>
class ListModelAdapter;

/// What the phone's orders list is given.
struct OrdersOverviewScreenOptions {
  core::User user;
  core::Shift shift;
  OrdersScope scope = OrdersScope::all;
  OrdersInitialTab initialTab = OrdersInitialTab::standard;
  /// Only this waiter's orders.
  std::optional<std::string> ownerId;
  /// Starts a new order of the type; none hides the create buttons.
  std::function<void(core::OrderType)> onOrderType;
  /// None leaves the app bar without a back arrow.
  std::function<void()> onBack;
  std::function<void(const core::Order&)> onOpenPayment;
  std::function<void(const core::Order&)> onOpenOrder;
  /// Only the content: no page and no app bar.
  bool embedded = false;
  /// The takeaway and delivery chips show only when both are given.
  std::optional<TakeawayChip> takeawayChip;
  std::function<void(TakeawayChip)> onTakeawayChipChanged;
};

/// The tabs of the phone's list, in the order of their chips.
enum class MobileOrdersTab { active, completed, cancelled, all };
inline constexpr std::array<MobileOrdersTab, 4> kMobileOrdersTabs{
    MobileOrdersTab::active, MobileOrdersTab::completed, MobileOrdersTab::cancelled,
    MobileOrdersTab::all};
/// "active", "completed", "cancelled", "all": the keys' ends.
[[nodiscard]] std::string_view mobileOrdersTabName(MobileOrdersTab tab);

/// One row of the phone's list: the list holding the order, shared rather
/// than copied, and its place there.
struct OrdersListRow {
  std::string id;
  OrderList orders;
  size_t index = 0;
  FiscalBadgeState fiscalState = FiscalBadgeState::unknown;

  [[nodiscard]] const core::Order& order() const { return orders[index]; }
  bool operator==(const OrdersListRow& other) const {
    return id == other.id && fiscalState == other.fiscalState && order() == other.order();
  }
};

/// The roles of the list's model.
enum OrdersListRole {
  /// "order-row-<id>".
  kOrdersListKeyRole = Qt::UserRole + 1,
  /// The texts a row paints, by name ("number", "type", "time", "chips",
  /// "customer", "address", "status", "total") and "threeLine".
  kOrdersListTextsRole,
};

/// The branch's orders on a narrow window, and the queue screen's "All" tab:
/// rows under four tab chips with a search and a sort, and on the takeaway
/// and delivery views the chips and buttons that start a new order. A tap
/// shows a closed order's details, else the order's action sheet. Made with
/// `makeConsumerWidget`.
///
/// Keys: "orders-overview-screen", "orders-app-bar", "orders-title",
/// "orders-back", "orders-tab-<tab>", "orders-search", "orders-sort",
/// "orders-list", "orders-empty", "orders-error", "orders-retry",
/// "orders-loading"; the chips' and buttons' in takeaway_header.h.
class OrdersOverviewScreen : public QWidget {
  Q_OBJECT

 public:
  OrdersOverviewScreen(Consumer& consumer, OrdersOverviewScreenOptions options,
                       QWidget* parent = nullptr);
  ~OrdersOverviewScreen() override;

  [[nodiscard]] const OrdersOverviewScreenOptions& options() const { return m_options; }
  [[nodiscard]] MobileOrdersTab tab() const { return m_tab; }
  [[nodiscard]] const QString& query() const { return m_query; }
  [[nodiscard]] OrderSortMode sort() const { return m_sort; }
  [[nodiscard]] QListView* list() const { return m_list; }
  [[nodiscard]] const OrdersListRow& rowAt(int row) const;
  /// The app bar's title.
  [[nodiscard]] QString title() const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  class RowDelegate;

  void _build();
  /// The chips and the create buttons, made again for the language and scale.
  void _buildTop();
  void _render();
  void _display();
  [[nodiscard]] bool _showsTakeawayHeader() const;
  [[nodiscard]] QString _emptyText() const;
  [[nodiscard]] OrderList _restrictToOwner(const OrderList& orders) const;
  void _selectTab(MobileOrdersTab tab);
  void _retry();
  [[nodiscard]] QVariant _rowData(const OrdersListRow& row, int role) const;
  [[nodiscard]] QString _text(const LocalizedText& text) const;
  QCoro::Task<> _onOrderTap(core::Order order);
  QCoro::Task<> _showActiveOrderSheet(core::Order order);

  Consumer& m_consumer;
  OrdersOverviewScreenOptions m_options;
  const AppLocalizations* m_l10n = nullptr;
  const AppLocalizations* m_topFor = nullptr;
  MobileOrdersTab m_tab = MobileOrdersTab::active;
  QString m_query;
  OrderSortMode m_sort = OrderSortMode::timeDesc;
  AsyncValue<OrderList> m_source = AsyncValue<OrderList>::loading();
  FiscalOrdersSnapshot m_fiscal;

  QWidget* m_appBar = nullptr;
  QLabel* m_title = nullptr;
  QWidget* m_back = nullptr;
  QVBoxLayout* m_column = nullptr;
  QWidget* m_top = nullptr;
  QWidget* m_tabsRow = nullptr;
  std::array<ChoiceChip*, 4> m_tabChips{};
  QWidget* m_toolbar = nullptr;
  QLineEdit* m_search = nullptr;
  QComboBox* m_sortBox = nullptr;
  QStackedWidget* m_pages = nullptr;
  QLabel* m_errorText = nullptr;
  QWidget* m_retry = nullptr;
  QLabel* m_empty = nullptr;
  QListView* m_list = nullptr;
  ListModelAdapter<OrdersListRow, std::string, std::hash<std::string>>* m_model = nullptr;
};

}  // namespace cashier
