#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

/// The number a queue ticket is announced by: the trimmed ticket read as an
/// integer (leading zeros dropped), or none when it is not a number or is below 1.
std::optional<int64_t> queueTicketSpeechNumber(std::string_view ticket);

/// The clip keys that speak `number` in Uzbek (thousands, hundreds, tens,
/// units), using one clip wherever one exists for the exact value. The sign is
/// ignored; 0 gives no clips.
std::vector<std::string> uzbekNumberSpeechParts(int64_t number);

}  // namespace core
