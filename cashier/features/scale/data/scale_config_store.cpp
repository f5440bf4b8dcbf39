/*
 * Keeps the scale configuration as one JSON text in the preferences; unreadable text loads as the
 * defaults, while a failed save throws.
 */
#include "cashier/features/scale/data/scale_config_store.h"

#include <stdexcept>
#include <string>

#include <QCoro/QCoroFuture>
#include <nlohmann/json.hpp>

#include "cashier/core/utils/preferences.h"
#include "core/utils/json_parse.h"

namespace cashier {

ScaleConfig ScaleConfigStore::load() const {
  const std::optional<std::string> text = m_preferences->getString(kKey);
  if (!text) return ScaleConfig::defaults();
  // Whatever cannot be read is taken as no configuration, without a word.
  try {
    return ScaleConfig::fromJson(core::parseJson(*text));
  } catch (const std::exception&) {
    return ScaleConfig::defaults();
  }
}

QCoro::Task<> ScaleConfigStore::save(ScaleConfig config) const {
  // The coroutine holds its own reference and its own `config`, so the store may be destroyed
  // while the save is awaited.
  const std::shared_ptr<Preferences> preferences = m_preferences;
  auto saving = preferences->setString(std::string(kKey), config.toJsonText());
  if (!co_await saving) {
    throw std::runtime_error("the scale configuration could not be stored");
  }
}

}  // namespace cashier
