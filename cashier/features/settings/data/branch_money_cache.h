#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <QCoro/QCoroTask>

namespace cashier {

class Preferences;

/// The branch currency last applied, so that amounts are formatted in it
/// before the server answers at the next start.
inline constexpr std::string_view kBranchCurrencyKey = "pos.branch.currency";
inline constexpr std::string_view kBranchShowCurrencyKey = "pos.branch.showCurrency";

/// Stores both values; a failure is logged at WARNING and otherwise ignored.
QCoro::Task<> saveBranchMoneyToCache(std::shared_ptr<Preferences> preferences,
                                     std::string currencyCode, bool showCurrency);

/// Restores the stored values into core::AppConstants; a value not stored
/// stays as it is. A failure is logged at WARNING and otherwise ignored.
QCoro::Task<> seedBranchMoneyFromCache(std::shared_ptr<Preferences> preferences);

}  // namespace cashier
