#pragma once

// Checks shared by the tests of the domain records: what a record's field
// list decides (keys, order, defaults, which keys are required), seen only
// through its JSON text.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/records/record_error.h"
#include "core/utils/json_text.h"

namespace contract {

template <class R>
R readText(std::string_view text) {
  return R::fromJson(nlohmann::json::parse(text));
}

template <class R>
std::string writtenText(const R& r) {
  return core::dumpJson(r.toJson());
}

/// The keys of a written object, in their written order.
inline std::vector<std::string> keysOf(const nlohmann::ordered_json& j) {
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  return keys;
}

/// Reading `text` and writing the record again gives `text` byte for byte, and
/// reading that gives an equal record. `text` must hold every key, in field
/// order, in the written forms of its values.
template <class R>
void expectTextRoundTrip(std::string_view text) {
  const R r = readText<R>(text);
  const std::string written = writtenText(r);
  EXPECT_EQ(written, text);
  EXPECT_EQ(readText<R>(written), r);
}

/// Each key of `minimal` is tried once absent and once null: the read fails
/// exactly for the keys in `required`, and succeeds for the others.
template <class R>
void expectRequiredKeys(const nlohmann::json& minimal, const std::set<std::string>& required) {
  for (const auto& key : required) {
    EXPECT_TRUE(minimal.contains(key)) << "minimal object lacks required key " << key;
  }
  for (auto it = minimal.begin(); it != minimal.end(); ++it) {
    const bool mustFail = required.count(it.key()) != 0;
    for (const bool asNull : {false, true}) {
      SCOPED_TRACE(it.key() + (asNull ? " null" : " absent"));
      nlohmann::json j = minimal;
      if (asNull) {
        j[it.key()] = nullptr;
      } else {
        j.erase(it.key());
      }
      if (mustFail) {
        EXPECT_THROW(R::fromJson(j), core::RecordReadError);
      } else {
        EXPECT_NO_THROW(R::fromJson(j));
      }
    }
  }
}

/// "path: message" of the read failure of `j`, or "no failure".
template <class R>
std::string readFailure(const nlohmann::json& j) {
  try {
    (void)R::fromJson(j);
  } catch (const core::RecordReadError& e) {
    return e.describe();
  }
  return "no failure";
}

}  // namespace contract
