#pragma once

#include <optional>
#include <string>

#include <QCoro/QCoroTask>

#include "cashier/core/providers/notifier.h"

namespace cashier {

/// The device id of the customer display paired with this till, none until
/// it is loaded or when none is paired. The till only reads it: the pairing
/// writes it into the secure store.
class CfdDeviceIdNotifier : public Notifier<std::optional<std::string>> {
 public:
  /// Publishes the id kept under "cfd_device_id"; an empty one is none.
  QCoro::Task<> loadFromStorage();

 protected:
  std::optional<std::string> build() override { return std::nullopt; }
};

}  // namespace cashier
