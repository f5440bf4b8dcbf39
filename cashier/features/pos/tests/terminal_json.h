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

#include "test_support/pos_request_reads.h"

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
/// `order` with the status of the request's body instead of its own.
core::Order withStatusSent(core::Order order, const test_support::PosRequest& request);
/// `order` with the lines of the request's body instead of its own.
core::Order withLinesSent(core::Order order, const test_support::PosRequest& request);
/// Replaces `settings` with the JSON text `json`.
void readSettings(nlohmann::json& settings, const std::string& json);
/// Pushes the event `type` with the JSON text `payload` to the till's socket.
void pushEvent(test_support::PosServerDouble& server, const char* type, const std::string& payload);

}  // namespace cashier
