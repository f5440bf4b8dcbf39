#include "cashier/features/alerts/application/ready_alert_services.h"

#include <stdexcept>
#include <string>

#include "cashier/core/async/exception_boundary.h"
#include "core/utils/logger.h"

namespace cashier {
namespace {

const core::Logger& notificationLogger() {
  return core::Logger::get("cashier.kitchen.notification");
}
const core::Logger& serviceLogger() {
  return core::Logger::get("cashier.kitchen.service");
}

// The platform lacks the service: on a desktop, the normal case.
class Unavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// This build runs on desktops, which have neither service.
[[noreturn]] void unavailable(const char* what) {
  throw Unavailable(std::string(what) + " is not available on this platform");
}

void warn(const core::Logger& logger, const char* prefix) {
  const std::string error = describeError(std::current_exception());
  logger.warning(prefix + error, error);
}

}  // namespace

QCoro::Task<> LocalReadyNotifier::ensureReady() {
  if (m_initialised) co_return;
  try {
    unavailable("the local notification service");
  } catch (...) {
    // Left uninitialised, so that a later call tries again.
    warn(notificationLogger(), "bildirishnoma tayyorlanmadi: ");
  }
}

QCoro::Task<> LocalReadyNotifier::show() {
  if (!m_initialised) co_return;
  try {
    unavailable("the local notification service");
  } catch (...) {
    warn(notificationLogger(), "bildirishnoma chiqmadi: ");
  }
}

QCoro::Task<> ForegroundAlertService::start(QString /*text*/, QString /*title*/) {
  if (m_running) co_return;
  try {
    _init();
    unavailable("the foreground service");
  } catch (...) {
    failed("fon xizmati ishga tushmadi: ");
  }
}

QCoro::Task<> ForegroundAlertService::stop() {
  try {
    // Whether the service runs is the platform's to say.
    unavailable("the foreground service");
  } catch (...) {
    failed("fon xizmati to'xtamadi: ");
  }
  co_return;
}

void ForegroundAlertService::failed(const char* prefix) {
  // A desktop without the service is said once, as a fact rather than a
  // fault; any other failure stays a warning.
  try {
    throw;
  } catch (const Unavailable& missing) {
    if (m_saidUnavailable) return;
    m_saidUnavailable = true;
    serviceLogger().fine(prefix + std::string(missing.what()));
  } catch (...) {
    warn(serviceLogger(), prefix);
  }
}

void ForegroundAlertService::_init() {
  if (m_configured) return;
  unavailable("the foreground service");
}

}  // namespace cashier
