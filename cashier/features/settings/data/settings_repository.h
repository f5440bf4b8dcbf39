#pragma once

#include <memory>

#include <QCoro/QCoroTask>
#include <nlohmann/json_fwd.hpp>

#include "cashier/core/errors/result.h"

namespace cashier {

class ApiClient;

/// The branch settings of the server (GET "/settings").
class SettingsRepository {
 public:
  explicit SettingsRepository(std::shared_ptr<ApiClient> api);

  /// The settings object as the server sent it (an empty object for an empty
  /// body), or the Failure in its place; an answer that is no JSON object is
  /// an UnknownFailure.
  QCoro::Task<Result<nlohmann::json>> fetchServerSettings();

 private:
  std::shared_ptr<ApiClient> m_api;
};

}  // namespace cashier
