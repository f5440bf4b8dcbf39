/*
 * Checks the receipt and ticket layout that the renderers share, through PlainTextRenderer.
 * plainText returns the whole printout for comparison with golden text, while textLines returns
 * the lines without images for tests that look at single texts. QR codes are tested by reading the
 * drawn image back with ZXing. Most payloads are small and written in place; the sale receipt
 * comes from a fixture, and tests that change it work on their own copy.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

// The reader's texts as UTF-8, as its next release gives them anyway.
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>
#include <nlohmann/json.hpp>

#include "core/utils/json_parse.h"
#include "printing/plain_text_renderer.h"
#include "printing/receipt_template.h"
#include "printing_fixtures.h"

namespace {

using nlohmann::ordered_json;
using printing::PlainTextRenderer;
using printing::PrintJobType;

std::string plainText(const printing::PrintJob& job, int width = 48,
                      const std::optional<printing::ReceiptTemplate>& tmpl = std::nullopt) {
  auto result = PlainTextRenderer(width, false).render(job, tmpl);
  EXPECT_TRUE(result.ok()) << result.error();
  return result.bytes();
}

// Takes the renderer's lines before they are joined into bytes, so the texts carry no style marks.
// Images are skipped, which means that an index counts text lines only.
std::vector<std::string> textLines(const printing::PrintJob& job, int width = 48) {
  std::vector<std::string> lines;
  for (const auto& line : PlainTextRenderer(width, true).lines(job, nullptr)) {
    if (!line.image) lines.push_back(line.text);
  }
  return lines;
}

// Looks within one line at a time, so a text that was wrapped over two lines is not found.
bool holds(const std::vector<std::string>& lines, const std::string& part) {
  for (const auto& line : lines) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

ordered_json saleReceipt() {
  return printing_test::fixture("sale_receipt.json");
}

TEST(ReceiptLayout, SaleReceiptGolden) {
  for (const int width : {48, 32}) {
    SCOPED_TRACE(width);
    const auto job = printing_test::jobOf(PrintJobType::receipt, saleReceipt());
    EXPECT_EQ(plainText(job, width),
              printing_test::fixtureText("sale_receipt_" + std::to_string(width) + ".txt"));
  }
}

TEST(ReceiptLayout, PreCheckShowsItsHeadingAndUnpaidAndNoFiscalBlock) {
  ordered_json payload = saleReceipt();
  // The payments are emptied to bring out the unpaid line. The fiscal data stays in the payload,
  // and the receipt made from it below proves that the job type is what hides the block.
  payload["payments"] = ordered_json::array();
  const auto preCheck = textLines(printing_test::jobOf(PrintJobType::preReceipt, payload));
  EXPECT_TRUE(holds(preCheck, "HISOB (PRE-CHEK)"));
  EXPECT_TRUE(holds(preCheck, "To'lov qilinmagan"));
  EXPECT_FALSE(holds(preCheck, "FISKAL CHEK"));
  const auto receipt = textLines(printing_test::jobOf(PrintJobType::receipt, payload));
  EXPECT_FALSE(holds(receipt, "HISOB (PRE-CHEK)"));
  EXPECT_TRUE(holds(receipt, "FISKAL CHEK"));
}

TEST(ReceiptLayout, KitchenTicketGolden) {
  const ordered_json payload = core::parseOrderedJson(R"({
    "labels": {"place": "Joy", "date": "Sana", "orderNote": "Izoh"},
    "stationName": "Grill", "orderNo": "A-17", "placeName": "Stol 4",
    "createdAt": "2025-03-05T14:07:09Z",
    "items": [{"name": "Shashlik", "quantity": 4, "modifiers": ["Sous: Achchiq"],
               "note": "Yaxshi pishgan"},
              {"name": "Go'sht", "weight": 0.5, "variant": "Qo'y"}]})");
  // Headings are centred: "Grill" leaves 27 of 32 columns, so 13 spaces go before it. Label and
  // value are pushed to the two edges, as in 3 + 23 + 6 for "Joy" and "Stol 4". The time is
  // printed as written, without seconds or a shift of zone. An item without a quantity shows its
  // weight in kg.
  EXPECT_EQ(plainText(printing_test::jobOf(PrintJobType::kitchenTicket, payload), 32),
            "             Grill\n"
            "             #A-17\n"
            "Joy                       Stol 4\n"
            "Sana            05.03.2025 14:07\n"
            "--------------------------------\n"
            "4 x Shashlik\n"
            "  + Sous: Achchiq\n"
            "  Izoh: Yaxshi pishgan\n"
            "0.5 kg x Go'sht (Qo'y)\n"
            "--------------------------------\n");

  const auto heading = [](const char* json) {
    return textLines(
        printing_test::jobOf(PrintJobType::kitchenTicket, core::parseOrderedJson(json)), 32);
  };
  // A station name of spaces counts as missing, so the category takes its place. With both present
  // the station wins, and with neither there is no heading line.
  EXPECT_EQ(heading(R"({"stationName": "  ", "categoryName": "Ichimliklar"})"),
            std::vector<std::string>{"Ichimliklar"});
  EXPECT_EQ(heading(R"({"stationName": "Bar", "categoryName": "Ichimliklar"})"),
            std::vector<std::string>{"Bar"});
  EXPECT_TRUE(heading(R"({"stationName": " "})").empty());
}

TEST(ReceiptLayout, TemplateOrdersAndHidesBlocks) {
  printing::ReceiptTemplate tmpl;
  tmpl.sections = {{"totals", true, nullptr},
                   {"shopHeader", false, nullptr},
                   {"coupon", true, nullptr},
                   {"items", false, nullptr}};
  const auto job = printing_test::jobOf(PrintJobType::receipt, saleReceipt());
  const auto text = plainText(job, 48, tmpl);
  // Both blocks have data in the receipt, so only the template's false can keep them out.
  EXPECT_EQ(text.find("Choyxona Bahor"), std::string::npos);
  EXPECT_EQ(text.find("Lavash"), std::string::npos);
  // Totals first, the other blocks after in the catalog's order.
  EXPECT_EQ(text.rfind("Jami", 0), 0u) << text;
  // The search is case-sensitive, so "JAMI" is a different text from the "Jami" that opens the
  // printout.
  EXPECT_LT(text.find("JAMI"), text.find("Chek #A-17"));
  EXPECT_LT(text.find("Chek #A-17"), text.find("Rahmat!"));
}

TEST(ReceiptLayout, WrapsLongTextsAtCharactersNotBytes) {
  ordered_json payload = core::parseOrderedJson(R"({"items": [], "footer": []})");
  // 40 Cyrillic letters: 80 bytes, 40 characters.
  std::string name;
  for (int i = 0; i < 40; ++i) name += "Ж";
  payload["items"].push_back({{"name", name}, {"quantity", 1}, {"totalPrice", 5.0}});
  const auto lines = textLines(printing_test::jobOf(PrintJobType::receipt, payload), 32);
  ASSERT_GE(lines.size(), 2u);
  // 32 letters of two bytes are the first 64 bytes, and the other 8 letters go to the next line.
  // Counting bytes would have broken the name after 16 letters.
  EXPECT_EQ(lines[0], name.substr(0, 32 * 2));
  EXPECT_EQ(lines[1], name.substr(32 * 2));
}

TEST(ReceiptLayout, OptionalKeysOfAnotherTypeAreLeftOut) {
  // Only the total and the first footer text have a usable type here. A wrong type drops that
  // value alone and the receipt still prints, whereas a report with such a value is refused.
  const ordered_json payload = core::parseOrderedJson(R"({
    "labels": ["not", "a", "map"], "shopName": 42, "orderNo": {"n": 1},
    "guestCount": "3", "items": {"name": "Osh"}, "subtotal": "many",
    "total": 1000.0, "payments": [5, {"methodLabel": 7, "amount": "x"}],
    "qr": "https://fiscal.example", "footer": ["Rahmat", 3], "logoBits": [1, 2]})");
  const auto lines = textLines(printing_test::jobOf(PrintJobType::receipt, payload), 32);
  // 11 spaces and the 5 characters of "1 000" make 16 columns, half of the 32, which is what a
  // line in double width holds.
  EXPECT_EQ(lines, (std::vector<std::string>{std::string(11, ' ') + "1 000", std::string(32, '-'),
                                             "Rahmat"}));
}

TEST(ReceiptLayout, MoneyCarriesThePayloadsCurrencyWhenShown) {
  struct Case {
    ordered_json currency;
    bool show;
    const char* total;
  };
  const Case cases[] = {
      {"UZS", true, "12 000 so'm"},
      {"USD", true, "12 000 USD"},
      {"USD", false, "12 000"},
      {nullptr, false, "12 000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.total);
    ordered_json payload{{"showCurrency", c.show}, {"total", 12000.0}};
    // A null case leaves the key out of the payload instead of writing a null.
    if (!c.currency.is_null()) payload["currency"] = c.currency;
    const auto lines = textLines(printing_test::jobOf(PrintJobType::receipt, payload), 48);
    ASSERT_FALSE(lines.empty());
    // Only the end of the line is compared, so the padding before the amount does not matter. UZS
    // is shown as "so'm" and USD as its code.
    EXPECT_EQ(lines[0].substr(lines[0].size() - std::string(c.total).size()), c.total);
  }
}

/// What a phone's camera reads from a printed code.
std::string readQr(const printing::MonoBitmap& image) {
  // Starts as white paper, one byte a pixel; each printed dot becomes black, since the reader
  // expects dark modules on a light ground.
  std::vector<uint8_t> grey(static_cast<size_t>(image.width() * image.height()), 255);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.dot(x, y)) grey[static_cast<size_t>(y * image.width() + x)] = 0;
    }
  }
  const auto result = ZXing::ReadBarcode(
      ZXing::ImageView(grey.data(), image.width(), image.height(), ZXing::ImageFormat::Lum),
      ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode));
  // An unreadable image gives an empty text, which the caller's comparison then reports.
  return result.isValid() ? result.text() : std::string();
}

TEST(ReceiptLayout, QrCodeReadsBackAsItsData) {
  const ordered_json payload = saleReceipt();
  for (const int width : {48, 32}) {
    SCOPED_TRACE(width);
    const auto lines = PlainTextRenderer(width, true)
                           .lines(printing_test::jobOf(PrintJobType::receipt, payload), nullptr);
    int codes = 0;
    for (const auto& line : lines) {
      if (!line.image) continue;
      ++codes;
      EXPECT_EQ(readQr(*line.image), payload["qr"]["data"].get<std::string>());
      EXPECT_EQ(line.image->width() % 5, 0);  // whole modules of "moduleSize" dots
    }
    // Without this count the test would pass on a receipt that printed no code at all.
    EXPECT_EQ(codes, 1);
  }
}

TEST(ReceiptLayout, QrTooLongForACodePrintsItsText) {
  // The largest QR code holds 2,953 bytes, and lower-case letters need its byte mode, so 3,000 do
  // not fit.
  const std::string data(3000, 'a');
  const ordered_json payload{{"qr", {{"data", data}, {"moduleSize", 5}}}};
  const auto lines = PlainTextRenderer(48, true).lines(
      printing_test::jobOf(PrintJobType::receipt, payload), nullptr);
  std::string printed;
  for (const auto& line : lines) {
    EXPECT_EQ(line.image, nullptr);
    printed += line.text;
  }
  // The lines are joined again before comparing: wrapping may split the text but not add or lose a
  // character.
  EXPECT_EQ(printed, data);

  // Even the smallest QR code, 21 modules wide, would take 840 dots at this size, while 32 columns
  // have 384.
  const ordered_json small{{"qr", {{"data", "https://fiscal.example/c?r=71"}, {"moduleSize", 40}}}};
  const auto qr = PlainTextRenderer(32, true).lines(
      printing_test::jobOf(PrintJobType::receipt, small), nullptr);
  ASSERT_EQ(qr.size(), 1u);
  ASSERT_NE(qr[0].image, nullptr);
  EXPECT_LE(qr[0].image->width(), 32 * 12);  // the module shrinks to fit the paper
}

TEST(ReceiptLayout, MarkupMarksStylesAndImages) {
  // 16 dots are two bytes a row, so the two rows need the four bytes given.
  const ordered_json payload{{"shopName", "Bahor"},
                             {"logoBits", {{"width", 16}, {"height", 2}, {"bits", {1, 2, 3, 4}}}},
                             {"labels", {{"thanks", "Rahmat!"}}}};
  const auto result =
      PlainTextRenderer(32, true).render(printing_test::jobOf(PrintJobType::receipt, payload));
  ASSERT_TRUE(result.ok());
  // An image is written as one line with its size. The literals are split after \x04 because B and
  // a are hex digits: written together, "\x04Ba" would be read as a single escape.
  EXPECT_EQ(result.bytes(),
            "\x05image 16x2\n"
            "\x02\x03\x04"
            "Bahor\n" +
                std::string(32, '-') +
                "\n"
                "\x02\x04"
                "Rahmat!\n");
}

}  // namespace
