/*
 * Picks a renderer by the printer's transport, render mode and paper, and works out how many
 * characters fit on a line. The no-op transport is tested first, so paper, margin and mode play no
 * part for such a printer. The same test keeps the beep out of its output.
 */
#include "printing/print_renderer_factory.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "printing/esc_pos_renderer.h"
#include "printing/monospace_raster_renderer.h"
#include "printing/plain_text_renderer.h"

namespace printing {
namespace {

constexpr int64_t kNarrowPaperMm = 58;
constexpr int kNoopLineWidth = 32;
constexpr int kWideRasterDots = 576;
constexpr int kNarrowRasterDots = 384;
constexpr int kMinLineWidth = 16;

// Clamps before narrowing, as the config holds 64-bit numbers and the renderers take int:
// 5000000000 becomes 2147483647.
int saturated(int64_t value) {
  return static_cast<int>(
      std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool isNoop(const PrinterConfig& printer) {
  return printer.transport.as<NoopPrinterTransport>() != nullptr;
}

}  // namespace

std::shared_ptr<const PrintRenderer> defaultPrintRendererFactory(const PrinterConfig& printer) {
  if (isNoop(printer)) return std::make_shared<PlainTextRenderer>(kNoopLineWidth, false);
  const int lineWidth = lineWidthForPaper(printer.paperWidthMm, printer.leftMarginDots);
  if (printer.renderMode == PrinterRenderMode::raster) {
    return std::make_shared<MonospaceRasterRenderer>(
        PlainTextRenderer(lineWidth, true),
        printer.paperWidthMm > kNarrowPaperMm ? kWideRasterDots : kNarrowRasterDots);
  }
  std::optional<int> fontSize;
  if (printer.userFontSize) fontSize = saturated(*printer.userFontSize);
  return std::make_shared<EscPosRenderer>(printer.encoding, lineWidth,
                                          saturated(printer.leftMarginDots), fontSize);
}

int lineWidthForPaper(int64_t paperWidthMm, int64_t leftMarginDots) {
  const int base = paperWidthMm > kNarrowPaperMm ? 48 : 32;
  if (leftMarginDots <= 0) return base;
  // Rounds up through the remainder, since adding to the margin first could overflow near the
  // largest int64_t. A margin of 30 dots loses 2 + 1 = 3 characters, so 48 become 45.
  const int64_t lost = leftMarginDots / EscPos::kDotsPerCharacter +
                       (leftMarginDots % EscPos::kDotsPerCharacter != 0 ? 1 : 0);
  // A margin of 400 dots on narrow paper gives 32 - 34 = -2, which is raised to 16.
  return static_cast<int>(std::clamp<int64_t>(base - lost, kMinLineWidth, base));
}

Bytes withBuzzer(Bytes bytes, const PrinterConfig& printer) {
  if (!isNoop(printer)) bytes += EscPos::beep;
  return bytes;
}

}  // namespace printing
