#pragma once

// A completed order of two lines worth 40 and 60, paid 30 in cash and 70 by
// card, over a server that answers every step of a refund. Its bodies are
// made once in refund_modal_fixture.cpp.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QWidget>

#include "cashier/features/payment/presentation/refund_modal.h"
#include "cashier/features/payment/tests/payment_modal_fixture.h"
#include "core/models/order.h"
#include "core/models/shift.h"
#include "test_support/task_result.h"

namespace cashier {

class RefundModalTest : public PaymentModalTest {
 protected:
  void SetUp() override;

  static core::Shift shiftOf(std::string id);
  void details(const char* returns);
  void openRefund(RefundMode mode);

  QWidget* refund() const;
  bool visible(const char* key) const;
  QString label(const char* key) const;
  // Waits until `key` shows, then taps it.
  void tapWhenShown(const char* key);
  // Waits until the body says `text` (the phase after a step).
  void waitForBody(const QString& text);
  // Waits for the success screen.
  void waitForDone();
  std::vector<std::string> returnsSent();
  std::vector<std::string> fiscalRefundsSent();
  bool closedWith(std::optional<bool> expected);

  core::Order order;
  std::shared_ptr<test_support::TaskResult<std::optional<bool>>> result;
};

}  // namespace cashier
