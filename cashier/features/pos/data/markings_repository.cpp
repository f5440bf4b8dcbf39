#include "cashier/features/pos/data/markings_repository.h"

#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/network/api_path.h"
#include "core/utils/json_text.h"
#include "core/utils/logger.h"
#include "core/utils/text.h"
#include "core/utils/uuid.h"

namespace cashier {

namespace {

using nlohmann::ordered_json;

const core::Logger& log() {
  static const core::Logger& logger = core::Logger::get("cashier.markings");
  return logger;
}

// The status of the answer a transport error carries, "null" without one.
std::string statusOf(const TransportError& error) {
  return error.response() ? std::to_string(error.response()->statusCode()) : "null";
}

MarkingCheck checkOf(const nlohmann::json& body) {
  if (!body.is_object()) return MarkingCheck::ok;
  const auto status = body.find("status");
  if (status == body.end() || !status->is_string()) return MarkingCheck::ok;
  const auto& text = status->get_ref<const std::string&>();
  if (text == "inSold") return MarkingCheck::alreadySold;
  if (text == "opened") return MarkingCheck::opened;
  return MarkingCheck::ok;
}

QCoro::Task<MarkingCheck> checkCode(std::shared_ptr<ApiClient> api, std::string raw) {
  const std::string code(core::trimText(raw));
  if (code.empty()) co_return MarkingCheck::ok;
  std::string line;
  std::string error;
  try {
    // The code goes into the path as one segment: a "/" or "?" in it must
    // not ask for another resource.
    const ApiResponse answer = co_await api->get("/markings/code/" + apiPathSegment(code));
    // A code the server does not know is no reason to refuse the sale.
    if (answer.statusCode() != 200) co_return MarkingCheck::ok;
    co_return checkOf(answer.data());
  } catch (const TransportError& e) {
    line = "marking check failed (" + statusOf(e) + ")";
    error = e.what();
  } catch (...) {
    error = describeError(std::current_exception());
    line = "marking check failed: " + error;
  }
  log().warning(line, error);
  co_return MarkingCheck::ok;
}

// Sends a report whose answer nobody reads; a failure is only logged.
QCoro::Task<> report(std::shared_ptr<ApiClient> api, std::string method, std::string path,
                     ordered_json body, std::string what, std::string code) {
  std::string line;
  std::string error;
  try {
    co_await api->mutate(std::move(method), std::move(path), RequestBody(body));
    co_return;
  } catch (const TransportError& e) {
    line = what + " failed (" + statusOf(e) + "): " + code;
    error = e.what();
  } catch (...) {
    error = describeError(std::current_exception());
    line = what + " failed: " + error + ": " + code;
  }
  log().warning(line, error);
}

QCoro::Task<> releaseCode(std::shared_ptr<ApiClient> api, std::string raw) {
  const std::string code(core::trimText(raw));
  if (code.empty()) co_return;
  ordered_json body = ordered_json::object();
  body["code"] = code;
  body["status"] = "available";
  co_await report(std::move(api), "PUT", "/markings/status", std::move(body), "release", code);
}

}  // namespace

QCoro::Task<MarkingCheck> MarkingsRepository::check(std::string code) const {
  return checkCode(m_api, std::move(code));
}

QCoro::Task<> MarkingsRepository::markSold(std::string code, std::string productId,
                                           std::string productName) const {
  const std::string trimmed(core::trimText(code));
  if (trimmed.empty()) co_return;
  ordered_json sold = ordered_json::object();
  sold["markingCode"] = trimmed;
  sold["productId"] = std::move(productId);
  sold["productName"] = std::move(productName);
  sold["status"] = "inSold";
  ordered_json body = ordered_json::array();
  body.push_back(std::move(sold));

  // Made before sending, so that a stored copy replays under the same key,
  // to the same server and in the same name.
  OutboxEntry entry;
  entry.id = core::newUuidV4();
  entry.method = "POST";
  entry.path = "/markings";
  entry.idempotencyKey = core::newUuidV4();
  entry.summary = "Marking sold (" + trimmed + ")";
  entry.serverDeviceId = m_api->config().serverDeviceId;
  entry.employeeId = m_api->employeeId();
  // Kept by the frame: the repository may go while the report is out.
  const auto enqueue = m_enqueue;
  const auto timers = m_timers;
  std::string line;
  std::string error;
  try {
    entry.bodyJson = core::dumpJson(body);
    MutateOptions options;
    options.idempotencyKey = entry.idempotencyKey;
    auto sending = m_api->mutate(entry.method, entry.path, RequestBody::jsonText(*entry.bodyJson),
                                 std::move(options));
    co_await sending;
    co_return;  // the answer is not examined: every answered status is done
  } catch (const TransportError& e) {
    line = "markSold failed (" + statusOf(e) + "): " + trimmed;
    error = e.what();
  } catch (...) {
    error = describeError(std::current_exception());
    log().warning("markSold failed: " + error + ": " + trimmed, error);
    co_return;
  }
  log().warning(line, error);
  if (!enqueue) co_return;
  entry.createdAt = timers->clock().now();
  std::exception_ptr lost;
  try {
    auto enqueuing = enqueue(std::move(entry));
    co_await enqueuing;
  } catch (...) {
    lost = std::current_exception();
  }
  if (lost) log().warning("outbox enqueue failed: " + describeError(lost) + ": " + trimmed);
}

QCoro::Task<> MarkingsRepository::release(std::string code) const {
  return releaseCode(m_api, std::move(code));
}

QCoro::Task<> MarkingsRepository::releaseAll(std::vector<std::string> codes) const {
  // Awaits each release without touching the repository, which may be gone.
  const auto api = m_api;
  for (auto& code : codes) co_await releaseCode(api, std::move(code));
}

}  // namespace cashier
