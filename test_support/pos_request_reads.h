#pragma once

// Readers of what a request sent, made once here, so that a suite checking a
// field of a body need not compile the JSON library. Each passes and fails as
// the comparison of the body's value it stands for. They take the double's
// own request type, so a suite calls them unqualified.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace test_support {

struct PosRequest;

/// The text under `key` in the request's JSON body, or `fallback`.
std::string textIn(const PosRequest& request, const std::string& key,
                   const std::string& fallback = "");
/// The whole number under `key` in the request's JSON body, if it is one.
std::optional<int64_t> numberIn(const PosRequest& request, const std::string& key);
/// The number under `key` in the request's JSON body, whole or not, if it is one.
std::optional<double> decimalIn(const PosRequest& request, const std::string& key);
/// How many entries the list under `key` in the request's JSON body holds, if it is a list.
std::optional<std::size_t> entriesIn(const PosRequest& request, const std::string& key);
/// Whether the request's JSON body holds `key`.
bool keyIn(const PosRequest& request, const std::string& key);
/// Whether the request's JSON body holds `key` with a null.
bool nullIn(const PosRequest& request, const std::string& key);
/// The flag under `key` in the request's JSON body, or `fallback`.
bool flagIn(const PosRequest& request, const std::string& key, bool fallback);
/// The request's JSON body written compactly.
std::string compactBody(const PosRequest& request);

// The same at a JSON pointer into the body ("/items/0/quantity").

/// The text at `pointer`, if there is text there.
std::optional<std::string> textAt(const PosRequest& request, const std::string& pointer);
/// The number at `pointer`, whole or not, if there is one.
std::optional<double> decimalAt(const PosRequest& request, const std::string& pointer);
/// How many values the list or object at `pointer` holds: none when nothing
/// is there, one for a single value.
std::size_t sizeAt(const PosRequest& request, const std::string& pointer);
/// The value at `pointer` written compactly, "null" when nothing is there.
std::string dumpAt(const PosRequest& request, const std::string& pointer);

}  // namespace test_support
