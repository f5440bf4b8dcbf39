#pragma once

// First: the records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/order.h"
#include "core/models/shift.h"
#include "core/models/user.h"

#include <functional>
#include <optional>
#include <string>

#include <QPointer>
#include <QWidget>

#include "cashier/features/orders_overview/domain/orders_view_types.h"

namespace cashier {

class OrdersOverviewDesktop;
class OrdersOverviewScreen;
class ProviderContainer;

/// What the shell fills in for each of its order views.
struct OrdersScreenInputs {
  core::User user;
  core::Shift shift;
  OrdersScope scope = OrdersScope::all;
  OrdersInitialTab initialTab = OrdersInitialTab::standard;
  OrdersGrouping grouping = OrdersGrouping::none;
  /// The own-tables and own-orders views pass the user's id.
  std::optional<std::string> ownerId;
  std::function<void(core::OrderType)> onOrderType;
  std::function<void()> onBack;
  std::function<void(const core::Order&)> onOpenPayment;
  std::function<void(const core::Order&)> onOpenOrder;
  /// Only on narrow windows' takeaway and delivery views.
  std::optional<TakeawayChip> takeawayChip;
  std::function<void(TakeawayChip)> onTakeawayChipChanged;
};

/// The entry of the orders views: the phone's list on every form factor but
/// the desktop, else the desktop's grid. Crossing between them makes the
/// other one afresh, with a state of its own. Key: "OrdersScreen".
class OrdersScreen : public QWidget {
  Q_OBJECT

 public:
  OrdersScreen(ProviderContainer& container, OrdersScreenInputs inputs, QWidget* parent = nullptr);
  ~OrdersScreen() override;

  [[nodiscard]] const OrdersScreenInputs& inputs() const { return m_inputs; }
  /// The layout shown; none before the screen was first shown.
  [[nodiscard]] OrdersOverviewScreen* mobile() const;
  [[nodiscard]] OrdersOverviewDesktop* desktop() const;

 protected:
  bool event(QEvent* event) override;

 private:
  void _chooseLayout();

  ProviderContainer& m_container;
  OrdersScreenInputs m_inputs;
  QPointer<QWidget> m_shown;
  std::optional<bool> m_mobile;
};

}  // namespace cashier
