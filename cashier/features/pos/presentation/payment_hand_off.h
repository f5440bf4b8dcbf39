#pragma once

// The records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/order.h"

#include <functional>
#include <optional>
#include <vector>

#include <QCoro/QCoroTask>
#include <QStringList>

#include "cashier/core/providers/provider.h"
#include "cashier/features/fiscal/data/fiscal_repository.h"
#include "cashier/features/pos/domain/guest_groups.h"
#include "cashier/features/pos/domain/status_outcomes.h"

class QWidget;

namespace cashier {

class ProviderContainer;

/// Called once the order is fully paid; the dialog waits for its outcome.
using PaymentPaidCallback = std::function<QCoro::Task<PaymentCloseOutcome>(
    bool printReceipt, double paidTotal, std::optional<FiscalReceiptResult> fiscalReceipt)>;

/// What the payment dialog is opened with.
struct PaymentModalInput {
  double total = 0;
  double subtotal = 0;
  PaymentPaidCallback onPaid;
  std::optional<std::vector<SplitPerson>> splitPersons = std::nullopt;
};

/// Where the terminal hands the order to the payment: the payment dialog
/// (true once the order was closed) and the paid panel after it. The payment
/// feature, above the order engine, makes them (`paymentDialogs()`); the
/// till's start and the tests' tills put them in.
struct PaymentDialogs {
  std::function<QCoro::Task<bool>(QWidget* context, ProviderContainer& container,
                                  PaymentModalInput input)>
      openPayment;
  std::function<QCoro::Task<>(QWidget* context, ProviderContainer& container, QStringList lines)>
      showPaid;
  /// The refund of a paid order (its fiscal refund alone when `fiscalOnly`):
  /// true once done, none when closed otherwise.
  std::function<QCoro::Task<std::optional<bool>>(QWidget* context, ProviderContainer& container,
                                                 core::Order order, bool fiscalOnly)>
      openRefund = {};
};

/// The payment's dialogs; without them the terminal takes no payment (the
/// dialog counts as closed without paying, logged at SEVERE).
extern const Provider<PaymentDialogs> paymentDialogsProvider;

}  // namespace cashier
