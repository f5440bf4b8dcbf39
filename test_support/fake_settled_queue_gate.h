#pragma once

// The records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/order.h"

#include <QString>
#include <set>
#include <string>
#include <vector>

#include "cashier/features/orders_overview/application/settled_queue_gate.h"

namespace test_support {

/// A paid-queue gate that calls the orders named in `settled` paid queue
/// orders, answers `fiscal` for the tax flag and records every action sheet
/// it is asked to open, which closes at once.
class FakeSettledQueueGate : public cashier::SettledQueueGate {
 public:
  QCoro::Task<bool> isSettledQueueOrder(core::Order order) override;
  QCoro::Task<bool> fiscalEnabledForPaidEditGate() override;
  QCoro::Task<> showOrderActionSheet(QWidget* context, core::Shift shift, core::User user,
                                     core::Order order, QString notice) override;

  struct Sheet {
    std::string orderId;
    std::string shiftId;
    std::string userId;
    QString notice;
  };

  std::set<std::string> settled;
  bool fiscal = true;
  /// The checks asked for, by order id.
  std::vector<std::string> checked;
  std::vector<Sheet> sheets;
};

}  // namespace test_support
