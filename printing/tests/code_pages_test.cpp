/*
 * Compares the printer code page tables with glibc's iconv for the bytes 0x80 to 0xFF, in both
 * directions. iconvDecode supplies the reference character, and the page that findCodePage returns
 * has to decode the byte to it and encode it back. A second test pins the printer's page numbers,
 * the name lookup and characters that must not encode.
 */
#include <gtest/gtest.h>

#include <iconv.h>

#include <cstdint>
#include <optional>
#include <string>

#include "printing/code_pages.h"

namespace {

/// What glibc makes of one byte in `charset`; none where it has no character.
std::optional<char32_t> iconvDecode(const char* charset, uint8_t byte) {
  // Naming the byte order keeps iconv from writing a byte order mark, so one character is exactly
  // four bytes.
  const iconv_t cd = iconv_open("UTF-32LE", charset);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  char in[1] = {static_cast<char>(byte)};
  char out[8] = {};
  char* inPtr = in;
  char* outPtr = out;
  size_t inLeft = 1;
  size_t outLeft = sizeof out;
  const size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  // Four of the eight bytes left means one character came out; an undefined byte makes iconv
  // return -1.
  if (done == static_cast<size_t>(-1) || outLeft != sizeof out - 4) return std::nullopt;
  char32_t cp = 0;
  // Built from the highest byte down, whatever the host's byte order: 16 04 00 00 gives U+0416.
  for (int i = 3; i >= 0; --i) cp = (cp << 8) | static_cast<unsigned char>(out[i]);
  return cp;
}

TEST(CodePages, EveryTableMatchesIconvOnAllUpperBytes) {
  const std::pair<const char*, const char*> charsets[] = {
      {"cp437", "CP437"},   {"cp866", "CP866"},       {"cp1252", "CP1252"},
      {"cp1251", "CP1251"}, {"latin1", "ISO-8859-1"},
  };
  // A page added without a row here stops the test, so it cannot go uncompared.
  ASSERT_EQ(printing::codePages().size(), std::size(charsets));
  for (const auto& [name, charset] : charsets) {
    SCOPED_TRACE(name);
    const printing::CodePage* page = printing::findCodePage(name);
    ASSERT_NE(page, nullptr);
    // An int, because a uint8_t would wrap from 0xFF to 0 and the loop would not end.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
      const auto expected = iconvDecode(charset, static_cast<uint8_t>(byte));
      EXPECT_EQ(page->decode(static_cast<uint8_t>(byte)), expected) << "byte " << byte;
      if (expected) {
        EXPECT_EQ(page->encode(*expected), byte) << "U+" << std::hex << uint32_t{*expected};
      }
    }
  }
}

TEST(CodePages, NumbersNamesAndWhatAPageLacks) {
  const std::pair<const char*, int> numbers[] = {
      {"cp437", 0}, {"cp866", 17}, {"cp1252", 16}, {"cp1251", 46}, {"latin1", 16}, {" CP866 ", 17},
  };
  for (const auto& [name, number] : numbers) {
    SCOPED_TRACE(name);
    ASSERT_NE(printing::findCodePage(name), nullptr);
    EXPECT_EQ(printing::findCodePage(name)->escPosPage, number);
  }
  EXPECT_EQ(printing::findCodePage("utf-8"), nullptr);
  EXPECT_EQ(printing::findCodePage("koi8-r"), nullptr);

  const printing::CodePage& cp866 = *printing::findCodePage("cp866");
  EXPECT_EQ(cp866.encode(U'Б'), 0x81);
  EXPECT_EQ(cp866.encode(U'A'), 'A');
  // The Uzbek letters and the Latin-script apostrophes are on no page.
  for (const char32_t cp : {U'Қ', U'Ғ', U'Ҳ', U'ʻ', U'ʼ'}) {
    for (const printing::CodePage& page : printing::codePages()) {
      EXPECT_EQ(page.encode(cp), std::nullopt) << page.name << " U+" << std::hex << uint32_t{cp};
    }
  }
  EXPECT_EQ(cp866.encode(U'Ў'), 0xF6);  // cp866 does hold the short U
}

}  // namespace
