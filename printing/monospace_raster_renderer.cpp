/*
 * Draws a job's lines from top to bottom into one bitmap and sends it as a raster image.
 * renderBytes calls drawJob, which takes the lines from the text renderer and hands them to
 * drawLines. The settings are clamped once in the constructor, and the font is fetched at first
 * use and then shared.
 */
#include "printing/monospace_raster_renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace printing {

MonospaceRasterRenderer::MonospaceRasterRenderer(PlainTextRenderer textRenderer,
                                                 int rasterWidthDots, RasterSettings settings)
    : m_text(std::move(textRenderer)),
      m_widthDots(std::clamp(rasterWidthDots, 8, 2040)),
      m_settings(std::move(settings)) {
  m_settings.fontSize = std::clamp(m_settings.fontSize, 8, 96);
  m_settings.largeFactor = std::clamp(m_settings.largeFactor, 1.0, 4.0);
  m_settings.lineGap = std::clamp(m_settings.lineGap, 0, 64);
  m_settings.marginTop = std::clamp(m_settings.marginTop, 0, 255);
  m_settings.marginBottom = std::clamp(m_settings.marginBottom, 0, 255);
}

MonospaceRasterRenderer::~MonospaceRasterRenderer() = default;

std::shared_ptr<TextRasterizer> MonospaceRasterRenderer::rasterizer() const {
  // Const methods may run on several threads, so the first fetch is locked. Callers draw outside
  // the lock with their own shared_ptr.
  const std::lock_guard lock(m_fontMutex);
  if (!m_rasterizer) m_rasterizer = TextRasterizer::forFamily(m_settings.font);
  return m_rasterizer;
}

MonoBitmap MonospaceRasterRenderer::drawLines(const std::vector<LayoutLine>& lines) const {
  const auto font = rasterizer();
  MonoBitmap image(m_widthDots, m_settings.marginTop);
  const MonoBitmap gap(m_widthDots, m_settings.lineGap);
  for (const LayoutLine& line : lines) {
    if (line.image) {
      // A 384-dot image on 576 dots starts at 96; a wider one starts at 0 and loses its right
      // edge.
      image.appendRows(*line.image, std::max(0, (m_widthDots - line.image->width()) / 2));
    } else {
      GlyphStyle glyphs;
      glyphs.pixelSize = m_settings.fontSize;
      if (line.style.large) {
        // Rounded to whole pixels: 20 × 1.5 gives 30, and 21 × 1.5 = 31.5 gives 32.
        glyphs.pixelSize =
            static_cast<int>(std::lround(m_settings.fontSize * m_settings.largeFactor));
      }
      glyphs.bold = line.style.bold;
      glyphs.align = line.style.align;
      glyphs.threshold = m_settings.threshold;
      image.appendRows(font->drawLine(line.text, glyphs, m_widthDots));
    }
    // Follows the last line too, so it adds to the bottom margin.
    image.appendRows(gap);
  }
  image.appendRows(MonoBitmap(m_widthDots, m_settings.marginBottom));
  return image;
}

MonoBitmap MonospaceRasterRenderer::drawJob(const PrintJob& job,
                                            const ReceiptTemplate* tmpl) const {
  // Passes the raster's width, so that images are laid out for it and not for the text line's
  // width.
  return drawLines(m_text.lines(job, tmpl, m_widthDots));
}

Bytes MonospaceRasterRenderer::renderBytes(const PrintJob& job, const ReceiptTemplate* tmpl) const {
  const MonoBitmap image = drawJob(job, tmpl);
  Bytes out;
  out.reserve(static_cast<size_t>(image.rowBytes()) * static_cast<size_t>(image.height()) + 64);
  EscPos::init(out);
  EscPos::rasterImage(out, image);
  EscPos::feed(out, EscPos::kFeedLinesBeforeCut);
  EscPos::cut(out);
  return out;
}

}  // namespace printing
