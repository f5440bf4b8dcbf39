#pragma once

#include <memory>
#include <string_view>

#include <QCoro/QCoroTask>

#include "cashier/features/scale/domain/scale_config.h"

namespace cashier {

class Preferences;

/// The scale's configuration in the preferences, as its JSON text.
class ScaleConfigStore {
 public:
  static constexpr std::string_view kKey = "cashier.scale.config.v1";

  explicit ScaleConfigStore(std::shared_ptr<Preferences> preferences = nullptr)
      : m_preferences(std::move(preferences)) {}

  /// The stored configuration; the default one when nothing is stored or
  /// what is stored cannot be read.
  [[nodiscard]] ScaleConfig load() const;
  /// Ends once the file holds it; throws when it could not be stored.
  [[nodiscard]] QCoro::Task<> save(ScaleConfig config) const;

  bool operator==(const ScaleConfigStore&) const = default;

 private:
  std::shared_ptr<Preferences> m_preferences;
};

}  // namespace cashier
