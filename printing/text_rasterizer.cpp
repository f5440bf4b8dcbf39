/*
 * Draws text as one-bit images for printing, using FreeType and monospaced fonts. forFamily loads
 * the faces once and hands the same rasterizer to each caller. The drawing and measuring methods
 * lock its mutex, because the faces, the current size and the glyph cache are shared and change
 * even in const calls; Impl does no locking itself. drawLine puts characters into equal cells,
 * gathers their ink on a grey canvas and turns that into dots by the style's threshold.
 */
#include "printing/text_rasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "core/utils/text.h"
#include "printing/render_error.h"

#ifndef CASHIER_PRINT_FONT_DIR
#define CASHIER_PRINT_FONT_DIR "/usr/share/fonts/truetype/noto"
#endif
#ifndef CASHIER_PRINT_FALLBACK_FONT_DIR
#define CASHIER_PRINT_FALLBACK_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace printing {
namespace {

// A copy of one rendered character, needed because FreeType reuses the face's glyph slot at the
// next load. top counts upwards from the baseline, and coverage holds width * rows bytes without
// padding, from 0 for no ink to 255 for full ink.
struct Glyph {
  int left = 0;
  int top = 0;
  int width = 0;
  int rows = 0;
  std::vector<uint8_t> coverage;
};

// Sizes drawn are bounded by the renderers; the cache is still emptied now
// and then so that a long run of odd characters cannot grow it for ever.
constexpr size_t kMaxCachedGlyphs = 8192;

}  // namespace

struct TextRasterizer::Impl {
  FT_Library library = nullptr;
  // Regular and bold, each its face and the face for what that one lacks.
  std::array<FT_Face, 2> regular{};
  std::array<FT_Face, 2> bold{};
  // The key holds the weight asked for, not the face used, so a character can be stored under both
  // weights with the same shape.
  std::map<std::tuple<bool, int, char32_t>, Glyph> glyphs;
  int sizeSet = 0;
  FT_Face sizedFace = nullptr;

  // Faces go before the library, which would free them itself and leave the handles dangling. Null
  // handles are skipped, so an Impl whose setup broke off is released too.
  ~Impl() {
    for (FT_Face face : {regular[0], regular[1], bold[0], bold[1]}) {
      if (face) FT_Done_Face(face);
    }
    if (library) FT_Done_FreeType(library);
  }

