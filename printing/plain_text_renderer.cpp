/*
 * Lays a job out as lines and writes them as text, with style markers or with blanks for centring.
 * renderBytes and outside callers share lines, so drawn and written output come from the same
 * layout.
 */
#include "printing/plain_text_renderer.h"

#include <algorithm>
#include <string>

#include "printing/print_text.h"

namespace printing {

PlainTextRenderer::PlainTextRenderer(int lineWidth, bool markup)
    : m_lineWidth(std::clamp(lineWidth, 1, 255)), m_markup(markup) {}

std::vector<LayoutLine> PlainTextRenderer::lines(const PrintJob& job, const ReceiptTemplate* tmpl,
                                                 std::optional<int> imageWidthDots) const {
  LayoutOptions options;
  options.lineWidth = m_lineWidth;
  // Without a width from the caller, images get the dots that the line's characters cover.
  options.imageWidthDots = imageWidthDots.value_or(m_lineWidth * EscPos::kDotsPerCharacter);
  return layoutJob(job, tmpl, options);
}

Bytes PlainTextRenderer::renderBytes(const PrintJob& job, const ReceiptTemplate* tmpl) const {
  Bytes out;
  for (const LayoutLine& line : lines(job, tmpl)) {
    if (line.image) {
      // Skips the line break below as well, so an omitted image leaves no empty line.
      if (!m_markup) continue;
      out += kImageMarker;
      out += "image " + std::to_string(line.image->width()) + "x" +
             std::to_string(line.image->height());
    } else if (m_markup) {
      if (line.style.bold) out += kBoldMarker;
      if (line.style.large) out += kLargeMarker;
      if (line.style.align == EscPos::Align::centre) out += kCentreMarker;
      out += line.text;
    } else {
      if (line.style.align == EscPos::Align::centre) {
        // An odd remainder rounds down: 11 columns in 48 get 37 / 2 = 18 blanks.
        out += blanks((m_lineWidth - textColumns(line.text)) / 2);
      }
      out += line.text;
    }
    out += '\n';
  }
  return out;
}

}  // namespace printing
