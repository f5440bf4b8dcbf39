/*
 * Provides fallback payment dialogs: opening one logs at severe and returns false, and the paid
 * panel shows nothing. openRefund stays empty, so callers must test it before calling.
 */
#include "cashier/features/pos/presentation/payment_hand_off.h"

#include "core/utils/logger.h"

namespace cashier {
namespace {

QCoro::Task<bool> noPaymentDialog(QWidget*, ProviderContainer&, PaymentModalInput) {
  core::Logger::get("cashier.payment").severe("no payment dialog in this till");
  co_return false;
}

QCoro::Task<> noPaidPanel(QWidget*, ProviderContainer&, QStringList) {
  co_return;
}

}  // namespace

const Provider<PaymentDialogs> paymentDialogsProvider("paymentDialogsProvider", [](Ref&) {
  return PaymentDialogs{.openPayment = noPaymentDialog, .showPaid = noPaidPanel};
});

}  // namespace cashier
