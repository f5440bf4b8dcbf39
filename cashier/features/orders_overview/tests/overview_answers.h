#pragma once

// The server's answers the overview's suites build from JSON, made
// once in overview_answers.cpp so that the suites and their fixtures need not
// compile the JSON library.

#include <string>
#include <utility>
#include <vector>

#include "test_support/pos_server_double.h"

namespace cashier {

/// The server's record of the payment it was sent.
test_support::PosAnswer acceptPayment(const test_support::PosRequest& request);

/// The payment a POST sent, as the server answers it, from `deviceId`.
test_support::PosAnswer echoedPayment(const test_support::PosRequest& request,
                                      const std::string& deviceId);

/// The staff list of the server as JSON text: waiters of these ids and names.
std::string staffJson(const std::vector<std::pair<std::string, std::string>>& staff);

}  // namespace cashier
