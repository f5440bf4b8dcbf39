#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include "cashier/build_info/app_info.h"
#include "cashier/core/providers/future_provider.h"

namespace cashier {

/// The running version text ("1.103.13"), fixed at build time. The same text
/// as `appVersion()`, for callers that await it; it reads nothing and never
/// fails.
QCoro::Task<QString> currentAppVersion();

/// The version text for screens; made on first use and kept for the process.
extern const FutureProvider<QString> currentAppVersionProvider;

}  // namespace cashier
