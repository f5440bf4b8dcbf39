#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "printing/code_pages.h"
#include "printing/print_renderer.h"

namespace printing {

class TextRasterizer;

/// Jobs as ESC/POS text in the printer's encoding. A line holding a character
/// the code page lacks is sent as a raster band drawn with the bundled font,
/// in its place among the text lines, so that no character prints as "?".
/// Logos and the QR code are raster images. The bytes end with a feed and the
/// cut, which a payload's "cut" that is present and not true leaves out.
class EscPosRenderer : public PrintRenderer {
 public:
  static constexpr int kDefaultUserFontSize = 20;

  /// `encoding` is a code page name or "utf-8" (passed through as UTF-8); a
  /// name neither knows prints as UTF-8, with one warning. `userFontSize` is
  /// the pixel size of the drawn lines (kept within 8 to 96).
  EscPosRenderer(std::string encoding, int lineWidth, int leftMarginDots = 0,
                 std::optional<int> userFontSize = std::nullopt);
  ~EscPosRenderer() override;

  [[nodiscard]] const std::string& encoding() const { return m_encoding; }
  /// None for UTF-8.
  [[nodiscard]] const CodePage* codePage() const { return m_page; }
  [[nodiscard]] int lineWidth() const { return m_lineWidth; }
  [[nodiscard]] int leftMarginDots() const { return m_leftMarginDots; }
  [[nodiscard]] int userFontSize() const { return m_userFontSize; }

 protected:
  [[nodiscard]] Bytes renderBytes(const PrintJob& job, const ReceiptTemplate* tmpl) const override;

 private:
  [[nodiscard]] std::shared_ptr<TextRasterizer> rasterizer() const;

  std::string m_encoding;
  const CodePage* m_page = nullptr;
  int m_lineWidth;
  int m_leftMarginDots;
  int m_userFontSize;
  mutable std::mutex m_fontMutex;
  mutable std::shared_ptr<TextRasterizer> m_rasterizer;
};

}  // namespace printing
