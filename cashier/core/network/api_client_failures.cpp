// How the client reads a failure from the server's answer, apart from its
// exchange: the JSON reading beside the coroutines took one file over 600 MB
// to compile.

#include "cashier/core/network/api_client.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/records/lenient_json.h"
#include "core/utils/json_text.h"
#include "core/utils/real_text.h"
#include "core/utils/text.h"

namespace cashier {

namespace {

using nlohmann::json;

// A JSON value as text, the way the server's values are shown to people.
std::string asText(const json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_float()) return core::realText(v.get<double>());
  // Has to come before the signed test, which is also true for unsigned values:
  // 18446744073709551615 would not fit an int64_t.
  if (v.is_number_unsigned()) return std::to_string(v.get<uint64_t>());
  if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  // What is left, such as null, an array or an object, is shown as its JSON text.
  return core::dumpJson(v);
}

// A key of the body, or, when the body has none, of its "extensions" object.
const json* fieldOf(const json& body, std::string_view key) {
  // The body's own key wins: with "code" "a" at the top and "b" in "extensions", the result is
  // "a".
  if (const json* v = core::lenient::present(body, key)) return v;
  const json* extensions = core::lenient::present(body, "extensions");
  if (extensions == nullptr || !extensions->is_object()) return nullptr;
  return core::lenient::present(*extensions, key);
}

std::optional<std::string> textOf(const json* v) {
  if (v == nullptr) return std::nullopt;
  return asText(*v);
}

}  // namespace

std::shared_ptr<const Failure> ApiClient::failureFromResponse(const ApiResponse& answer) {
  const int status = answer.statusCode();
  const json& body = answer.data();
  const bool isObject = body.is_object();
  std::string message = "HTTP " + std::to_string(status);
  std::optional<std::string> code;
  if (isObject) {
    // The first of the three keys that is present gives the message, whatever its type; a body
    // without them, or one that is no object, keeps the status text, such as "HTTP 404".
    for (const char* key : {"detail", "title", "message"}) {
      if (const json* v = core::lenient::present(body, key)) {
        message = asText(*v);
        break;
      }
    }
    code = textOf(core::lenient::present(body, "code"));
  }
  // Gives nullptr for a body that is no object, so the cases below need no check of their own.
  const auto field = [&](std::string_view key) -> const json* {
    return isObject ? fieldOf(body, key) : nullptr;
  };

  switch (status) {
    case 401:
    case 403:
      return std::make_shared<AuthFailure>(std::move(message));
    case 409: {
      std::optional<double> available;
      // Only a JSON number counts; a quantity sent as the string "3" leaves `available` empty.
      if (const json* v = field("available"); v != nullptr && v->is_number()) {
        available = v->get<double>();
      }
      return std::make_shared<ConflictFailure>(std::move(message), textOf(field("code")),
                                               textOf(field("productId")), available);
    }
    case 412: {
      std::optional<int64_t> version;
      if (const json* v = field("currentVersion"); v != nullptr && v->is_number()) {
        try {
          version = core::record::readWholeNumber(*v);
        } catch (const core::RecordReadError&) {
          // Beyond 64 bits: no version rather than a wrong one.
        }
      }
      return std::make_shared<VersionConflictFailure>(std::move(message), version);
    }
    case 423: {
      std::optional<core::DateTime> expiresAt;
      // Only a string is parsed; with any other type the failure carries no expiry.
      if (const json* v = field("expiresAt"); v != nullptr && v->is_string()) {
        expiresAt = core::DateTime::tryParse(v->get<std::string>());
      }
      return std::make_shared<LockedFailure>(std::move(message), textOf(field("heldBy")),
                                             textOf(field("heldByEmployeeName")), expiresAt);
    }
    case 429: {
      std::optional<std::chrono::seconds> retryAfter;
      if (const auto header = answer.headers().value("Retry-After")) {
        // A negative wait or a date means nothing usable.
        if (const auto seconds = core::parseInteger(*header); seconds && *seconds >= 0) {
          retryAfter = std::chrono::seconds(*seconds);
        }
      }
      return std::make_shared<RateLimitFailure>(std::move(message), retryAfter);
    }
    default:
      // Also reached by a success status the caller did not accept: a 201 under `Accepts::ok`
      // becomes an ApiFailure with status 201.
      return std::make_shared<ApiFailure>(std::move(message), status, std::move(code));
  }
}

NetworkFailure ApiClient::failureFromException(const TransportError& error) {
  const std::string_view message = error.what();
  // The message is copied out of `error` and the exception itself is copied into the pointer, so
  // the failure does not depend on the lifetime of `error`.
  return NetworkFailure(message.empty() ? "Network error" : std::string(message),
                        std::make_exception_ptr(error));
}

bool ApiClient::isShiftClosed(const ApiResponse& answer) {
  // `exchange` asks this of each answer it returns, so the status is compared first and the body
  // is read as a tree only for a 409.
  if (answer.statusCode() != 409 || !answer.data().is_object()) return false;
  const json* code = fieldOf(answer.data(), "code");
  // The type is tested before `get`, which throws for a "code" that is not a string.
  return code != nullptr && code->is_string() && code->get<std::string>() == "shift_closed";
}

}  // namespace cashier
