#pragma once

// Reads printer bytes back, command by command, so that tests of everything
// that prints assert on what the paper would show rather than on bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "printing/mono_bitmap.h"
#include "printing/receipt_layout.h"

namespace test_support {

/// What a stream of ESC/POS bytes prints.
struct DecodedPrint {
  enum class Kind { text, image, feed, cut, beep, drawer };

  struct Item {
    Kind kind = Kind::text;
    /// A text line as UTF-8, in the style it was printed in.
    std::string text;
    printing::LineStyle style;
    /// An image: GS v 0 bands that followed each other, joined.
    printing::MonoBitmap image;
    int bands = 0;
    /// Lines of a feed.
    int lines = 0;
  };

  std::vector<Item> items;
  /// Unknown commands, data cut short, stray control bytes, bytes the code
  /// page has no character for, text not ended by a line feed.
  std::vector<std::string> errors;
  /// The last ESC t page, none when text went as UTF-8.
  std::optional<uint8_t> codePage;
  int leftMarginDots = 0;

  [[nodiscard]] std::vector<std::string> textLines() const;
  [[nodiscard]] std::vector<const Item*> images() const;
  [[nodiscard]] int count(Kind kind) const;
};

/// Decodes `bytes`. Text is read through the code page that ESC t chose (the
/// renderers' own tables), or as UTF-8 while none was chosen.
[[nodiscard]] DecodedPrint decodeEscPos(std::string_view bytes);

}  // namespace test_support
