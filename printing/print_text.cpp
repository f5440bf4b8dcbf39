/*
 * Cleans text for the printer, then measures and cuts it by code points. Plain ASCII is copied as
 * it is; other text is decoded, stripped of control characters and split at line feeds. The width
 * functions count the bytes that begin a character, so they expect well-formed UTF-8.
 */
#include "printing/print_text.h"

#include <algorithm>
#include <cstddef>

#include "core/utils/text.h"

namespace printing {
namespace {

bool isControl(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

}  // namespace

bool isPlainAscii(std::string_view text) {
  // Bytes from 0x80 up fail either way: as negative numbers where char is signed, by the upper
  // bound where it is not.
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

std::vector<std::string> printableLines(std::string_view text) {
  std::vector<std::string> lines(1);
  if (isPlainAscii(text)) {
    lines.front().assign(text);
    return lines;
  }
  for (size_t pos = 0; pos < text.size();) {
    const char32_t cp = core::decodeUtf8(text, pos);
    // Tested before isControl, which would drop the line feed. A carriage return is dropped there,
    // so "\r\n" makes one break.
    if (cp == '\n') {
      lines.emplace_back();
    } else if (!isControl(cp)) {
      core::appendUtf8(lines.back(), cp);
    }
  }
  return lines;
}

std::string printableLine(std::string_view text) {
  if (isPlainAscii(text)) return std::string(text);
  std::vector<std::string> lines = printableLines(text);
  std::string out = std::move(lines.front());
  for (size_t i = 1; i < lines.size(); ++i) {
    out += ' ';
    out += lines[i];
  }
  return out;
}

int textColumns(std::string_view utf8) {
  int columns = 0;
  for (const char c : utf8) {
    // Bytes of the form 10xxxxxx continue a character and are not counted.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++columns;
  }
  return columns;
}

std::vector<std::string> wrapColumns(std::string_view utf8, int width) {
  width = std::max(width, 1);
  std::vector<std::string> pieces;
  size_t start = 0;
  int columns = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;
    // Cuts only when a further character begins, so a line of exactly the width stays whole:
    // "abcde" at width 2 gives "ab", "cd", "e".
    if (columns == width) {
      pieces.emplace_back(utf8.substr(start, i - start));
      start = i;
      columns = 0;
    }
    ++columns;
  }
  pieces.emplace_back(utf8.substr(start));
  return pieces;
}

std::string blanks(int count) {
  return std::string(static_cast<size_t>(std::max(count, 0)), ' ');
}

}  // namespace printing
