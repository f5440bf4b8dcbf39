#include "cashier/features/shifts/data/server_branch_store.h"

#include <utility>

#include <QCoro/QCoroFuture>

#include "cashier/core/utils/preferences.h"

namespace cashier {

PrefsServerBranchStore::PrefsServerBranchStore(std::shared_ptr<Preferences> preferences)
    : m_preferences(std::move(preferences)) {}

std::optional<std::string> PrefsServerBranchStore::read() const {
  return m_preferences->getString(kKey);
}

QCoro::Task<> PrefsServerBranchStore::write(std::string branchId) {
  const std::shared_ptr<Preferences> preferences = m_preferences;
  // A save the data folder refused is made again by the preferences
  // themselves; the value reads back meanwhile.
  auto saving = preferences->setString(std::string(kKey), std::move(branchId));
  co_await saving;
}

}  // namespace cashier
