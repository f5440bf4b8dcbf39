#pragma once

// The payment dialog over the order engine's world: the POS-server double
// serving payments, the tax flag, the staff and the local fiscal service,
// the real clients and database, an open order and a themed navigator.
// Its bodies are made once in payment_modal_fixture.cpp.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>

#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/route.h"
#include "cashier/features/fiscal/providers/tax_integration_providers.h"
#include "cashier/features/payment/presentation/payment_modal.h"
#include "cashier/features/payment/tests/payment_modal_answers.h"
#include "cashier/features/pos/tests/order_engine_fixture.h"
#include "cashier/l10n/locale_notifier.h"
#include "core/models/product.h"
#include "test_support/screenshot.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/pos_button.h"

namespace cashier {

/// What the dialog handed to its paid callback.
struct PaidCall {
  bool printReceipt = false;
  double paidTotal = 0;
  std::optional<FiscalReceiptResult> fiscalReceipt;
};

core::Product fiscalProduct(const std::string& id, const std::string& mxik,
                            const std::string& packageCode);

class PaymentModalTest : public OrderEngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Every POST of a payment is answered with the payment it sent.
  void acceptPayments();
  void taxIntegration(bool on);
  // The staff list of the server: waiters of these ids and names.
  void answerStaff(const std::vector<std::pair<std::string, std::string>>& staff);
  void fiscalSaleAnswers(PosAnswer answer);
  static PosAnswer fiscalReceipt();

  // An order of one line of 85 000 by product "p1" as the current order.
  void openOrder(double total = 85000, core::OrderSource source = core::OrderSource::own);
  void storeProducts(std::vector<core::Product> products);

  // Opens the dialog; the callback answers from `outcomes`, then `closed`.
  void showModal(double total = 85000,
                 std::optional<std::vector<SplitPerson>> persons = std::nullopt);

  // As the engine does when the server's copy grew meanwhile: the current
  // order's total becomes `total` before the first close is answered.
  void growsOnTheFirstClose(double total);

  QWidget* modal() const;
  template <typename W = QWidget>
  W* part(const QString& key) const {
    return modal() ? modal()->findChild<W*>(key) : nullptr;
  }
  QString text(const char* key) const;
  bool shown(const char* key) const;
  void tap(const QString& key);
  void method(const char* name);
  // Clears the keypad and types `digits` on it.
  void type(const QString& digits);
  // Presses `key` and waits until the dialog has done with it: closed, or
  // idle with something on it changed. Idle alone would also hold before
  // the press took effect (the tax flag is read before anything shows).
  void press(const QString& key);
  // Takes the tender typed.
  void take();
  // Opens the staff picker from the debt's choices and taps the employee.
  void pickEmployeeDebtor(const char* name);
  // What the dialog shows: each visible label's text and visible button.
  QStringList looks() const;

  std::vector<PosRequest> posts();
  std::vector<PosRequest> sales();

  Navigator navigator{timers};
  std::shared_ptr<test_support::TaskResult<bool>> opened;
  std::vector<PaidCall> paidCalls;
  std::vector<PaymentCloseOutcome> outcomes;
  std::function<void()> beforeAnswer;
};

}  // namespace cashier
