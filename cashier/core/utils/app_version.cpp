/*
 * Offers the build's version text as a coroutine and as a provider built on it, both taking their
 * value from appVersion().
 */
#include "cashier/core/utils/app_version.h"

namespace cashier {

QCoro::Task<QString> currentAppVersion() {
  co_return appVersion();
}

const FutureProvider<QString> currentAppVersionProvider("currentAppVersionProvider",
                                                        [](Ref&) -> QCoro::Task<QString> {
                                                          return currentAppVersion();
                                                        });

}  // namespace cashier
