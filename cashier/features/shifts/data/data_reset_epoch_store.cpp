#include "cashier/features/shifts/data/data_reset_epoch_store.h"

#include <string>
#include <utility>

#include <QCoro/QCoroFuture>

#include "cashier/core/utils/preferences.h"
#include "core/utils/text.h"

namespace cashier {

PrefsDataResetEpochStore::PrefsDataResetEpochStore(std::shared_ptr<Preferences> preferences)
    : m_preferences(std::move(preferences)) {}

std::optional<core::DateTime> PrefsDataResetEpochStore::read() const {
  const std::optional<std::string> text = m_preferences->getString(kKey);
  if (!text) return std::nullopt;
  const auto parsed = core::DateTime::tryParse(core::trimText(*text));
  if (!parsed) return std::nullopt;
  return parsed->toUtc();
}

QCoro::Task<> PrefsDataResetEpochStore::write(core::DateTime time) {
  const std::shared_ptr<Preferences> preferences = m_preferences;
  // A save the data folder refused is made again by the preferences
  // themselves; the value reads back meanwhile.
  auto saving = preferences->setString(std::string(kKey), time.toUtc().toIso8601());
  co_await saving;
}

}  // namespace cashier
