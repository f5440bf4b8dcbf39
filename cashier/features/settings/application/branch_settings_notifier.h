#pragma once

#include <QCoro/QCoroTask>
#include <nlohmann/json_fwd.hpp>

#include "cashier/core/providers/notifier.h"
#include "cashier/features/settings/domain/branch_settings.h"

namespace cashier {

/// The branch settings of the whole process: empty at first use, loaded once
/// then, and refreshed every 60 s while the app shell keeps its sync alive. A
/// server that fails keeps the last good settings. Each new settings also set
/// the process currency (core::AppConstants) and its cache for the next start.
class BranchSettingsNotifier : public Notifier<BranchSettings> {
 public:
  /// The first load; does nothing once a load has started or a refresh has
  /// succeeded. A failed first load lets a later call load again.
  QCoro::Task<> ensureLoaded();
  /// A fresh fetch; a failure keeps the state.
  QCoro::Task<> refresh();
  [[nodiscard]] bool loaded() const { return m_loaded; }

 protected:
  /// The empty settings, and the first load as a separate task.
  BranchSettings build() override;

 private:
  // Publishes every time, also when nothing changed, so watchers rebuild at
  // every refresh.
  void apply(nlohmann::json object);

  bool m_loaded = false;
};

}  // namespace cashier
