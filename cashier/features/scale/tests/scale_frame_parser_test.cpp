/*
 * Checks the search for weight frames, "WS" with a sign and six digits, in a serial stream that
 * may be cut at any byte. Tables fix the single rules, a plain regex model then runs beside the
 * buffer on random streams, and a megabyte of noise shows that the carried text stays short. The
 * random generators have fixed seeds, so a failing stream comes back on the next run.
 */
#include "cashier/features/scale/domain/scale_frame_parser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace cashier {
namespace {

using Grams = std::vector<int64_t>;

// The number of characters a pending text holds (U+FFFD is one).
std::size_t characters(const std::string& utf8) {
  // Bytes of the form 10xxxxxx continue a character and are skipped: of EF BF BD only EF counts,
  // which gives 1.
  std::size_t n = 0;
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// The text must be the nine characters of a frame and nothing else, so a leading space, a trailing
// \r or a seventh digit gives no value. A minus before zeros gives plain 0.
TEST(ParseScaleWeightGrams, TakesOnlyATextThatIsOneFrame) {
  const struct {
    const char* text;
    std::optional<int64_t> grams;
  } cases[] = {
      {"WS+001250", 1250},          {"WS-000015", -15},           {"WS-000000", 0},
      {"WS+999999", 999999},        {"ws+001250", std::nullopt},  {"WS 001250", std::nullopt},
      {"WS+01250", std::nullopt},   {" WS+000001", std::nullopt}, {"WS+000001\r", std::nullopt},
      {"WS+0000010", std::nullopt}, {"WS+00a001", std::nullopt},  {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseScaleWeightGrams(c.text), c.grams);
  }
}

// After a read, what is kept starts at the last W and is cut to its last 8 characters. "WS+01250x"
// has 9, so it loses its W and waits as "S+01250x", which can no longer become a frame. "WS+01250"
// has 8 and is kept whole, so a following "0" completes 12500.
TEST(ScaleFrameBuffer, FindsExactlyTheFramesTheStreamHolds) {
  const std::string noise300(300, 'n');
  // In "WS+0007009" the first six digits make 700, and the 9 left over is dropped because no W
  // comes before it. The literal with \x80 is split in two because the digits after it would
  // otherwise be read as part of the escape.
  const struct {
    const char* name;
    std::vector<std::string> reads;
    // Needs one entry for every read, as the loop below uses the same index for both.
    std::vector<Grams> found;  // per read
    std::string pendingAfter;
  } cases[] = {
      {"three frames", {"WS+001250", "WS-000015", "WS-000000"}, {{1250}, {-15}, {0}}, ""},
      {"three non-frames", {"ws+001250", "WS 001250", "WS+01250x"}, {{}, {}, {}}, "S+01250x"},
      {"a frame split over two reads", {"WS+0012", "50"}, {{}, {1250}}, ""},
      {"two frames in one read", {"WS+001250WS+001260"}, {{1250, 1260}}, ""},
      {"a tenth digit is dropped", {"WS+0007009"}, {{700}}, ""},
      {"a read ending in W keeps it", {"noise W"}, {{}}, "W"},
      {"a read without a W leaves nothing", {"WS+001250 noise"}, {{1250}}, ""},
      {"a short frame waits, then completes", {"WS+01250", "0"}, {{}, {12500}}, ""},
      {"noise before a frame in one read", {noise300 + "WS+000042"}, {{42}}, ""},
      {"a frame outside the last 256 is lost", {"WS+000042" + noise300}, {{}}, ""},
      {"a byte above 127 destroys one frame only",
       {"WS+001250WS+00\x80"
        "250WS+001270"},
       {{1250, 1270}},
       ""},
      {"the text before a frame goes with it", {" WS+000001", "\rWS+000002\r"}, {{1}, {2}}, ""},
      {"the tail is cut to its last 8", {"Wabcdefghij"}, {{}}, "cdefghij"},
      {"a byte above 127 waits as U+FFFD", {"WS+\xff"}, {{}}, "WS+\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScaleFrameBuffer buffer;
    for (std::size_t i = 0; i < c.reads.size(); ++i) {
      EXPECT_EQ(buffer.addBytes(c.reads[i]), c.found[i]) << "read " << i;
    }
    EXPECT_EQ(buffer.pending(), c.pendingAfter);
  }
}

TEST(ScaleFrameBuffer, ClearDropsWhatWaits) {
  ScaleFrameBuffer buffer;
  EXPECT_TRUE(buffer.addBytes("WS+0012").empty());
  buffer.clear();
  // Without the clear, "50" would complete the waiting frame to 1250, as in the table above.
  EXPECT_TRUE(buffer.addBytes("50").empty());
  EXPECT_EQ(buffer.pending(), "");
}

// The rules as written, step by step, with the frame pattern itself: what
// the byte scan must agree with on any stream cut at any byte.
class ReferenceBuffer {
 public:
  Grams addBytes(const std::string& bytes) {
    // One '#' stands for one byte above 127, so lengths count characters here. This holds because
    // the streams of the test contain no '#' of their own.
    for (const char b : bytes) m_text += static_cast<unsigned char>(b) > 127 ? '#' : b;
    // The cut comes before the search, so a frame further back than 256 characters is lost even
    // when it arrived whole.
    if (m_text.size() > 256) m_text.erase(0, m_text.size() - 256);
    Grams found;
    std::smatch match;
    while (std::regex_search(m_text, match, m_pattern)) {
      found.push_back(*parseScaleWeightGrams(match.str(0)));
      // Erases from the start of the text to the end of the match, so what stood before the frame
      // goes with it. The match points into the text, so its value is taken before this.
      m_text.erase(0, static_cast<std::size_t>(match.position(0) + match.length(0)));
    }
    const auto lastW = m_text.rfind('W');
    m_text = lastW == std::string::npos ? std::string() : m_text.substr(lastW);
    // Eight is one less than a frame, so an unfinished frame always fits.
    if (m_text.size() > 8) m_text.erase(0, m_text.size() - 8);
    return found;
  }
  [[nodiscard]] std::string pending() const {
    std::string out;
    for (const char c : m_text) out += c == '#' ? std::string("\xEF\xBF\xBD") : std::string(1, c);
    return out;
  }

 private:
  std::string m_text;
  const std::regex m_pattern{std::string(scaleFrameRegex)};
};

TEST(ScaleFrameBuffer, AgreesWithThePatternOnStreamsCutAnywhere) {
  std::mt19937 random(20260101);
  const std::string alphabet = "WS+-0123456789 wsx\r\n";
  // Gives a number from 0 to n - 1.
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int stream = 0; stream < 200; ++stream) {
    SCOPED_TRACE("stream " + std::to_string(stream));
    ScaleFrameBuffer buffer;
    ReferenceBuffer reference;
    for (int read = 0; read < 40; ++read) {
      std::string bytes;
      // Zero pieces make an empty read, which both buffers have to take as well.
      const int pieces = pick(12);
      for (int p = 0; p < pieces; ++p) {
        switch (pick(4)) {
          case 0: {  // a whole frame, sometimes cut short
            char frame[16];
            std::snprintf(frame, sizeof frame, "WS%c%06d", pick(2) ? '+' : '-', pick(1000000));
            // Keeps 5 to 9 characters of the nine, so about one frame in five stays whole and the
            // others wait for digits that may not come.
            bytes += std::string(frame).substr(0, 5 + static_cast<std::size_t>(pick(5)));
            break;
          }
          case 1:
            bytes += static_cast<char>(0x80 + pick(128));
            break;
          case 2:
            bytes += std::string(static_cast<std::size_t>(pick(40)), 'n');
            break;
          default:
            bytes += alphabet[static_cast<std::size_t>(pick(static_cast<int>(alphabet.size())))];
        }
      }
      // About one read in twenty pushes all earlier text out of the 256 characters with 300
      // fillers and ends in a frame that must still be found.
      if (pick(20) == 0) {
        bytes.append(300, 'z');
        bytes += "WS+000777";
      }
      // Stops at the first difference, since the two carried texts would differ from there on.
      ASSERT_EQ(buffer.addBytes(bytes), reference.addBytes(bytes));
      ASSERT_EQ(buffer.pending(), reference.pending());
    }
  }
}

TEST(ScaleFrameBuffer, NeverCarriesMoreThanEightCharactersOverAMegabyteOfNoise) {
  std::mt19937 random(7);
  std::string megabyte(1 << 20, '\0');
  for (auto& byte : megabyte) byte = static_cast<char>(random() & 0xFF);
  // Two frames in every read: one inside its last 256 characters, one before them.
  for (std::size_t read = 0; read < megabyte.size(); read += 4096) {
    // A read has 4096 bytes and its last 256 begin at 3840, so the frame at 100 is passed over and
    // the one at 4000 is found. That is why 123 is the one weight expected below.
    megabyte.replace(read + 100, 9, "WS+000999");
    megabyte.replace(read + 4000, 9, "WS+000123");
  }
  ScaleFrameBuffer buffer;
  std::size_t frames = 0;
  for (std::size_t at = 0; at < megabyte.size(); at += 4096) {
    for (const int64_t grams : buffer.addBytes(std::string_view(megabyte).substr(at, 4096))) {
      EXPECT_EQ(grams, 123);
      ++frames;
    }
    // Characters are counted, not bytes, since eight replacement characters take 24 bytes.
    ASSERT_LE(characters(buffer.pending()), ScaleFrameBuffer::kMaxCarried);
  }
  EXPECT_EQ(frames, megabyte.size() / 4096) << "one frame of each read";
}

}  // namespace
}  // namespace cashier
