#pragma once

// How the demo server reads a value from the body the till sent: leniently,
// as the branch server does, none without a body or a key. For the demo
// adapter's .cpp files only (it needs the full JSON header).

#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/records/lenient_json.h"
#include "core/records/record_error.h"

namespace cashier::demo_body {

template <class T>
std::optional<T> valueOf(const std::optional<nlohmann::json>& body, std::string_view key) {
  return body ? core::lenient::valueAt<T>(*body, key) : std::nullopt;
}

/// A whole number; a value of another kind is raised with its key.
inline std::optional<int64_t> wholeNumberOf(const std::optional<nlohmann::json>& body,
                                            std::string_view key) {
  if (!body) return std::nullopt;
  const nlohmann::json* v = core::lenient::present(*body, key);
  if (v == nullptr) return std::nullopt;
  try {
    return core::record::readWholeNumber(*v);
  } catch (core::RecordReadError& e) {
    e.prependPath(key);
    throw;
  }
}

}  // namespace cashier::demo_body