  FT_Face open(const std::string& path) const {
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) return nullptr;
    return face;
  }

  void setSize(FT_Face face, int pixelSize) {
    // Only the last face and size are remembered, so text that alternates between two faces sets
    // the size at each change.
    if (face == sizedFace && pixelSize == sizeSet) return;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    sizedFace = face;
    sizeSet = pixelSize;
  }

  FT_Face faceFor(char32_t cp, bool wantBold) const {
    // Bold gives way to regular only when no bold face was loaded at all. A character that neither
    // face of the chosen pair has goes to the first, which draws its missing-glyph shape.
    const auto& faces = wantBold && bold[0] ? bold : regular;
    if (FT_Get_Char_Index(faces[0], cp) != 0 || !faces[1]) return faces[0];
    if (FT_Get_Char_Index(faces[1], cp) != 0) return faces[1];
    return faces[0];
  }

  // The reference holds only until the next call, which may empty the cache; drawLine is done with
  // one glyph before it asks for another.
  const Glyph& glyph(char32_t cp, int pixelSize, bool wantBold) {
    const auto key = std::make_tuple(wantBold, pixelSize, cp);
    if (const auto it = glyphs.find(key); it != glyphs.end()) return it->second;
    if (glyphs.size() >= kMaxCachedGlyphs) glyphs.clear();
    Glyph g;
    FT_Face face = faceFor(cp, wantBold);
    setSize(face, pixelSize);
    // A character that fails to load is cached as an empty glyph: its cell stays blank and the
    // load is not repeated.
    if (FT_Load_Char(face, cp, FT_LOAD_RENDER) == 0) {
      const FT_GlyphSlot slot = face->glyph;
      const FT_Bitmap& bitmap = slot->bitmap;
      g.left = slot->bitmap_left;
      g.top = slot->bitmap_top;
      g.width = static_cast<int>(bitmap.width);
      g.rows = static_cast<int>(bitmap.rows);
      g.coverage.resize(static_cast<size_t>(g.width) * static_cast<size_t>(g.rows));
      for (int y = 0; y < g.rows; ++y) {
        // Bitmap rows lie pitch bytes apart, which can be more than the width, so they are copied
        // one by one.
        const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        std::copy(row, row + g.width, g.coverage.begin() + static_cast<ptrdiff_t>(y) * g.width);
      }
    }
    return glyphs.emplace(key, std::move(g)).first->second;
  }

  // Bold text uses the regular M as well, so both weights share the same columns. The advance is
  // in 1/64 pixel and is rounded to the nearest: 480 gives (480 + 32) >> 6 = 8.
  int cellWidth(int pixelSize) {
    setSize(regular[0], pixelSize);
    if (FT_Load_Char(regular[0], 'M', FT_LOAD_DEFAULT) != 0) return std::max(1, pixelSize * 3 / 5);
    return std::max(1, static_cast<int>((regular[0]->glyph->advance.x + 32) >> 6));
  }

  std::pair<int, int> ascentAndHeight(int pixelSize) {
    setSize(regular[0], pixelSize);
    const FT_Size_Metrics& m = regular[0]->size->metrics;
    // Both parts are rounded up so that no edge is lost. The descender is negative below the
    // baseline: 1300 and -300 give 21 and 5, a height of 26.
    const int ascent = static_cast<int>((m.ascender + 63) >> 6);
    const int descent = static_cast<int>((-m.descender + 63) >> 6);
    return {ascent, std::max(1, ascent + descent)};
  }
};

