#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cashier/core/providers/future_provider.h"
#include "cashier/core/providers/provider.h"
#include "cashier/features/debt/data/debt_repository.h"
#include "core/models/debt.h"

namespace cashier {

class ProviderContainer;

/// A list of the debt records as a provider holds it. The records have no
/// value equality, so neither has the list: every answer counts as new.
template <typename T>
struct DebtRecords : std::vector<T> {
  using std::vector<T>::vector;
  explicit DebtRecords(std::vector<T> items) : std::vector<T>(std::move(items)) {}
  friend bool operator==(const DebtRecords&, const DebtRecords&) = delete;
};
using DebtorSummaries = DebtRecords<core::DebtorSummary>;
using DebtLedger = DebtRecords<core::DebtTransaction>;

/// The debts' REST client; none while there is no API client.
extern const Provider<std::shared_ptr<DebtRepository>> debtRepositoryProvider;

/// The debtors of one filter, in the server's order. Without a repository a
/// NetworkFailure "Server bilan ulanish hali tayyor emas"; a failed read
/// fails with its Failure. Dropped as soon as nothing watches it.
extern const FutureProviderFamily<DebtorSummaries, DebtListQuery, DebtListQueryHash>
    debtorsProvider;

/// One debtor's ledger by debtor id, failing and dropped as `debtorsProvider`.
extern const FutureProviderFamily<DebtLedger, std::string> debtorHistoryProvider;

/// What whoever changes a debtor's debt refreshes: every debtor list and
/// that debtor's ledger.
void invalidateDebtsOf(ProviderContainer& container, const std::string& debtorId);

}  // namespace cashier
