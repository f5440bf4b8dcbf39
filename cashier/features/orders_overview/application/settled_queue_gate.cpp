#include "cashier/features/orders_overview/application/settled_queue_gate.h"

#include "cashier/core/providers/ref.h"

namespace cashier {

namespace {

// Finds no paid queue order, so the hall opens every order on its table.
class StandInSettledQueueGate final : public SettledQueueGate {
 public:
  QCoro::Task<bool> isSettledQueueOrder(core::Order) override { co_return false; }
  QCoro::Task<bool> fiscalEnabledForPaidEditGate() override { co_return true; }
  QCoro::Task<> showOrderActionSheet(QWidget*, core::Shift, core::User, core::Order,
                                     QString) override {
    co_return;
  }
};

}  // namespace

const Provider<std::shared_ptr<SettledQueueGate>> settledQueueGateProvider(
    "settledQueueGateProvider", [](Ref&) -> std::shared_ptr<SettledQueueGate> {
      return std::make_shared<StandInSettledQueueGate>();
    });

}  // namespace cashier
