#pragma once

// The records and texts the record engine's suites share, made in
// record_engine_test_parts.cpp.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/utils/date_time.h"
#include "record_fixture.h"

namespace record_engine_test {

/// The smallest text a `Sample` reads from.
extern const char* const kMinimal;
/// `kMinimal` as a document.
nlohmann::json minimal();
/// A `Sample` with every field set.
fixture::Sample sample();
/// The time of reading of the suites' records.
extern const core::DateTime kNow;

/// The direct reader must read a text exactly as the tree reader does, or
/// leave it to the tree where that fails.
void expectDirectReadAsTree(const std::string& text);

}  // namespace record_engine_test
