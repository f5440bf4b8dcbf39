/*
 * Answers from its public fields at once and logs order checks and action sheets in call order,
 * repeats included.
 */
#include "test_support/fake_settled_queue_gate.h"

namespace test_support {

QCoro::Task<bool> FakeSettledQueueGate::isSettledQueueOrder(core::Order order) {
  checked.push_back(order.id);
  co_return settled.contains(order.id);
}

QCoro::Task<bool> FakeSettledQueueGate::fiscalEnabledForPaidEditGate() {
  co_return fiscal;
}

QCoro::Task<> FakeSettledQueueGate::showOrderActionSheet(QWidget*, core::Shift shift,
                                                         core::User user, core::Order order,
                                                         QString notice) {
  // Of the records only the ids are kept, and the widget is ignored.
  sheets.push_back({order.id, shift.id, user.id, std::move(notice)});
  co_return;
}

}  // namespace test_support
