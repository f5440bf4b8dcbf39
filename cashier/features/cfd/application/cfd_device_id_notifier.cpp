#include "cashier/features/cfd/application/cfd_device_id_notifier.h"

#include "cashier/core/async/lifetime_guard.h"
#include "cashier/core/config/secure_storage.h"
#include "cashier/core/providers/ref.h"

namespace cashier {

QCoro::Task<> CfdDeviceIdNotifier::loadFromStorage() {
  const auto storage = ref().read(secureStorageProvider);
  if (!storage) co_return;
  const LifetimeGuard alive = guard();
  auto reading = storage->readCfdDeviceId();
  std::optional<std::string> id = co_await reading;
  if (!alive) co_return;
  if (id && id->empty()) id.reset();
  setState(std::move(id));
}

}  // namespace cashier
