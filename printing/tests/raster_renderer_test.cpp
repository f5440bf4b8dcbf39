/*
 * Checks the raster renderer from layout lines to ESC/POS bytes, and the bundled font it draws
 * with. Rendered bytes are decoded back into an image and compared with the same lines drawn
 * directly, so no stored picture is needed. Sizes are worked out from the font's row height and
 * its cells of 12 dots, and rendering from several threads has to give the same bytes as from one.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "printing/esc_pos_renderer.h"
#include "printing/monospace_raster_renderer.h"
#include "printing_fixtures.h"
#include "test_support/esc_pos_decoder.h"

namespace {

using nlohmann::ordered_json;
using printing::MonospaceRasterRenderer;
using printing::PlainTextRenderer;
using printing::PrintJobType;
using Kind = test_support::DecodedPrint::Kind;

std::shared_ptr<printing::TextRasterizer> bundledFont() {
  return printing::TextRasterizer::forFamily(printing::kBundledMonoFont);
}

TEST(MonospaceRasterRenderer, DecodedBandsEqualTheLinesDrawnDirectly) {
  ordered_json payload = printing_test::fixture("sale_receipt.json");
  payload["cut"] = false;  // the raster renderer cuts all the same
  // A row of 200 dots takes 25 bytes, so 40 rows need 25 * 40 of them.
  payload["logoBits"] = {{"width", 200}, {"height", 40}, {"bits", std::vector<int>(25 * 40, 0xF0)}};
  const auto job = printing_test::jobOf(PrintJobType::receipt, payload);
  for (const int width : {576, 384}) {
    SCOPED_TRACE(width);
    // The characters per line have to match the dots: 48 cells of 12 dots fill 576, and 32 fill
    // 384.
    const MonospaceRasterRenderer renderer(PlainTextRenderer(width == 576 ? 48 : 32, true), width);
    const auto result = renderer.render(job);
    ASSERT_TRUE(result.ok()) << result.error();
    const auto decoded = test_support::decodeEscPos(result.bytes());
    EXPECT_TRUE(decoded.errors.empty());
    // The test stops here on another count, as the items are read by index below.
    ASSERT_EQ(decoded.items.size(), 3u);  // the image, the feed, the cut
    EXPECT_EQ(decoded.items[1].kind, Kind::feed);
    EXPECT_EQ(decoded.items[2].kind, Kind::cut);

    const auto& image = decoded.items[0].image;
    // The expected image comes from the renderer's own drawing, so this compares the packing into
    // bands and its decoding, not the look of the glyphs.
    const auto drawn = renderer.drawLines(renderer.textRenderer().lines(job, nullptr, width));
    EXPECT_EQ(image, drawn);
    EXPECT_EQ(image.width(), width);
    // A band holds at most 255 rows and the division rounds up: 600 rows would give 854 / 255,
    // which is 3 bands.
    EXPECT_EQ(decoded.items[0].bands, (image.height() + 254) / 255);
    EXPECT_GT(image.height(), 255);  // a receipt takes several bands
  }
}

TEST(MonospaceRasterRenderer, MarginsAndStylesShowInTheImage) {
  const MonospaceRasterRenderer renderer(PlainTextRenderer(48, true), 576);
  const auto draw = [&](printing::LineStyle style) {
    return renderer.drawLines({printing::LayoutLine{"Jami 12 000", style, nullptr}});
  };
  const auto plain = draw({});
  const auto bold = draw({printing::EscPos::Align::left, true, false});
  const auto large = draw({printing::EscPos::Align::left, false, true});
  const auto centred = draw({printing::EscPos::Align::centre, false, false});
  const auto font = bundledFont();
  // The height is a margin of 18 dots above and below, the row itself and 2 dots of spacing.
  // Normal text has size 20 and large text 30.
  EXPECT_EQ(plain.height(), 18 + font->rowHeight(20) + 2 + 18);
  EXPECT_EQ(large.height(), 18 + font->rowHeight(30) + 2 + 18);
  EXPECT_GT(bold.inkCount(), plain.inkCount());
  for (int y = 0; y < 18; ++y) {
    for (int x = 0; x < 576; ++x) ASSERT_FALSE(plain.dot(x, y)) << "top margin inked";
  }
  // Eleven characters of 12 dots: left, or centred in the 576 dots.
  const auto firstInk = [](const printing::MonoBitmap& image) {
    // Columns form the outer loop, so the first dot found is the leftmost one, whatever its row.
    for (int x = 0; x < image.width(); ++x) {
      for (int y = 0; y < image.height(); ++y) {
        if (image.dot(x, y)) return x;
      }
    }
    return -1;
  };
  EXPECT_LT(firstInk(plain), 12);
  // The text is 132 dots wide, which leaves 444, or 222 on each side. A glyph need not touch the
  // left edge of its cell, so the first ink may lie anywhere from 222 to 233.
  EXPECT_GE(firstInk(centred), (576 - 11 * 12) / 2);
  EXPECT_LT(firstInk(centred), (576 - 11 * 12) / 2 + 12);
}

TEST(MonospaceRasterRenderer, OneRendererDrawsTheSameFromSeveralThreads) {
  // The dispatcher may render off the UI loop; the fonts are shared by all.
  const MonospaceRasterRenderer raster(PlainTextRenderer(32, true), 384);
  const printing::EscPosRenderer escPos("cp866", 32);
  const auto receipt =
      printing_test::jobOf(PrintJobType::receipt, printing_test::fixture("sale_receipt.json"));
  const auto report = printing_test::reportJob(ordered_json("Қовоқ"), {"Ғўза", "Ҳалим"});
  // The reference bytes are made before any thread starts, and the threads only read them.
  const auto rasterOnce = raster.render(receipt).bytes();
  const auto escPosOnce = escPos.render(report).bytes();
  std::vector<std::thread> threads;
  std::atomic<int> differing{0};
  for (int t = 0; t < 4; ++t) {
    // The threads work on the same two renderers and hold references to the locals of this test.
    // Differences are counted in an atomic and checked once, after the threads are done.
    threads.emplace_back([&] {
      for (int i = 0; i < 5; ++i) {
        if (raster.render(receipt).bytes() != rasterOnce) ++differing;
        if (escPos.render(report).bytes() != escPosOnce) ++differing;
      }
    });
  }
  // All threads must be joined before the count is read, and destroying a thread that was not
  // joined would end the program.
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(differing.load(), 0);
}

// Uzbek Cyrillic has Қ, Ғ, Ҳ and Ў beside the Russian letters, and the Latin script needs the
// marks ʻ and ʼ. Ж and ё stand in for the ordinary Cyrillic letters.
TEST(BundledFonts, HoldEveryLetterOfUzbek) {
  const auto font = bundledFont();
  for (const char32_t cp :
       {U'Қ', U'Ғ', U'Ҳ', U'Ў', U'қ', U'ғ', U'ҳ', U'ў', U'ʻ', U'ʼ', U'Ж', U'ё'}) {
    EXPECT_TRUE(font->hasGlyph(cp)) << "U+" << std::hex << static_cast<uint32_t>(cp);
  }
  EXPECT_FALSE(font->hasGlyph(U'中'));  // neither font has Chinese: the check can fail
  EXPECT_EQ(font->cellWidth(20), 12);   // 48 characters across 576 dots
}

// At 12 dots a cell, 32 characters fill 384 dots exactly and must not start a second row. 40
// characters need 480 dots, so 8 of them move to the next row. The greater amount of ink shows
// that these are drawn and not cut off.
TEST(TextRasterizer, LongLineGoesOnInFurtherRows) {
  const auto font = bundledFont();
  printing::GlyphStyle style;
  const auto oneRow = font->drawLine(std::string(32, 'x'), style, 384);
  const auto twoRows = font->drawLine(std::string(40, 'x'), style, 384);
  EXPECT_EQ(oneRow.height(), font->rowHeight(20));
  EXPECT_EQ(twoRows.height(), 2 * font->rowHeight(20));
  EXPECT_GT(twoRows.inkCount(), oneRow.inkCount());
}

}  // namespace
