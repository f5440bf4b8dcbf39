/*
 * Turns a print job into one complete ESC/POS byte string: layoutJob produces the lines, and each
 * goes out as text, or as a raster image when it is a picture or holds a character the code page
 * lacks. encodeLine decides between text and drawing, and StyleState remembers what the printer
 * was last told. The code page is fixed at construction, while the font is fetched for the first
 * line that has to be drawn.
 */
#include "printing/esc_pos_renderer.h"

#include <algorithm>
#include <utility>

#include "core/utils/logger.h"
#include "core/utils/text.h"
#include "printing/receipt_layout.h"
#include "printing/text_rasterizer.h"

namespace printing {
namespace {

const core::Logger& logger() {
  return core::Logger::get("cashier.print");
}

bool isUtf8Name(std::string_view name) {
  const std::string lower = core::toAsciiLower(core::trimText(name));
  return lower == "utf-8" || lower == "utf8";
}

/// The printer's style, changed only where a line needs another: what is
/// switched off goes first (size, bold, alignment), then what is switched on
/// (alignment, bold, size).
class StyleState {
 public:
  // A style equal to the last one sent adds no bytes. The default LineStyle stands for the printer
  // just after EscPos::init, so each init needs a fresh StyleState.
  void apply(Bytes& out, const LineStyle& want) {
    if (m_style.large && !want.large) EscPos::size(out, false, false);
    if (m_style.bold && !want.bold) EscPos::bold(out, false);
    if (m_style.align != want.align) EscPos::align(out, want.align);
    if (!m_style.bold && want.bold) EscPos::bold(out, true);
    if (!m_style.large && want.large) EscPos::size(out, true, true);
    m_style = want;
  }

 private:
  LineStyle m_style;
};

/// The line in the code page's bytes; none when the page lacks a character.
bool encodeLine(Bytes& out, std::string_view text, const CodePage* page) {
  const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
  // Without a page the UTF-8 bytes go out unchanged and the line is never drawn. ASCII needs no
  // lookup, being the same in every page.
  if (!page || ascii) {
    out.append(text);
    return true;
  }
  const size_t start = out.size();
  for (size_t pos = 0; pos < text.size();) {
    const auto byte = page->encode(core::decodeUtf8(text, pos));
    if (!byte) {
      // Drops the bytes already written for this line, so that the caller can draw all of it
      // instead.
      out.resize(start);
      return false;
    }
    out.push_back(static_cast<char>(*byte));
  }
  return true;
}

}  // namespace

// Settings out of range are pulled in, not refused: a width of 0 becomes 1, a font size of 5
// becomes 8 and 200 becomes 96, while a missing, zero or negative size takes the default.
EscPosRenderer::EscPosRenderer(std::string encoding, int lineWidth, int leftMarginDots,
                               std::optional<int> userFontSize)
    : m_encoding(std::move(encoding)),
      m_page(findCodePage(m_encoding)),
      m_lineWidth(std::clamp(lineWidth, 1, 255)),
      m_leftMarginDots(std::clamp(leftMarginDots, 0, 0xFFFF)),
      m_userFontSize(userFontSize && *userFontSize > 0 ? std::clamp(*userFontSize, 8, 96)
                                                       : kDefaultUserFontSize) {
  if (!m_page && !isUtf8Name(m_encoding)) {
    logger().warning("unknown printer encoding \"" + m_encoding + "\", printing UTF-8");
  }
}

EscPosRenderer::~EscPosRenderer() = default;

std::shared_ptr<TextRasterizer> EscPosRenderer::rasterizer() const {
  // Rendering is const yet fills this member on first use, so the lock keeps two threads from both
  // creating it.
  const std::lock_guard lock(m_fontMutex);
  if (!m_rasterizer) m_rasterizer = TextRasterizer::forFamily(kBundledMonoFont);
  return m_rasterizer;
}

Bytes EscPosRenderer::renderBytes(const PrintJob& job, const ReceiptTemplate* tmpl) const {
  const int widthDots = m_lineWidth * EscPos::kDotsPerCharacter;
  LayoutOptions options;
  options.lineWidth = m_lineWidth;
  options.imageWidthDots = widthDots;
  const std::vector<LayoutLine> lines = layoutJob(job, tmpl, options);

  Bytes out;
  out.reserve(64 + lines.size() * static_cast<size_t>(m_lineWidth + 8));
  // Goes first, because ESC @ resets code page, margin and style and would undo them if sent
  // later.
  EscPos::init(out);
  if (m_page) EscPos::codePage(out, m_page->escPosPage);
  if (m_leftMarginDots > 0) EscPos::leftMargin(out, m_leftMarginDots);
  StyleState style;
  for (const LayoutLine& line : lines) {
    if (line.image) {
      // The picture is centred within a band of the full line width, so the printer's alignment
      // does not shift it: 200 dots on a 48-character line of 576 start at dot 188.
      MonoBitmap band(widthDots, line.image->height());
      band.draw(*line.image, (widthDots - line.image->width()) / 2, 0);
      EscPos::rasterImage(out, band);
      continue;
    }
    style.apply(out, line.style);
    if (encodeLine(out, line.text, m_page)) {
      EscPos::lineFeed(out);
      continue;
    }
    // Drawn as the printer would print it: twice the size when large.
    GlyphStyle glyphs;
    glyphs.pixelSize = line.style.large ? m_userFontSize * 2 : m_userFontSize;
    glyphs.bold = line.style.bold;
    glyphs.align = line.style.align;
    EscPos::rasterImage(out, rasterizer()->drawLine(line.text, glyphs, widthDots));
  }
  EscPos::feed(out, EscPos::kFeedLinesBeforeCut);
  // The feed above is sent even when no cut follows.
  if (payloadKeepsCut(job)) EscPos::cut(out);
  return out;
}

}  // namespace printing
