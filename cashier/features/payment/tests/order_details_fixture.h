#pragma once

// A past order of the till in the order details dialog over the payment
// dialog's world: two lines of 40 and 60, a table and a waiter, the fiscal
// snapshot and the printer as the test sets them, and the refund seam over
// the real dialog. Its bodies are made once in order_details_fixture.cpp.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>
#include <QWidget>

#include "cashier/features/fiscal/domain/fiscal_orders_snapshot.h"
#include "cashier/features/payment/tests/payment_modal_fixture.h"
#include "core/models/order.h"
#include "core/models/payment.h"

namespace test_support {
class FakePrintService;
}

namespace cashier {

class OrderDetailsModal;
struct OrderDetailsInput;
struct PaymentDialogs;

core::OrderItem itemOf(std::string id, int64_t quantity, double total, std::string name = "Osh");
core::Payment paymentOf(std::string id, core::PaymentType method, double amount);

class OrderDetailsModalTest : public PaymentModalTest {
 protected:
  OrderDetailsModalTest();
  ~OrderDetailsModalTest() override;

  void SetUp() override;
  void TearDown() override;

  // The refund seam over the real dialog, recording the mode it was asked for.
  PaymentDialogs recordingDialogs();

  // The server's details of `order` with its history and `returns`.
  void answerDetails(const char* returns,
                     std::chrono::milliseconds after = std::chrono::milliseconds(0));
  void answerPayments(std::chrono::milliseconds after = std::chrono::milliseconds(0));

  OrderDetailsInput pastInput() const;
  void openDetails(OrderDetailsInput input);
  void waitLoaded();
  void closeDetails();

  OrderDetailsModal* details() const;
  template <typename W = QWidget>
  W* in(const QString& key) const {
    QWidget* shown = detailsWidget();
    return shown ? shown->findChild<W*>(key) : nullptr;
  }

  QString value(const char* row) const;
  QString labelOf(const char* row) const;
  QString barText() const;
  void tap(const char* key);
  QStringList texts(const char* key, const char* part) const;

  core::Order order;
  std::vector<core::Payment> payments;
  FiscalOrdersSnapshot snapshot;
  std::shared_ptr<test_support::FakePrintService> printer;
  std::vector<bool> refundModes;
  std::optional<bool> refundAnswer;

 private:
  QWidget* detailsWidget() const;
};

}  // namespace cashier
