/*
 * Checks how a printer's configuration turns into a renderer and a line width, and which jobs get
 * a beep at their end. The printer helper builds a configuration, the factory returns a renderer
 * behind a pointer to its base, and a dynamic_cast shows which kind it is before its settings are
 * read. The expected widths follow from characters 12 dots wide.
 */
#include "printing/print_renderer_factory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "printing/esc_pos_renderer.h"
#include "printing/monospace_raster_renderer.h"
#include "printing/plain_text_renderer.h"

namespace printing {
namespace {

// 80 mm paper holds 48 characters and 58 mm holds 32. Each started 12 dots of margin take one
// away: 1 dot gives 47, 24 dots give 46. A negative margin counts as none, and 16 is the floor:
// 400 dots would take 34 characters from 32. The largest int64 margin must end at that floor too,
// so rounding up must not overflow.
TEST(PrintRendererFactory, TheLineWidthFollowsThePaperLessTheStartedCharactersOfTheMargin) {
  const struct {
    int64_t paperWidthMm;
    int64_t leftMarginDots;
    int lineWidth;
  } cases[] = {
      {80, 0, 48},   {58, 0, 32},  {80, 1, 47},  {80, 24, 46},
      {58, 400, 16}, {80, -5, 48}, {59, 12, 47}, {80, std::numeric_limits<int64_t>::max(), 16},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lineWidthForPaper(c.paperWidthMm, c.leftMarginDots), c.lineWidth)
        << c.paperWidthMm << " mm, " << c.leftMarginDots << " dots";
  }
}

// Encoding and font size are set for every printer, so the tests can tell which renderers take
// them over.
PrinterConfig printer(PrinterTransportConfig transport, PrinterRenderMode mode,
                      int64_t paperWidthMm = 80, int64_t leftMarginDots = 0) {
  PrinterConfig config;
  config.id = "p";
  config.name = "P";
  config.transport = std::move(transport);
  config.renderMode = mode;
  config.paperWidthMm = paperWidthMm;
  config.leftMarginDots = leftMarginDots;
  config.encoding = "cp866";
  config.userFontSize = 24;
  return config;
}

TEST(PrintRendererFactory, EachKindOfPrinterGetsTheRendererThatSuitsIt) {
  const TcpPrinterTransport tcp{"10.0.0.9", 9100};
  const SystemPrinterTransport system{"Kassa"};

  // The margin of 40 dots is not taken off here: the text keeps the full 32 characters of 58 mm
  // paper, and raster mode has no effect.
  const auto noop = defaultPrintRendererFactory(
      printer(NoopPrinterTransport{}, PrinterRenderMode::raster, 58, 40));
  const auto* text = dynamic_cast<const PlainTextRenderer*>(noop.get());
  ASSERT_NE(text, nullptr) << "a no-op printer is plain text whatever its settings";
  EXPECT_EQ(text->lineWidth(), 32);
  EXPECT_FALSE(text->markup());

  const struct {
    PrinterTransportConfig transport;
    int64_t paperWidthMm;
    int rasterWidthDots;
    int lineWidth;
  } rasters[] = {{tcp, 80, 576, 46}, {system, 58, 384, 30}};
  // The margin narrows the text by two characters, 48 to 46 and 32 to 30, but the image keeps the
  // full width of the paper. The user font size of 24 does not reach the raster settings, which
  // keep their default.
  for (const auto& c : rasters) {
    const auto renderer = defaultPrintRendererFactory(
        printer(c.transport, PrinterRenderMode::raster, c.paperWidthMm, 24));
    const auto* raster = dynamic_cast<const MonospaceRasterRenderer*>(renderer.get());
    // The cast gives null for another kind of renderer, so the test has to stop here before the
    // pointer is used.
    ASSERT_NE(raster, nullptr);
    EXPECT_EQ(raster->rasterWidthDots(), c.rasterWidthDots);
    EXPECT_EQ(raster->textRenderer().lineWidth(), c.lineWidth);
    EXPECT_TRUE(raster->textRenderer().markup());
    EXPECT_EQ(raster->settings().fontSize, RasterSettings{}.fontSize);
  }

  const auto renderer =
      defaultPrintRendererFactory(printer(system, PrinterRenderMode::escpos, 80, 24));
  const auto* escPos = dynamic_cast<const EscPosRenderer*>(renderer.get());
  ASSERT_NE(escPos, nullptr);
  EXPECT_EQ(escPos->encoding(), "cp866");
  EXPECT_EQ(escPos->lineWidth(), 46);
  EXPECT_EQ(escPos->leftMarginDots(), 24);
  EXPECT_EQ(escPos->userFontSize(), 24);
}

// The beep is appended behind the job's own bytes, in escpos and raster mode alike. The transport
// decides: a no-op printer gets the job back unchanged, even in escpos mode.
TEST(PrintRendererFactory, EveryPrinterButANoOpOneBeepsAfterTheJob) {
  EXPECT_EQ(withBuzzer("job", printer(TcpPrinterTransport{"h", 9100}, PrinterRenderMode::escpos)),
            "job\x1B\x42\x02\x02");
  EXPECT_EQ(withBuzzer("job", printer(SystemPrinterTransport{"q"}, PrinterRenderMode::raster)),
            "job\x1B\x42\x02\x02");
  EXPECT_EQ(withBuzzer("job", printer(NoopPrinterTransport{}, PrinterRenderMode::escpos)), "job");
}

}  // namespace
}  // namespace printing
