/*
 * Carries the branch currency and its show flag between runs: the save writes both to the
 * preferences, and the seed puts them back into `core::AppConstants`. Neither lets an exception
 * out, so a broken cache costs only a warning.
 */
#include "cashier/features/settings/data/branch_money_cache.h"

#include <exception>

#include <QCoro/QCoroFuture>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/utils/preferences.h"
#include "core/constants/app_constants.h"
#include "core/utils/logger.h"

namespace cashier {

namespace {

const core::Logger& logger() {
  return core::Logger::get("branch_money_cache");
}

}  // namespace

// Takes its arguments by value, so the coroutine owns them when the caller starts it and does not
// wait.
QCoro::Task<> saveBranchMoneyToCache(std::shared_ptr<Preferences> preferences,
                                     std::string currencyCode, bool showCurrency) {
  std::exception_ptr error;
  try {
    const bool codeKept =
        co_await preferences->setString(std::string(kBranchCurrencyKey), currencyCode);
    const bool flagKept =
        co_await preferences->setBool(std::string(kBranchShowCurrencyKey), showCurrency);
    // A refused first write does not stop the second; either refusal gives the same single
    // warning. An exception from the first does skip the second.
    if (!codeKept || !flagKept) {
      logger().warning(
          "branch currency cache write failed: the preference file did not take the write");
    }
  } catch (...) {
    error = std::current_exception();
  }
  if (error) logger().warning("branch currency cache write failed: " + describeError(error));
}

QCoro::Task<> seedBranchMoneyFromCache(std::shared_ptr<Preferences> preferences) {
  try {
    // The two values are restored independently, so a stored currency applies even when no flag is
    // stored.
    if (const auto code = preferences->getString(kBranchCurrencyKey)) {
      core::AppConstants::setCurrencyCode(*code);
    }
    if (const auto show = preferences->getBool(kBranchShowCurrencyKey)) {
      core::AppConstants::setShowCurrency(*show);
    }
  } catch (...) {
    logger().warning("branch currency cache read failed: " +
                     describeError(std::current_exception()));
  }
  // Nothing is awaited here, so the constants are already set when the call returns its task.
  co_return;
}

}  // namespace cashier
