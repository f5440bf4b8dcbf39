/*
 * Logs how a list refresh ended, so that the templates in the header need no logger of their own.
 */
#include "cashier/core/network/refresh_from_server.h"

#include "cashier/core/async/exception_boundary.h"
#include "core/utils/logger.h"

namespace cashier::detail {
namespace {

const core::Logger& log() {
  static const core::Logger& logger = core::Logger::get("cashier.cache");
  return logger;
}

}  // namespace

void logRefreshed(const std::string& label, size_t count) {
  // An empty list is a success that has already been saved, so it is logged at info level too.
  if (count == 0) {
    log().info(label + ": server 0 ta element qaytardi (bo'sh ro'yxat)");
  } else {
    log().info(label + ": refreshed " + std::to_string(count) + " item(s)");
  }
}

void logRefreshFailed(const std::string& label, const std::exception_ptr& error) {
  const std::string text = describeError(error);
  log().warning(label + ": refresh failed (using cache): " + text, text);
}

}  // namespace cashier::detail
