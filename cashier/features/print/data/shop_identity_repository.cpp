/*
 * Asks three endpoints one after another and merges what they gave into one identity. A failed
 * request or a status other than 200 counts as no answer and does not stop the next request, and
 * fetch then checks the shape of each body itself. A partial result still builds an identity.
 */
#include "cashier/features/print/data/shop_identity_repository.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/network/api_client.h"
#include "core/utils/logger.h"

namespace cashier {

namespace {

const core::Logger& logger() {
  return core::Logger::get("cashier.print.shop_identity");
}

// The body of a 200 answer of `path`, or none; a request that throws is
// logged with `failedText` and counts as no answer.
QCoro::Task<std::optional<nlohmann::json>> answeredBody(std::shared_ptr<ApiClient> api,
                                                        std::string path, std::string failedText) {
  std::exception_ptr error;
  try {
    // The parameters are taken by value, so the coroutine's own frame keeps the client and the
    // path alive across this wait.
    const ApiResponse answer = co_await api->get(std::move(path));
    if (answer.statusCode() != 200) co_return std::nullopt;
    co_return answer.data();
  } catch (...) {
    error = std::current_exception();
  }
  logger().fine(failedText + describeError(error));
  co_return std::nullopt;
}

}  // namespace

ShopIdentityRepository::ShopIdentityRepository(std::shared_ptr<ApiClient> api)
    : m_api(std::move(api)) {}

QCoro::Task<std::optional<core::ShopReceiptIdentity>> ShopIdentityRepository::fetch() {
  auto askingMe = answeredBody(m_api, "/me", "/me o'qilmadi: ");
  std::optional<nlohmann::json> me = co_await std::move(askingMe);
  // A body that is no object is dropped here, so the lookups below can call find on it and the
  // test for no answers does not count it.
  if (me && !me->is_object()) me.reset();

  auto askingBranches = answeredBody(m_api, "/branches", "/branches o'qilmadi: ");
  const std::optional<nlohmann::json> branchList = co_await std::move(askingBranches);
  std::optional<std::vector<nlohmann::json>> branches;
  // An empty list still counts as an answer: [] alone gives an identity built without a branch.
  if (branchList && branchList->is_array()) {
    branches = branchList->get<std::vector<nlohmann::json>>();
  }

  auto askingConfig = answeredBody(m_api, "/config", "/config (shopPhone) o'qilmadi: ");
  const std::optional<nlohmann::json> config = co_await std::move(askingConfig);
  std::optional<std::string> phone;
  if (config && config->is_object()) {
    const auto found = config->find("shopPhone");
    if (found != config->end() && found->is_string()) phone = found->get<std::string>();
  }

  // Only when all three are missing is the result none, which differs from an identity with empty
  // parts.
  if (!me && !branches && !phone) co_return std::nullopt;

  std::optional<std::string> branchId;
  // The saved branch wins: with "b1" saved and "b2" from the server, "b1" is looked up. The
  // server's one is read only when the saved one is empty.
  if (!m_api->config().branchId.empty()) {
    branchId = m_api->config().branchId;
  } else if (me) {
    if (const auto found = me->find("branchId"); found != me->end())
      branchId = core::nonEmpty(*found);
  }
  std::optional<std::string> organisation;
  if (me) {
    if (const auto found = me->find("organizationName"); found != me->end()) {
      organisation = core::nonEmpty(*found);
    }
  }
  co_return core::buildShopReceiptIdentity(core::findActiveBranch(branches, branchId), organisation,
                                           phone);
}

}  // namespace cashier
