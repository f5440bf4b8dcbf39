#pragma once

#include <string>
#include <string_view>

namespace core {

// Uzbek phone numbers: nine national digits, entered without the country code
// and shown grouped as "90 555 66 77". None of these functions fails.

/// The national digits of any text, at most nine: ASCII digits only, without a
/// leading country code "998" when one is present.
std::string uzPhoneDigits(std::string_view text);

/// The national digits grouped two, three, two and two, as far as they go.
std::string formatUzPhoneNational(std::string_view text);

/// "+998 " and the national form, or the empty text when there are no digits.
std::string formatUzPhone(std::string_view text);

/// Whether the text holds all nine national digits.
bool isCompleteUzPhone(std::string_view text);

}  // namespace core
