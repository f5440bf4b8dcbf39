/*
 * Checks how a ticket number becomes a sequence of audio clips. queueTicketSpeechNumber turns the
 * ticket text into a number or nothing, uzbekNumberSpeechParts breaks a number into clip keys, and
 * numberAudioSegments places each key's clip on one timeline in a single recording. The tests tie
 * these stages together through the shared key list, so a change to the keys has to be made in the
 * segment table and the number splitter as well. Parameterised suites hold the worked examples,
 * and a sweep covers the numbers from 1 to 99,999.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "core/constants/number_audio_segments.h"
#include "core/constants/speech_clip_keys.h"
#include "core/utils/ticket_speech.h"

namespace {

using Parts = std::vector<std::string>;

// The separator depends on out being empty, so no space leads the text, and an empty list gives an
// empty text. Comparing joined texts makes a mismatch readable as one line, such as 1 hundred 5.
std::string joined(const Parts& parts) {
  std::string out;
  for (const auto& p : parts) out += (out.empty() ? "" : " ") + p;
  return out;
}

TEST(SpeechClipKeys, AreFortyDistinctKeys) {
  // A set collapses duplicates, so a repeated key shows up as a size below 40.
  const std::set<std::string_view> distinct(core::kSpeechClipKeys.begin(),
                                            core::kSpeechClipKeys.end());
  EXPECT_EQ(distinct.size(), 40u);
  for (const char* key : {"1", "9", "10", "90", "hundred", "100", "900", "thousand", "1000", "9000",
                          "10000", "ready"}) {
    EXPECT_TRUE(core::isSpeechClipKey(key)) << key;
  }
  // These have no clip of their own because they are spoken in pieces: 11 is 10 then 1, and 110 is
  // 1, hundred, 10. Matching is case-sensitive, so Ready is not a key.
  for (const char* key : {"0", "11", "19", "99", "110", "11000", "20000", "", "Ready"}) {
    EXPECT_FALSE(core::isSpeechClipKey(key)) << key;
  }
}

// A key without a clip is skipped when spoken, and a clip without a key is
// never reached: the two tables must name the same forty keys.
TEST(NumberAudioSegments, CoverExactlyTheClipKeysBackToBack) {
  std::set<std::string_view> segmentKeys;
  double previousEnd = 0.0;
  for (const auto& [key, segment] : core::numberAudioSegments) {
    segmentKeys.insert(key);
    // The table is walked in its own order: the first segment must start at 0.0 and each later one
    // where the one before ended. Changing the length of one clip therefore means shifting the
    // start and end of those after it.
    EXPECT_DOUBLE_EQ(segment.start, previousEnd) << key;
    EXPECT_LT(segment.start, segment.end) << key;
    previousEnd = segment.end;
  }
  const std::set<std::string_view> clipKeys(core::kSpeechClipKeys.begin(),
                                            core::kSpeechClipKeys.end());
  EXPECT_EQ(segmentKeys, clipKeys);
  EXPECT_EQ(core::numberAudioSegmentOf("ready")->start, 27.437);
  EXPECT_FALSE(core::numberAudioSegmentOf("11").has_value());
}

struct SpeechCase {
  int64_t number;
  Parts parts;
};

class UzbekNumberSpeech : public testing::TestWithParam<SpeechCase> {};

TEST_P(UzbekNumberSpeech, SpellsTheNumberAsClipKeys) {
  EXPECT_EQ(joined(core::uzbekNumberSpeechParts(GetParam().number)), joined(GetParam().parts));
}

// An exact hundred or thousand has a single clip, but with a remainder it becomes digit plus word:
// 100 is one part, 101 is 1, hundred, 1. The rest after the thousands follows the same rule, so
// 1100 ends in 100. Zero gives no parts, and a minus sign is dropped.
INSTANTIATE_TEST_SUITE_P(
    Examples, UzbekNumberSpeech,
    testing::Values(
        SpeechCase{0, {}}, SpeechCase{7, {"7"}}, SpeechCase{11, {"10", "1"}},
        SpeechCase{15, {"10", "5"}}, SpeechCase{20, {"20"}}, SpeechCase{42, {"40", "2"}},
        SpeechCase{100, {"100"}}, SpeechCase{101, {"1", "hundred", "1"}},
        SpeechCase{105, {"1", "hundred", "5"}}, SpeechCase{110, {"1", "hundred", "10"}},
        SpeechCase{150, {"1", "hundred", "50"}}, SpeechCase{999, {"9", "hundred", "90", "9"}},
        SpeechCase{1000, {"1000"}}, SpeechCase{1005, {"1", "thousand", "5"}},
        SpeechCase{1100, {"1", "thousand", "100"}}, SpeechCase{2500, {"2", "thousand", "500"}},
        SpeechCase{10000, {"10000"}}, SpeechCase{12000, {"10", "2", "thousand"}},
        SpeechCase{20000, {"20", "thousand"}},
        SpeechCase{99999, {"90", "9", "thousand", "9", "hundred", "90", "9"}},
        SpeechCase{100000, {"100", "thousand"}}, SpeechCase{-5, {"5"}},
        SpeechCase{-1100, {"1", "thousand", "100"}}));

TEST(UzbekNumberSpeechRange, EveryPartUpToTheLargestTicketIsAClip) {
  for (int64_t n = 1; n <= 99'999; ++n) {
    const Parts parts = core::uzbekNumberSpeechParts(n);
    ASSERT_FALSE(parts.empty()) << n;
    // ASSERT leaves the test at the first bad number instead of reporting thousands of similar
    // failures.
    for (const auto& p : parts) ASSERT_TRUE(core::isSpeechClipKey(p)) << n << ": " << p;
  }
}

TEST(UzbekNumberSpeechRange, TheExtremesOfTheIntegerRangeAreSpokenWithoutOverflow) {
  // The magnitude of the lowest value does not fit in int64_t, so simply negating it would
  // overflow.
  const int64_t lowest = std::numeric_limits<int64_t>::min();
  const int64_t highest = std::numeric_limits<int64_t>::max();
  // 9 223 372 036 854 775 808 and ...807 differ only in the last unit.
  Parts low = core::uzbekNumberSpeechParts(lowest);
  Parts high = core::uzbekNumberSpeechParts(highest);
  ASSERT_FALSE(low.empty());
  EXPECT_EQ(low.back(), "8");
  EXPECT_EQ(high.back(), "7");
  // With the differing last unit removed, the two sequences must match part for part.
  low.pop_back();
  high.pop_back();
  EXPECT_EQ(low, high);
  EXPECT_EQ(low.front(), "9");
}

// The name becomes the test's suffix through the lambda below, so it must be unique and made of
// letters and digits. An empty number means there is nothing to announce.
struct TicketNumberCase {
  const char* name;
  const char* ticket;
  std::optional<int64_t> number;
};

class QueueTicketSpeechNumber : public testing::TestWithParam<TicketNumberCase> {};

TEST_P(QueueTicketSpeechNumber, ReadsTheNumberToAnnounce) {
  EXPECT_EQ(core::queueTicketSpeechNumber(GetParam().ticket), GetParam().number);
}

// Zero and negative numbers are refused here, although the splitter itself accepts them. T-12 is
// refused whole rather than read as 12, 0x1F is 16 + 15 = 31, and twenty nines exceed the 64-bit
// range.
INSTANTIATE_TEST_SUITE_P(
    Tickets, QueueTicketSpeechNumber,
    testing::Values(TicketNumberCase{"LeadingZeros", "0042", 42},
                    TicketNumberCase{"Zero", "0", std::nullopt},
                    TicketNumberCase{"Negative", "-3", std::nullopt},
                    TicketNumberCase{"Letters", "T-12", std::nullopt},
                    TicketNumberCase{"Empty", "", std::nullopt},
                    TicketNumberCase{"Blank", "   ", std::nullopt},
                    TicketNumberCase{"Padded", " 17 ", 17}, TicketNumberCase{"PlusSign", "+8", 8},
                    TicketNumberCase{"Hexadecimal", "0x1F", 31},
                    TicketNumberCase{"BeyondRange", "99999999999999999999", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
