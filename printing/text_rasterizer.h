#pragma once

// Monospace text drawn into 1-bit images with the bundled fonts, for the
// raster renderer and for the lines a printer's code page cannot print.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "printing/esc_pos.h"
#include "printing/mono_bitmap.h"

namespace printing {

/// The font the renderers draw with unless told otherwise: Noto Sans Mono,
/// with DejaVu Sans Mono for the characters it lacks.
inline constexpr std::string_view kBundledMonoFont = "packages/printing/NotoSansMono";

/// How one line is drawn.
struct GlyphStyle {
  int pixelSize = 20;
  bool bold = false;
  EscPos::Align align = EscPos::Align::left;
  /// A dot prints where the drawn grey is darker than this (0 black, 255 white).
  int threshold = 170;
};

/// One font family loaded for drawing. Thread-safe: every drawing holds the
/// family's lock, since a font face may be used by one thread at a time.
class TextRasterizer {
 public:
  /// The family of `name`, loaded once per process; throws RenderError for a
  /// name it does not know or fonts that cannot be read.
  [[nodiscard]] static std::shared_ptr<TextRasterizer> forFamily(std::string_view name);

  ~TextRasterizer();
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  /// Whether the regular face or its fallback holds the character; the
  /// missing-glyph box would print otherwise.
  [[nodiscard]] bool hasGlyph(char32_t cp) const;

  /// Width of one character cell and height of one row at `pixelSize`.
  [[nodiscard]] int cellWidth(int pixelSize) const;
  [[nodiscard]] int rowHeight(int pixelSize) const;

  /// A line of UTF-8 text in an image `widthDots` wide, one row high; a line
  /// longer than the width goes on in further rows, as a printer wraps text.
  [[nodiscard]] MonoBitmap drawLine(std::string_view utf8, const GlyphStyle& style,
                                    int widthDots) const;

 private:
  struct Impl;
  explicit TextRasterizer(std::unique_ptr<Impl> impl);

  mutable std::mutex m_mutex;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace printing
