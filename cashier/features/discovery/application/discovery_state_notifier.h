#pragma once

#include <QCoro/QCoroTask>

#include "cashier/core/providers/notifier.h"
#include "cashier/features/discovery/domain/discovery_state.h"

namespace cashier {

/// The setup screen's scan. Outlives the screen, so a screen shown again
/// first shows the last results.
class DiscoveryStateNotifier : public Notifier<DiscoveryState> {
 public:
  /// Scans, and once more 1.5 s later when nothing was found; returns when
  /// the state is final. Overlapping calls are not guarded: the screen
  /// disables its Rescan control while the status is scanning.
  QCoro::Task<> scan();

 protected:
  DiscoveryState build() override { return DiscoveryState{}; }
};

}  // namespace cashier
