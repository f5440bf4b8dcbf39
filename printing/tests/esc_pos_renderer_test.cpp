/*
 * Renders jobs with EscPosRenderer and checks the printer bytes, either against a written-out
 * string or through decodeEscPos, which turns them back into texts, images, feeds and cuts.
 * renderOk serves the tests that expect success; the last test calls render itself because it
 * expects errors. Some expected values come from PlainTextRenderer and TextRasterizer rather than
 * from constants. Those tests prove that the renderers agree, so a change in the shared layout or
 * drawing moves both sides together.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/utils/logger.h"
#include "printing/esc_pos_renderer.h"
#include "printing/plain_text_renderer.h"
#include "printing/text_rasterizer.h"
#include "printing_fixtures.h"
#include "test_support/esc_pos_decoder.h"

namespace {

using nlohmann::ordered_json;
using printing::EscPosRenderer;
using printing::PrintJobType;
using printing_test::hex;
using printing_test::reportJob;
using Kind = test_support::DecodedPrint::Kind;

// A failed render is reported here but does not stop the test, so the checks after it may fail as
// well.
printing::Bytes renderOk(const printing::PrintRenderer& renderer, const printing::PrintJob& job) {
  auto result = renderer.render(job);
  EXPECT_TRUE(result.ok()) << result.error();
  return result.takeBytes();
}

TEST(EscPosRenderer, ReportGoldenInCp866) {
  // 40 characters on a 32-column printer: a report's lines go out at full length, and breaking
  // them is left to the printer.
  const std::string longLine = "1234567890123456789012345678901234567890";
  const auto job = reportJob(ordered_json("Смена"), {"Касса: 1", longLine});
  const std::string rule(32, '-');
  // The middle group of commands holds zero bytes, so it is given its length of 9. Without it the
  // string would end at the first zero, after two bytes. The 0x11 after ESC t is 17, the printer's
  // number for cp866.
  const std::string expected = std::string(
                                   "\x1B\x40"
                                   "\x1B\x74\x11")  // init, ESC t 17
                               +
                               "\x1B\x61\x01"
                               "\x1B\x45\x01"
                               "\x1D\x21\x11"              // centre, bold, 2x
                               + "\x91\xAC\xA5\xAD\xA0\n"  // Смена
                               + std::string(
                                     "\x1D\x21\x00"
                                     "\x1B\x45\x00"
                                     "\x1B\x61\x00",
                                     9) +
                               rule + "\n" + "\x8A\xA0\xE1\xE1\xA0\x3A\x20\x31\n"  // Касса: 1
                               + longLine + "\n"                                   // not wrapped
                               + rule + "\n" +
                               "\x1B\x64\x04"
                               "\x1D\x56\x01";  // feed, cut
  EXPECT_EQ(hex(renderOk(EscPosRenderer("cp866", 32), job)), hex(expected));
}

TEST(EscPosRenderer, ReportTitleDefaultsToHisobotInLargeBoldCentre) {
  // The first title is left out of the payload and the second is a JSON null; both have to give
  // the default.
  for (const auto& title : {std::optional<ordered_json>(), std::optional(ordered_json())}) {
    const auto decoded =
        test_support::decodeEscPos(renderOk(EscPosRenderer("cp1252", 48), reportJob(title, {"x"})));
    ASSERT_FALSE(decoded.items.empty());
    const auto& first = decoded.items.front();
    EXPECT_EQ(first.text, "HISOBOT");
    EXPECT_EQ(first.style, (printing::LineStyle{printing::EscPos::Align::centre, true, true}));
    EXPECT_TRUE(decoded.errors.empty());
  }
}

TEST(EscPosRenderer, EndsWithAFeedAndTheCutUnlessThePayloadSaysOtherwise) {
  struct Case {
    const char* name;
    std::optional<ordered_json> cut;
    bool cuts;
  };
  // nullopt leaves the key out, while ordered_json() writes a null, and the two differ: a missing
  // key cuts and a null does not. Of the values present only a real true cuts, so "yes" and 1 are
  // not read as true.
  const Case cases[] = {
      {"Absent", std::nullopt, true},        {"True", ordered_json(true), true},
      {"False", ordered_json(false), false}, {"Null", ordered_json(), false},
      {"Text", ordered_json("yes"), false},  {"One", ordered_json(1), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ordered_json payload = printing_test::fixture("sale_receipt.json");
    if (c.cut) payload["cut"] = *c.cut;
    const auto bytes = renderOk(EscPosRenderer("cp1252", 48),
                                printing_test::jobOf(PrintJobType::receipt, payload));
    const auto decoded = test_support::decodeEscPos(bytes);
    ASSERT_GE(decoded.items.size(), 2u);
    // With a cut the printout ends in feed, cut, so the feed is second from the end; without one
    // it is the last item. The size check above keeps this iterator inside the list.
    const auto last = decoded.items.end() - (c.cuts ? 2 : 1);
    EXPECT_EQ(last->kind, Kind::feed);
    EXPECT_EQ(last->lines, 4);
    EXPECT_EQ(decoded.count(Kind::cut), c.cuts ? 1 : 0);
    EXPECT_TRUE(decoded.errors.empty()) << decoded.errors.front();
  }
}

TEST(EscPosRenderer, PrintsTheSharedLayoutWithItsImages) {
  const auto job =
      printing_test::jobOf(PrintJobType::receipt, printing_test::fixture("sale_receipt.json"));
  const auto decoded = test_support::decodeEscPos(renderOk(EscPosRenderer("cp1252", 48), job));
  EXPECT_TRUE(decoded.errors.empty());
  std::vector<std::string> layoutTexts;
  int layoutImages = 0;
  // The plain text renderer lays out the same job at the same 48 columns, so its lines tell which
  // texts and how many images the bytes must hold.
  for (const auto& line : printing::PlainTextRenderer(48, true).lines(job, nullptr)) {
    if (line.image) {
      ++layoutImages;
    } else {
      layoutTexts.push_back(line.text);
    }
  }
  EXPECT_EQ(decoded.textLines(), layoutTexts);
  EXPECT_EQ(static_cast<int>(decoded.images().size()), layoutImages);
  // Without this the comparison above would also pass with no image on either side.
  EXPECT_GE(layoutImages, 1);  // the QR code
}

TEST(EscPosRenderer, LineTheCodePageLacksGoesAsOneRasterBandAmongTheText) {
  const std::string uzbek = "Қовоқ сомса, ҳалим";
  // With no font size given, the band has to match text drawn at 20 pixels; the second round asks
  // for 30.
  for (const std::optional<int> fontSize : {std::optional<int>(), std::optional<int>(30)}) {
    SCOPED_TRACE(fontSize.value_or(0));
    const EscPosRenderer renderer("cp866", 32, 0, fontSize);
    const auto bytes = renderOk(renderer, reportJob(ordered_json("Меню"), {uzbek, "Борщ"}));
    const auto decoded = test_support::decodeEscPos(bytes);
    EXPECT_TRUE(decoded.errors.empty());
    // Title, rule, the band, Борщ, rule, feed, cut.
    ASSERT_EQ(decoded.items.size(), 7u);
    EXPECT_EQ(decoded.items[0].text, "Меню");
    EXPECT_EQ(decoded.items[2].kind, Kind::image);
    EXPECT_EQ(decoded.items[2].bands, 1);
    // Борщ follows the band as text: only the line that the page cannot hold is drawn, not the
    // rest of the report.
    EXPECT_EQ(decoded.items[3].text, "Борщ");

    printing::GlyphStyle style;
    style.pixelSize = fontSize.value_or(20);
    // 32 columns of 12 dots give the band a width of 384 dots.
    const auto drawn = printing::TextRasterizer::forFamily(printing::kBundledMonoFont)
                           ->drawLine(uzbek, style, 32 * 12);
    EXPECT_EQ(decoded.items[2].image, drawn);
    EXPECT_GT(drawn.inkCount(), 0);
    // No character went as a question mark: the text holds none, and the
    // band's data is all that follows its header up to Борщ.
    for (const auto& line : decoded.textLines()) EXPECT_EQ(line.find('?'), std::string::npos);
    const size_t band = bytes.find("\x1D\x76\x30");
    // The raster header takes 8 bytes: three for the command, one for the mode and two each for
    // width and height. The dots follow, rowBytes() for each row, and the next text must start
    // right after them.
    const size_t after = band + 8 + static_cast<size_t>(drawn.rowBytes() * drawn.height());
    EXPECT_EQ(bytes.substr(after, 5), "\x81\xAE\xE0\xE9\n");  // Борщ in cp866
  }
}

TEST(EscPosRenderer, ControlCharactersNeverReachThePrinter) {
  // A name holding ESC p would open the drawer; a line break starts a line.
  const char name[] = "Lavash\x1bp\x00\x19\x01 x2\nikkinchi";
  // The name holds a zero byte, so its length is passed along; sizeof counts the closing zero too,
  // hence the minus one.
  const auto job = reportJob(ordered_json("T\x1b@"), {std::string(name, sizeof name - 1),
                                                      "Osh \xff\xfe"
                                                      " end\r\n"});
  for (const char* encoding : {"utf-8", "cp1252"}) {
    SCOPED_TRACE(encoding);
    const auto decoded = test_support::decodeEscPos(renderOk(EscPosRenderer(encoding, 32), job));
    EXPECT_TRUE(decoded.errors.empty()) << decoded.errors.front();
    // Dropping ESC is enough to disarm the drawer command. Its "p" stays as an ordinary letter,
    // which gives "Lavashp x2" below.
    EXPECT_EQ(decoded.count(Kind::drawer), 0);
    const auto lines = decoded.textLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "T@");
    // Index 1 is the rule under the title. The line break inside the name makes two printed lines,
    // 2 and 3, so the "Osh" line is at 4.
    EXPECT_EQ(lines[2], "Lavashp x2");
    EXPECT_EQ(lines[3], "ikkinchi");
  }
  // Invalid UTF-8 prints as U+FFFD, which a code page lacks: a band there.
  const auto utf8 = test_support::decodeEscPos(renderOk(EscPosRenderer("utf-8", 32), job));
  // The two invalid bytes become one U+FFFD each, and the line break at the end leaves nothing in
  // the text.
  EXPECT_EQ(utf8.textLines()[4], "Osh \uFFFD\uFFFD end");
  const auto cp1252 = test_support::decodeEscPos(renderOk(EscPosRenderer("cp1252", 32), job));
  EXPECT_EQ(cp1252.images().size(), 1u);
}

TEST(EscPosRenderer, UnknownEncodingPrintsUtf8AfterOneWarning) {
  // The capture starts before the renderer is built, so a warning from the constructor is counted
  // as well.
  core::ScopedLogCapture logs;
  const EscPosRenderer renderer("koi8-r", 32);
  const auto job = reportJob(ordered_json("Итог"), {"Қовоқ"});
  const auto first = test_support::decodeEscPos(renderOk(renderer, job));
  const auto second = test_support::decodeEscPos(renderOk(renderer, job));
  // Still one warning after two jobs: it belongs to the renderer, not to each printout.
  EXPECT_EQ(logs.count(core::LogLevel::warning, "cashier.print", "koi8-r"), 1u);
  // No code page is selected, and Қовоқ goes as UTF-8 text where cp866 would need an image.
  EXPECT_EQ(first.codePage, std::nullopt);
  EXPECT_EQ(first.textLines()[2], "Қовоқ");
  EXPECT_TRUE(first.images().empty());
  EXPECT_EQ(second.textLines(), first.textLines());

  // A second capture, so the warning above is not counted here. Upper-case "UTF-8" has to be known
  // too.
  core::ScopedLogCapture quiet;
  (void)EscPosRenderer("UTF-8", 32);
  (void)EscPosRenderer("cp866", 32);
  EXPECT_EQ(quiet.count(core::LogLevel::warning, "cashier.print"), 0u);
}

TEST(EscPosRenderer, LeftMarginIsSentWhenSet) {
  const auto job = reportJob(ordered_json("T"), {"x"});
  EXPECT_EQ(
      test_support::decodeEscPos(renderOk(EscPosRenderer("cp866", 46, 24), job)).leftMarginDots,
      24);
  // A margin of 0 sends no GS L at all, rather than one that sets zero.
  const auto bytes = renderOk(EscPosRenderer("cp866", 48, 0), job);
  EXPECT_EQ(bytes.find("\x1D\x4C"), std::string::npos);
}

TEST(EscPosRenderer, JobsOfTheWrongShapeAreErrorsNotCrashes) {
  struct Case {
    const char* name;
    PrintJobType type;
    ordered_json payload;
  };
  // The first two payloads are no objects; the others hold a value of the wrong type. In these
  // braces {{"a", 1}} becomes an object, as it is a list of pairs that start with a string, while
  // {"a", 2} becomes an array.
  const Case cases[] = {
      {"PayloadArray", PrintJobType::receipt, ordered_json::array({1, 2})},
      {"PayloadText", PrintJobType::kitchenTicket, ordered_json("receipt")},
      {"TitleNumber", PrintJobType::report, {{"title", 5}, {"lines", {"a"}}}},
      {"LinesObject", PrintJobType::report, {{"title", "T"}, {"lines", {{"a", 1}}}}},
      {"LineNumber", PrintJobType::custom, {{"title", "T"}, {"lines", {"a", 2}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = EscPosRenderer("cp866", 32).render(printing_test::jobOf(c.type, c.payload));
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.error().empty());
    // An error carries no bytes, so half a printout cannot go out with it.
    EXPECT_TRUE(result.bytes().empty());
  }
}

}  // namespace
