#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcorotask.h>

#include "cashier/features/print/application/print_service.h"
#include "cashier/features/settings/domain/pos_settings.h"

namespace local_db {
class AppDatabase;
}

namespace cashier {

class ProviderContainer;

/// The receipt-language setting, else the application's language, else English.
ReceiptStrings receiptStringsOf(const PosSettings& settings, ProviderContainer& container);

/// Who and where an order is printed for.
struct ReceiptNames {
  std::optional<std::string> placeName;
  std::optional<std::string> cashierName;
  std::optional<std::string> waiterName;
  bool operator==(const ReceiptNames&) const = default;
};

/// The names of `order` from the local database. The place is the room's
/// name (the table's room, else its section; else the section itself unless
/// it is an id), " -> " and the table's place name. The cashier is
/// `checkoutCashierName` when given, else the order's waiter when that
/// employee is a cashier; the waiter is the order's waiter when that employee
/// is a waiter, else (unless a cashier) the table's waiter name. A failed read
/// of the table or room leaves no place and no waiter; of the user, the
/// table's waiter. Never fails.
QCoro::Task<ReceiptNames> resolveReceiptNames(
    std::shared_ptr<local_db::AppDatabase> database, core::Order order,
    std::optional<std::string> checkoutCashierName = std::nullopt);

/// As `resolveReceiptNames` over the container's database; all none while it
/// is not open.
QCoro::Task<ReceiptNames> resolveReceiptNamesFor(
    ProviderContainer& container, core::Order order,
    std::optional<std::string> checkoutCashierName = std::nullopt);

/// The names of the debtors of the debt payments by debtor id: an employee's
/// for the type "EMPLOYEE", else a customer's. Unknown debtors are left out.
QCoro::Task<std::map<std::string, std::string>> resolveDebtorNames(
    std::shared_ptr<local_db::AppDatabase> database, std::vector<core::Payment> payments);

/// Prints the sale receipt of `order` again, marked as a reprint: no drawer,
/// no fiscal data, no service percents. The payments are `payments`, else the
/// order's from the server (none when that fails). False, with nothing read,
/// when the till has no print service.
QCoro::Task<bool> reprintReceipt(core::Order order, ProviderContainer& container,
                                 ReceiptStrings strings,
                                 std::optional<std::vector<core::Payment>> payments = std::nullopt,
                                 std::string requestedBy = "reprint");

}  // namespace cashier
