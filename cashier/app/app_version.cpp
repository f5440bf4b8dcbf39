/*
 * Wraps the synchronous appVersion() in a task that callers can co_await.
 */
#include "cashier/app/app_version.h"

namespace cashier {

QCoro::Task<QString> currentAppVersion() {
  co_return appVersion();
}

}  // namespace cashier
