#pragma once

// Readers of the demo server's answers for the reports' demo suite, made in
// reports_demo_reads.cpp so that the suite need not compile the JSON library.

#include <string>

namespace cashier {
class ApiResponse;
}

namespace cashier::reports_test {

/// Whether the answer's body is a list with at least one entry.
bool isFilledList(const ApiResponse& answer);
/// The text at the JSON pointer `pointer` ("/0/id") of the answer's body;
/// throws where there is none, as a read of a missing key does.
std::string textAt(const ApiResponse& answer, const std::string& pointer);

}  // namespace cashier::reports_test
