#pragma once

#include "cashier/core/providers/notifier_provider.h"

namespace cashier {

/// A count of the requests to show the settings screen; only its changes
/// matter. The update banner raises it, the app shell follows it.
class OpenSettingsRequestNotifier : public Notifier<int> {
 public:
  void request() { setState(state() + 1); }

 protected:
  int build() override { return 0; }
};

extern const NotifierProvider<OpenSettingsRequestNotifier> openSettingsRequestProvider;

}  // namespace cashier
