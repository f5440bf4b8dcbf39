#pragma once

#include <QCoro/QCoroTask>
#include <QStringList>

#include "cashier/features/pos/presentation/payment_hand_off.h"

class QWidget;

namespace cashier {

class ProviderContainer;

/// The panel that tells the cashier the order is paid, with `lines` under
/// its title and one button that closes it: a bottom sheet in the mobile
/// layout, else a dialog. Completes when it is closed.
QCoro::Task<> showPaidModal(QWidget* context, ProviderContainer& container, QStringList lines = {});

/// The payment dialog and this panel, as the terminal opens them through
/// `paymentDialogsProvider`.
[[nodiscard]] PaymentDialogs paymentDialogs();

}  // namespace cashier
