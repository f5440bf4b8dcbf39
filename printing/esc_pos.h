#pragma once

// The ESC/POS commands the renderers send. Every command appends to a byte
// buffer; the constants are whole commands.

#include <cstdint>
#include <string>
#include <string_view>

namespace printing {

/// Printer bytes. Text is not implied: the bytes are whatever the printer reads.
using Bytes = std::string;

class MonoBitmap;

struct EscPos {
  EscPos() = delete;

  /// ESC B 2 2: two short beeps.
  static constexpr std::string_view beep{"\x1B\x42\x02\x02", 4};
  /// ESC p 0 25 250: a pulse on the cash drawer's pin 2.
  static constexpr std::string_view openDrawer{"\x1B\x70\x00\x19\xFA", 5};

  /// Rows of one GS v 0 band; the renderers send taller images in several.
  static constexpr int kMaxBandRows = 255;
  /// Dots of one character of the printer's standard font.
  static constexpr int kDotsPerCharacter = 12;
  /// Lines fed before the cut, so that the last printed line clears the cutter.
  static constexpr int kFeedLinesBeforeCut = 4;

  enum class Align : uint8_t { left = 0, centre = 1, right = 2 };

  /// ESC @: back to the printer's defaults.
  static void init(Bytes& out);
  /// ESC a n.
  static void align(Bytes& out, Align alignment);
  /// ESC E n.
  static void bold(Bytes& out, bool on);
  /// GS ! n: double width and double height each on or off.
  static void size(Bytes& out, bool doubleWidth, bool doubleHeight);
  /// LF.
  static void lineFeed(Bytes& out);
  /// ESC d n: prints and feeds `lines` lines (0 to 255).
  static void feed(Bytes& out, int lines);
  /// GS V 1: a partial cut.
  static void cut(Bytes& out);
  /// ESC t n: the character code table.
  static void codePage(Bytes& out, uint8_t page);
  /// GS L nL nH: the left margin in dots (0 to 65535).
  static void leftMargin(Bytes& out, int dots);
  /// GS v 0 in bands of at most `kMaxBandRows` rows; an empty image sends nothing.
  static void rasterImage(Bytes& out, const MonoBitmap& image);
};

}  // namespace printing
