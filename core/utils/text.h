#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

/// Whether the code point is white space for trimming: the Unicode White_Space
/// set plus U+FEFF (a byte-order mark pasted at the start of a text).
bool isTrimSpace(char32_t cp);

namespace detail {
std::string_view trimDecodedText(std::string_view text);
}  // namespace detail

/// `text` without leading and trailing white space as `isTrimSpace` defines it
/// (not just ASCII: a no-break space or ideographic space is trimmed too).
inline std::string_view trimText(std::string_view text) {
  // Most texts (codes, ids, names) begin and end with a visible ASCII
  // character: nothing to trim, and no need to decode them. Inline, as a scan
  // trims every barcode of the menu.
  const auto visibleAscii = [](char c) { return c > ' ' && c < '\x7f'; };
  if (!text.empty() && visibleAscii(text.front()) && visibleAscii(text.back())) return text;
  return detail::trimDecodedText(text);
}

/// Upper case for the ASCII letters and for the two other letters whose upper
/// case is ASCII (dotless i and long s); enough to compare with ASCII keywords.
std::string toUpperForMatch(std::string_view text);

/// Equality with the ASCII letters compared without regard to case (header
/// names, URL schemes).
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);

/// Lower case for the ASCII letters only.
std::string toAsciiLower(std::string_view text);

/// The till's integer reading of a text: optional surrounding white space, an
/// optional sign, then decimal digits or a hexadecimal number after "0x" (or
/// "0X"). None when nothing else is present or the value leaves the 64-bit range.
std::optional<int64_t> parseInteger(std::string_view text);

/// Decodes one code point at `pos` of well-formed UTF-8 and advances `pos`;
/// a malformed byte reads as U+FFFD and advances by one.
char32_t decodeUtf8(std::string_view text, size_t& pos);
void appendUtf8(std::string& out, char32_t cp);

/// The longest start of `text` of at most `maxBytes` bytes that does not split
/// a UTF-8 character: what a log line may quote of a long text.
std::string_view utf8Prefix(std::string_view text, size_t maxBytes);

}  // namespace core