TextRasterizer::TextRasterizer(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

TextRasterizer::~TextRasterizer() = default;

std::shared_ptr<TextRasterizer> TextRasterizer::forFamily(std::string_view name) {
  if (name != kBundledMonoFont) throw RenderError("unknown font: " + std::string(name));
  static std::mutex loading;
  static std::shared_ptr<TextRasterizer> loaded;
  // Callers that arrive during the first load wait here. loaded is set only at the very end, so a
  // load that threw is tried afresh by the next call.
  const std::lock_guard lock(loading);
  if (loaded) return loaded;

  auto impl = std::make_unique<Impl>();
  if (FT_Init_FreeType(&impl->library) != 0) throw RenderError("the font engine did not start");
  const std::string primary = CASHIER_PRINT_FONT_DIR;
  const std::string fallback = CASHIER_PRINT_FALLBACK_FONT_DIR;
  impl->regular = {impl->open(primary + "/NotoSansMono-Regular.ttf"),
                   impl->open(fallback + "/DejaVuSansMono.ttf")};
  impl->bold = {impl->open(primary + "/NotoSansMono-Bold.ttf"),
                impl->open(fallback + "/DejaVuSansMono-Bold.ttf")};
  // Either family alone still prints; only without both is there no text.
  for (auto* faces : {&impl->regular, &impl->bold}) {
    // The other methods take the first face as the main one, so a lone fallback moves up. Both
    // bold faces may stay null, but a regular one is required below.
    if (!(*faces)[0]) std::swap((*faces)[0], (*faces)[1]);
  }
  if (!impl->regular[0]) {
    throw RenderError("no font for printing: " + primary + "/NotoSansMono-Regular.ttf");
  }
  loaded = std::shared_ptr<TextRasterizer>(new TextRasterizer(std::move(impl)));
  return loaded;
}

bool TextRasterizer::hasGlyph(char32_t cp) const {
  const std::lock_guard lock(m_mutex);
  // Only the regular faces are asked, so true does not promise a bold shape.
  for (FT_Face face : m_impl->regular) {
    if (face && FT_Get_Char_Index(face, cp) != 0) return true;
  }
  return false;
}

int TextRasterizer::cellWidth(int pixelSize) const {
  const std::lock_guard lock(m_mutex);
  return m_impl->cellWidth(pixelSize);
}

int TextRasterizer::rowHeight(int pixelSize) const {
  const std::lock_guard lock(m_mutex);
  return m_impl->ascentAndHeight(pixelSize).second;
}

MonoBitmap TextRasterizer::drawLine(std::string_view utf8, const GlyphStyle& style,
                                    int widthDots) const {
  const std::lock_guard lock(m_mutex);
  const int size = std::max(style.pixelSize, 1);
  const int cell = m_impl->cellWidth(size);
  const auto [ascent, height] = m_impl->ascentAndHeight(size);
  widthDots = std::max(widthDots, 1);
  // 384 dots and a cell of 12 give 32 characters. A cell wider than the paper still gets one per
  // row, cut at the edge.
  const size_t perRow = static_cast<size_t>(std::max(1, widthDots / cell));

  std::u32string text;
  // decodeUtf8 moves pos forward itself, which is what ends this loop.
  for (size_t pos = 0; pos < utf8.size();) text += core::decodeUtf8(utf8, pos);
  // Rounded up, so 33 characters at 32 a row take two rows, broken at the column and not between
  // words. Empty text still gives one blank row.
  const size_t rows = std::max<size_t>(1, (text.size() + perRow - 1) / perRow);

  const int canvasHeight = height * static_cast<int>(rows);
  std::vector<uint8_t> grey(static_cast<size_t>(widthDots) * static_cast<size_t>(canvasHeight), 0);
  for (size_t row = 0; row < rows; ++row) {
    const size_t first = row * perRow;
    const size_t count = std::min(perRow, text.size() - std::min(first, text.size()));
    const int used = static_cast<int>(count) * cell;
    int x = 0;
    // Each row is aligned by its own length: a single cell of 12 left over on 384 dots starts at
    // 186 when centred and at 372 when right-aligned.
    if (style.align == EscPos::Align::centre) x = std::max(0, (widthDots - used) / 2);
    if (style.align == EscPos::Align::right) x = std::max(0, widthDots - used);
    const int baseline = static_cast<int>(row) * height + ascent;
    for (size_t i = 0; i < count; ++i, x += cell) {
      const char32_t cp = text[first + i];
      if (cp == ' ') continue;
      const Glyph& g = m_impl->glyph(cp, size, style.bold);
      for (int gy = 0; gy < g.rows; ++gy) {
        const int y = baseline - g.top + gy;
        // Ink above or below the row is cut so that it cannot run into its neighbours.
        if (y < static_cast<int>(row) * height || y >= static_cast<int>(row + 1) * height) continue;
        for (int gx = 0; gx < g.width; ++gx) {
          const int px = x + g.left + gx;
          if (px < 0 || px >= widthDots) continue;
          uint8_t& dot = grey[static_cast<size_t>(y) * static_cast<size_t>(widthDots) + px];
          // Glyphs may reach into each other's cells; keeping the darker value stops a blank
          // corner from erasing ink already there.
          dot = std::max(dot, g.coverage[static_cast<size_t>(gy) * g.width + gx]);
        }
      }
    }
  }
  MonoBitmap image(widthDots, canvasHeight);
  // A threshold of 128 gives 127, so coverage from 128 up prints. A threshold of 0 gives 255,
  // which no coverage exceeds, and the image stays blank.
  const int darkest = 255 - std::clamp(style.threshold, 0, 255);
  for (int y = 0; y < canvasHeight; ++y) {
    for (int x = 0; x < widthDots; ++x) {
      // Coverage is the ink; a dot prints where the grey (255 - ink) is darker
      // than the threshold.
      if (grey[static_cast<size_t>(y) * static_cast<size_t>(widthDots) + x] > darkest) {
        image.setDot(x, y);
      }
    }
  }
  return image;
}

}  // namespace printing
