#pragma once

// The JSON the terminal's tests write or read, made in terminal_json.cpp, so
// that a test file which only refuses a request or reads a field of one need
// not compile the JSON library.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace core {
struct Combo;
struct Order;
struct ProductVariant;
struct Shift;
}  // namespace core

namespace test_support {
struct PosAnswer;
struct PosRequest;
class PosServerDouble;
}  // namespace test_support

namespace cashier {

/// An answer whose body gives `detail` as its reason.
test_support::PosAnswer detailAnswer(int status, const std::string& detail);
/// An answer whose body is an empty list.
test_support::PosAnswer emptyListAnswer();
/// An answer whose body lists `combos`.
test_support::PosAnswer combosAnswer(const std::vector<core::Combo>& combos);
/// An answer whose body lists `variants`.
test_support::PosAnswer variantsAnswer(const std::vector<core::ProductVariant>& variants);
/// An answer whose body lists `shifts`.
test_support::PosAnswer shiftsAnswer(const std::vector<core::Shift>& shifts);
/// The server's taking of a payment: the request's body as the payment
/// "pay-1" of device "srv".
test_support::PosAnswer paymentTakenAnswer(const test_support::PosRequest& request);
/// The text under `key` in the request's JSON body, or `fallback`.
std::string textIn(const test_support::PosRequest& request, const std::string& key,
                   const std::string& fallback = "");
/// The whole number under `key` in the request's JSON body, if it is one.
std::optional<int64_t> numberIn(const test_support::PosRequest& request, const std::string& key);
/// Whether the request's JSON body holds `key`.
bool keyIn(const test_support::PosRequest& request, const std::string& key);
/// Whether the request's JSON body holds `key` with a null.
bool nullIn(const test_support::PosRequest& request, const std::string& key);
/// The flag under `key` in the request's JSON body, or `fallback`.
bool flagIn(const test_support::PosRequest& request, const std::string& key, bool fallback);
/// The request's JSON body written compactly.
std::string compactBody(const test_support::PosRequest& request);
/// `order` with the status of the request's body instead of its own.
core::Order withStatusSent(core::Order order, const test_support::PosRequest& request);
/// `order` with the lines of the request's body instead of its own.
core::Order withLinesSent(core::Order order, const test_support::PosRequest& request);
/// Replaces `settings` with the JSON text `json`.
void readSettings(nlohmann::json& settings, const std::string& json);
/// Pushes the event `type` with the JSON text `payload` to the till's socket.
void pushEvent(test_support::PosServerDouble& server, const char* type, const std::string& payload);

/// The number under `key` in the request's JSON body, if it is one.
std::optional<double> decimalIn(const test_support::PosRequest& request, const std::string& key);
/// How many entries the list under `key` in the request's JSON body holds, if it is a list.
std::optional<size_t> entriesIn(const test_support::PosRequest& request, const std::string& key);

}  // namespace cashier
