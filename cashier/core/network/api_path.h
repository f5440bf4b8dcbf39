#pragma once

#include <string>
#include <string_view>

namespace cashier {

/// `value` (an id from a payload, a scan or an edited row) as exactly one
/// segment of a request path: every character but letters, digits and
/// "-._~" percent-encoded, so "a/b?c" becomes "a%2Fb%3Fc" and a UUID stays
/// as it is. Throws std::invalid_argument for "", "." and "..", which no
/// encoding keeps from naming another resource.
std::string apiPathSegment(std::string_view value);

}  // namespace cashier
