#pragma once

#include <optional>
#include <string>

#include <QCoro/QCoroTask>
#include <QString>

#include "cashier/features/pos/data/payment_repository.h"
#include "core/models/debt.h"

class QWidget;

namespace core {
struct OrderItem;
}

namespace cashier {

class ProviderContainer;

/// The debtor's ledger, newest entry as the server orders it, with the lines
/// of the orders behind it on demand; ends when the dialog closes.
QCoro::Task<> showDebtorHistorySheet(QWidget* context, ProviderContainer& container,
                                     core::DebtorSummary summary);

/// Takes a repayment from the debtor in cash or by card: true once one was
/// recorded, none when the dialog was closed otherwise.
QCoro::Task<std::optional<bool>> showRecordRepaymentModal(QWidget* context,
                                                          ProviderContainer& container,
                                                          core::DebtorSummary summary);

/// The staff list to put a sale on: the chosen employee, none when closed
/// without a choice.
QCoro::Task<std::optional<DebtorRef>> showEmployeeDebtorDialog(QWidget* context,
                                                               ProviderContainer& container);

/// The count of an order line: kilograms for a weighed one ("0.35 kg"),
/// else the pieces; then " × " and the name with its variant.
QString debtOrderLineText(const core::OrderItem& item);
/// Kilograms in the shortest decimal form that reads back the same.
QString debtKilograms(double weight);

}  // namespace cashier
