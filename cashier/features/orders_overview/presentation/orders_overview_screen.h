#pragma once

// First: the records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/order.h"
#include "core/models/shift.h"
#include "core/models/user.h"

#include <functional>
#include <optional>
#include <string>

#include <QWidget>

#include "cashier/features/orders_overview/domain/orders_view_types.h"

namespace cashier {

class Consumer;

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

/// The branch's orders on a narrow window, and the queue screen's "All" tab:
/// rows under four tab chips with a search and a sort, and on the takeaway
/// and delivery views the chips and buttons that start a new order. Made
/// with `makeConsumerWidget`.
class OrdersOverviewScreen : public QWidget {
  Q_OBJECT

 public:
  OrdersOverviewScreen(Consumer& consumer, OrdersOverviewScreenOptions options,
                       QWidget* parent = nullptr);
  ~OrdersOverviewScreen() override;

 private:
  Consumer& m_consumer;
  OrdersOverviewScreenOptions m_options;
};

}  // namespace cashier
