#pragma once

// The records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/order.h"
#include "core/models/shift.h"
#include "core/models/user.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>

#include "cashier/core/providers/provider.h"
#include "cashier/features/orders_overview/application/settled_order_gate.h"

class QWidget;

namespace cashier {

class ProviderContainer;

/// What the hall asks of the orders overview about an order paid while it
/// waits in the queue; the hall's tests put in
/// `test_support::FakeSettledQueueGate`.
class SettledQueueGate {
 public:
  virtual ~SettledQueueGate() = default;

  /// Whether `order` stays open after payment in its branch and is paid in
  /// full; false when the payments cannot be read.
  virtual QCoro::Task<bool> isSettledQueueOrder(core::Order order) = 0;
  /// The tenant's strict tax-integration flag; true when it cannot be read.
  virtual QCoro::Task<bool> fiscalEnabledForPaidEditGate() = 0;
  /// The order's action sheet with `notice`, without the open-order and
  /// open-payment actions; ends once it closes.
  virtual QCoro::Task<> showOrderActionSheet(QWidget* context, core::Shift shift, core::User user,
                                             core::Order order, QString notice) = 0;
};

/// The overview's gate and its order action sheet (made in the overview's
/// screens library).
extern const Provider<std::shared_ptr<SettledQueueGate>> settledQueueGateProvider;

}  // namespace cashier
