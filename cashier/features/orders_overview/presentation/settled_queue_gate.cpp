/*
 * Puts the settled-order checks and the action sheet behind the SettledQueueGate interface and
 * publishes that through a provider. Each method forwards to the free function of the same name,
 * adding the container, so callers of the interface need not pass one.
 */
#include "cashier/features/orders_overview/application/settled_queue_gate.h"

#include <utility>

#include "cashier/core/providers/ref.h"
#include "cashier/features/orders_overview/presentation/order_action_sheet.h"

namespace cashier {

namespace {

class OverviewSettledQueueGate final : public SettledQueueGate {
 public:
  explicit OverviewSettledQueueGate(ProviderContainer& container) : m_container(container) {}

  QCoro::Task<bool> isSettledQueueOrder(core::Order order) override {
    // The cashier:: prefix is needed: inside the class the bare name finds this method, which
    // hides the free function.
    return cashier::isSettledQueueOrder(m_container, std::move(order));
  }
  QCoro::Task<bool> fiscalEnabledForPaidEditGate() override {
    return cashier::fiscalEnabledForPaidEditGate(m_container);
  }
  QCoro::Task<> showOrderActionSheet(QWidget* context, core::Shift shift, core::User user,
                                     core::Order order, QString notice) override {
    // Only the notice is set, so the sheet gets neither an open nor a payment callback from here.
    auto showing =
        cashier::showOrderActionSheet(context, m_container, std::move(shift), std::move(user),
                                      std::move(order), {.notice = std::move(notice)});
    co_await std::move(showing);
  }

 private:
  // The container outlives every provider it holds.
  ProviderContainer& m_container;
};

}  // namespace

const Provider<std::shared_ptr<SettledQueueGate>> settledQueueGateProvider(
    "settledQueueGateProvider", [](Ref& ref) -> std::shared_ptr<SettledQueueGate> {
      return std::make_shared<OverviewSettledQueueGate>(ref.container());
    });

}  // namespace cashier
