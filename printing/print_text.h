#pragma once

// Text as it may reach paper: payload texts come from names that people typed
// and from the server, so control characters (ESC p in a product name would
// open the drawer) never pass, and widths count characters, never bytes.

#include <string>
#include <string_view>
#include <vector>

namespace printing {

/// `text` as printable UTF-8 lines: invalid UTF-8 becomes U+FFFD, every
/// control character is removed, and each line break ("\n", "\r\n") starts a
/// new line. The empty text gives one empty line.
[[nodiscard]] std::vector<std::string> printableLines(std::string_view text);

/// `printableLines` joined with blanks where the breaks were: a one-line value.
[[nodiscard]] std::string printableLine(std::string_view text);

/// Whether every byte is a printable ASCII character: such a text needs no
/// cleaning, and its characters are its bytes.
[[nodiscard]] bool isPlainAscii(std::string_view text);

/// Characters (code points) of well-formed UTF-8.
[[nodiscard]] int textColumns(std::string_view utf8);

/// Cuts a line into pieces of at most `width` characters (at least 1), never
/// inside a character. The empty line gives one empty piece.
[[nodiscard]] std::vector<std::string> wrapColumns(std::string_view utf8, int width);

/// `count` blanks.
[[nodiscard]] std::string blanks(int count);

}  // namespace printing
