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

// Stand in for the print subsystem's receipt texts and names until it arrives.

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

/// The names of `order` read from the local database; all none while it is
/// not open. The place is the room's name, " -> " and the table's place name.
/// The cashier is `checkoutCashierName` when given, else the order's waiter
/// when that employee is a cashier; the waiter is the order's waiter when that
/// employee is a waiter, else (unless a cashier) the table's waiter name. A
/// failed read leaves out what it would have given.
QCoro::Task<ReceiptNames> resolveReceiptNamesFor(
    ProviderContainer& container, core::Order order,
    std::optional<std::string> checkoutCashierName = std::nullopt);

/// The names of the debtors of the debt payments by debtor id: an employee's
/// for the type "EMPLOYEE", else a customer's. Unknown debtors are left out.
QCoro::Task<std::map<std::string, std::string>> resolveDebtorNames(
    std::shared_ptr<local_db::AppDatabase> database, std::vector<core::Payment> payments);

}  // namespace cashier
