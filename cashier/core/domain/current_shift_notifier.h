#pragma once

#include <optional>

#include "cashier/core/providers/notifier_provider.h"
#include "core/models/shift.h"

namespace cashier {

/// The cash shift the till works in, or none; empty at every start. The app
/// shell sets it (`setState`) when the sign-in's shift decision lets the
/// user in, and when a shift is opened, joined or refreshed.
class CurrentShiftNotifier : public Notifier<std::optional<core::Shift>> {
 public:
  void clear() { setState(std::nullopt); }

 protected:
  std::optional<core::Shift> build() override { return std::nullopt; }
};

extern const NotifierProvider<CurrentShiftNotifier> currentShiftProvider;

}  // namespace cashier
