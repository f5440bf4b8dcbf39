#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "printing/plain_text_renderer.h"
#include "printing/text_rasterizer.h"

namespace printing {

/// How the raster renderer draws.
struct RasterSettings {
  std::string font{kBundledMonoFont};
  int fontSize = 20;
  int threshold = 170;
  /// Blank rows between lines.
  int lineGap = 2;
  int marginTop = 18;
  int marginBottom = 18;
  /// Large lines are drawn this many times the font size.
  double largeFactor = 1.5;
};

/// Jobs as one 1-bit image of the text renderer's lines, logos and QR code
/// included, sent in raster bands and ended with a feed and the cut. For
/// printers whose code pages cannot print the receipt's language.
class MonospaceRasterRenderer : public PrintRenderer {
 public:
  /// `rasterWidthDots`: 576 for 80 mm paper, 384 for 58 mm.
  MonospaceRasterRenderer(PlainTextRenderer textRenderer, int rasterWidthDots,
                          RasterSettings settings = {});
  ~MonospaceRasterRenderer() override;

  [[nodiscard]] const PlainTextRenderer& textRenderer() const { return m_text; }
  [[nodiscard]] int rasterWidthDots() const { return m_widthDots; }
  [[nodiscard]] const RasterSettings& settings() const { return m_settings; }

  /// The image the bytes of `job` carry; throws RenderError as rendering would.
  [[nodiscard]] MonoBitmap drawJob(const PrintJob& job, const ReceiptTemplate* tmpl) const;
  /// The image of laid-out lines.
  [[nodiscard]] MonoBitmap drawLines(const std::vector<LayoutLine>& lines) const;

 protected:
  [[nodiscard]] Bytes renderBytes(const PrintJob& job, const ReceiptTemplate* tmpl) const override;

 private:
  [[nodiscard]] std::shared_ptr<TextRasterizer> rasterizer() const;

  PlainTextRenderer m_text;
  int m_widthDots;
  RasterSettings m_settings;
  mutable std::mutex m_fontMutex;
  mutable std::shared_ptr<TextRasterizer> m_rasterizer;
};

}  // namespace printing
