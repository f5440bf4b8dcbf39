#pragma once

// Which renderer suits a printer, and what every printer that can sound gets
// after a job's bytes.

#include <cstdint>
#include <functional>
#include <memory>

#include "printing/print_renderer.h"
#include "printing/printer_config.h"

namespace printing {

/// Makes the renderer of one printer.
using PrintRendererFactory =
    std::function<std::shared_ptr<const PrintRenderer>(const PrinterConfig& printer)>;

/// A no-op printer gets plain text of 32 characters without markup, whatever
/// its paper. A real one in raster mode gets a `MonospaceRasterRenderer` over
/// marked-up plain text of `lineWidthForPaper`, 576 dots wide on paper above
/// 58 mm and 384 otherwise; in ESC/POS mode an `EscPosRenderer` with the
/// printer's encoding, that line width, its left margin and its font size.
[[nodiscard]] std::shared_ptr<const PrintRenderer> defaultPrintRendererFactory(
    const PrinterConfig& printer);

/// Characters per line: 48 on paper above 58 mm, else 32, less one for each
/// started 12 dots of a positive left margin, never below 16.
[[nodiscard]] int lineWidthForPaper(int64_t paperWidthMm, int64_t leftMarginDots);

/// `bytes` followed by the beep, unless the printer is a no-op one.
[[nodiscard]] Bytes withBuzzer(Bytes bytes, const PrinterConfig& printer);

}  // namespace printing
