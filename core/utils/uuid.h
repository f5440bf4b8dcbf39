#pragma once

#include <string>

namespace core {

/// A random UUID (version 4) in its lower-case text form,
/// "0f8fad5b-d9cb-469f-a165-70867728950e". Safe to call from any thread.
std::string newUuidV4();

}  // namespace core
