/*
 * Catches what a callback throws, gets its text by rethrowing it, and logs that text without
 * letting the error travel further.
 */
#include "cashier/core/async/exception_boundary.h"

#include "core/utils/logger.h"

namespace cashier {

std::string describeError(const std::exception_ptr& error) {
  // Answered first, since std::rethrow_exception requires a non-null pointer.
  if (!error) return "unknown error";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

void reportUncaughtError(std::exception_ptr error) {
  const std::string text = describeError(error);
  core::Logger::get("cashier.boot").severe("uncaught zone error: " + text, text);
}

void runGuarded(const std::function<void()>& fn) {
  try {
    fn();
  } catch (...) {
    reportUncaughtError(std::current_exception());
  }
}

}  // namespace cashier
