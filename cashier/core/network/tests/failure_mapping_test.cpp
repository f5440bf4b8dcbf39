/*
 * Checks how ApiClient turns HTTP answers and transport errors into typed failures. Table rows
 * pair a hand-made ApiResponse with one line of expected text; `expectMappings` maps the response,
 * flattens the failure with `describe` and compares the two strings. One table covers well-formed
 * bodies, the next bodies and headers of the wrong shape. Separate tests cover the closed-shift
 * check and failures built from an exception, with no network involved.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "cashier/core/network/api_client.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

ApiResponse answer(int status, std::string body, HttpHeaders headers = {}) {
  return ApiResponse(status, std::move(headers), std::move(body));
}

// The fields of a failure as one line, so that a table can say what it expects.
std::string describe(const Failure& f) {
  // toString() gives the kind and message, as in "AuthFailure(Forbidden)"; the casts below append
  // the fields of the kinds that have them. A failure matching no cast, such as that of a 401,
  // stays as this text alone.
  std::string out = f.toString();
  auto add = [&out](const char* name, const auto& v) {
    // Appended piece by piece: GCC 12 misreads the bounds of a string temporary here.
    out.append(" ").append(name).append("=");
    // Absence is tested before the type branches because they all dereference the optional.
    if (!v) {
      out += "none";
    } else if constexpr (std::is_same_v<std::decay_t<decltype(*v)>, std::string>) {
      out += *v;
    } else if constexpr (std::is_same_v<std::decay_t<decltype(*v)>, core::DateTime>) {
      out += v->toIso8601();
    } else if constexpr (std::is_same_v<std::decay_t<decltype(*v)>, std::chrono::seconds>) {
      out += std::to_string(v->count()) + "s";
    } else {
      // Remaining types are plain numbers. std::to_string prints a double with six decimals, so an
      // available of 2.5 reads "2.500000" in the tables while a version of 7 reads "7".
      out += std::to_string(*v);
    }
  };
  if (const auto* c = dynamic_cast<const ConflictFailure*>(&f)) {
    add("code", c->code());
    add("productId", c->productId());
    add("available", c->available());
  } else if (const auto* v = dynamic_cast<const VersionConflictFailure*>(&f)) {
    add("currentVersion", v->currentVersion());
  } else if (const auto* l = dynamic_cast<const LockedFailure*>(&f)) {
    add("heldBy", l->heldBy());
    add("heldByEmployeeName", l->heldByEmployeeName());
    add("expiresAt", l->expiresAt());
  } else if (const auto* r = dynamic_cast<const RateLimitFailure*>(&f)) {
    add("retryAfter", r->retryAfter());
  } else if (const auto* a = dynamic_cast<const ApiFailure*>(&f)) {
    out += " status=" + std::to_string(a->statusCode());
    add("code", a->code());
  }
  return out;
}

struct MappingCase {
  const char* name;
  ApiResponse answer;
  const char* expected;
};

// A mismatch does not stop the loop, so one run reports every wrong row, with its name from the
// trace. `describe` returns its own string, so nothing refers to the failure once the comparison
// ends.
void expectMappings(const std::vector<MappingCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(describe(*ApiClient::failureFromResponse(c.answer)), c.expected);
  }
}

// The rows also fix where the message comes from: a title wins over a message, a message serves
// when it stands alone, and without any of them the text is "HTTP" and the status. Conflict and
// lock fields are also found inside "extensions", but the code of a plain ApiFailure is not, as
// the 422 row shows. A numeric productId of 7 is read as the text "7".
TEST(FailureFromResponse, MapsEachStatusToItsKindAndFields) {
  expectMappings({
      {"401", answer(401, R"({"detail":"PIN noto'g'ri"})"), "AuthFailure(PIN noto'g'ri)"},
      {"403 with a title", answer(403, R"({"title":"Forbidden","message":"no"})"),
       "AuthFailure(Forbidden)"},
      {"409 with its keys",
       answer(409, R"({"detail":"Stock","code":"stock","productId":"p1","available":2.5})"),
       "ConflictFailure(Stock) code=stock productId=p1 available=2.500000"},
      {"409 with its keys inside extensions",
       answer(
           409,
           R"({"title":"Closed","extensions":{"code":"shift_closed","productId":7,"available":3}})"),
       "ConflictFailure(Closed) code=shift_closed productId=7 available=3.000000"},
      {"409 without optional keys", answer(409, R"({"message":"busy"})"),
       "ConflictFailure(busy) code=none productId=none available=none"},
      {"412", answer(412, R"({"detail":"stale","currentVersion":7})"),
       "VersionConflictFailure(stale) currentVersion=7"},
      {"423",
       answer(
           423,
           R"({"detail":"locked","heldBy":"dev-2","heldByEmployeeName":"Aziza","expiresAt":"2025-03-05T14:07:09Z"})"),
       "LockedFailure(locked) heldBy=dev-2 heldByEmployeeName=Aziza "
       "expiresAt=2025-03-05T14:07:09.000Z"},
      {"423 inside extensions with a bad date",
       answer(423, R"({"extensions":{"heldBy":"dev-2","expiresAt":"soon"}})"),
       "LockedFailure(HTTP 423) heldBy=dev-2 heldByEmployeeName=none expiresAt=none"},
      {"429", answer(429, "", {{"Retry-After", "30"}}),
       "RateLimitFailure(HTTP 429) retryAfter=30s"},
      {"404 with a JSON body", answer(404, R"({"detail":"Order not found","code":"not_found"})"),
       "ApiFailure(Order not found) status=404 code=not_found"},
      {"404 with a text body", answer(404, "Order not found"),
       "ApiFailure(HTTP 404) status=404 code=none"},
      {"201 the caller did not accept", answer(201, R"({"id":"o1"})"),
       "ApiFailure(HTTP 201) status=201 code=none"},
      {"422 code only in extensions", answer(422, R"({"extensions":{"code":"x"}})"),
       "ApiFailure(HTTP 422) status=422 code=none"},
  });
}

// Bodies of an unexpected shape give the documented fields or none, never a
// crash or a wrong number.
TEST(FailureFromResponse, GivesNoneForFieldsOfAnUnexpectedShape) {
  // Conversion is one-way: a number given for a text field becomes text (detail 12.5, code 3), but
  // text given for a number is dropped (available "3", version "7"). A fractional version is cut,
  // 3.9 to 3. 18446744073709551615 is 2^64-1, above the signed 64-bit maximum of 2^63-1, so it
  // gives none rather than wrapping to -1. An unparsable body loses all its fields and falls back
  // to the status text.
  expectMappings({
      {"not JSON", answer(409, "{oops"),
       "ConflictFailure(HTTP 409) code=none productId=none available=none"},
      {"a JSON array", answer(409, R"([{"code":"shift_closed"}])"),
       "ConflictFailure(HTTP 409) code=none productId=none available=none"},
      {"ill-formed UTF-8", answer(404, "{\"detail\":\"\xff\xfe\"}"),
       "ApiFailure(HTTP 404) status=404 code=none"},
      {"extensions not an object", answer(409, R"({"extensions":"shift_closed"})"),
       "ConflictFailure(HTTP 409) code=none productId=none available=none"},
      {"a detail given as a number", answer(400, R"({"detail":12.5,"code":3})"),
       "ApiFailure(12.5) status=400 code=3"},
      {"a null detail falls to the title", answer(400, R"({"detail":null,"title":"Bad"})"),
       "ApiFailure(Bad) status=400 code=none"},
      {"available given as text", answer(409, R"({"available":"3"})"),
       "ConflictFailure(HTTP 409) code=none productId=none available=none"},
      {"a fractional version", answer(412, R"({"currentVersion":3.9})"),
       "VersionConflictFailure(HTTP 412) currentVersion=3"},
      {"a version beyond 64 bits", answer(412, R"({"currentVersion":1e30})"),
       "VersionConflictFailure(HTTP 412) currentVersion=none"},
      {"a version beyond 64 bits as digits",
       answer(412, R"({"currentVersion":18446744073709551615})"),
       "VersionConflictFailure(HTTP 412) currentVersion=none"},
      {"a version as text", answer(412, R"({"currentVersion":"7"})"),
       "VersionConflictFailure(HTTP 412) currentVersion=none"},
      {"an expiry that is a number", answer(423, R"({"expiresAt":1700000000})"),
       "LockedFailure(HTTP 423) heldBy=none heldByEmployeeName=none expiresAt=none"},
      {"Retry-After as an HTTP date",
       answer(429, "", {{"retry-after", "Wed, 21 Oct 2015 07:28:00 GMT"}}),
       "RateLimitFailure(HTTP 429) retryAfter=none"},
      {"Retry-After negative", answer(429, "", {{"Retry-After", "-5"}}),
       "RateLimitFailure(HTTP 429) retryAfter=none"},
      {"Retry-After of twenty digits", answer(429, "", {{"Retry-After", "12345678901234567890"}}),
       "RateLimitFailure(HTTP 429) retryAfter=none"},
      {"no Retry-After", answer(429, R"({"detail":"slow down"})"),
       "RateLimitFailure(slow down) retryAfter=none"},
  });
}

// A top-level code settles the matter: "order_frozen" there gives false even when the extensions
// say "shift_closed". The extensions count when no top-level code exists, and the status must be
// 409, so the same code on a 400 is false.
TEST(ShiftClosed, IsA409WhoseCodeOrElseTheExtensionsCodeSaysSo) {
  const struct {
    ApiResponse answer;
    bool closed;
  } cases[] = {
      {answer(409, R"({"code":"shift_closed"})"), true},
      {answer(409, R"({"extensions":{"code":"shift_closed"}})"), true},
      {answer(409, R"({"code":"order_frozen","extensions":{"code":"shift_closed"}})"), false},
      {answer(409, R"({"code":"order_frozen"})"), false},
      {answer(409, R"({"extensions":"shift_closed"})"), false},
      {answer(409, R"(["shift_closed"])"), false},
      {answer(400, R"({"code":"shift_closed"})"), false},
  };
  for (const auto& c : cases) {
    // These rows have no name, so the body identifies the failing one.
    SCOPED_TRACE(c.answer.body());
    EXPECT_EQ(ApiClient::isShiftClosed(c.answer), c.closed);
  }
}

TEST(FailureFromException, IsANetworkFailureCarryingTheTransportError) {
  const auto refused = ApiClient::failureFromException(
      TransportError(TransportError::Kind::connection, "Connection refused"));
  EXPECT_EQ(refused.toString(), "NetworkFailure(Connection refused)");
  // This has to be fatal: std::rethrow_exception on a null pointer is undefined behaviour.
  ASSERT_TRUE(refused.cause());
  EXPECT_THROW(std::rethrow_exception(refused.cause()), TransportError);

  // An empty transport message is replaced by "Network error", so both message() and what() still
  // have something to show.
  const auto silent =
      ApiClient::failureFromException(TransportError(TransportError::Kind::connection, ""));
  EXPECT_EQ(silent.message(), "Network error");
  EXPECT_STREQ(silent.what(), "NetworkFailure(Network error)");
  // An ApiFailure built from a message alone belongs to no HTTP answer, which shows as status 0
  // and no code.
  EXPECT_EQ(ApiFailure("Refused by a rule").statusCode(), 0);
  EXPECT_EQ(ApiFailure("Refused by a rule").code(), std::nullopt);
}

}  // namespace
}  // namespace cashier
