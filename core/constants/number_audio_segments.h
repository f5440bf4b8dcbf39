#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace core {

/// One clip of the recorded number words: where it starts and ends, in seconds.
struct NumberAudioSegment {
  double start = 0;
  double end = 0;
};

/// The clips of "audio/numbers.mp3", one per key of kSpeechClipKeys; they
/// follow each other without gaps.
inline constexpr std::array<std::pair<std::string_view, NumberAudioSegment>, 40>
    numberAudioSegments{{
        {"1", {0.0, 0.395}},
        {"2", {0.395, 0.95}},
        {"3", {0.95, 1.315}},
        {"4", {1.315, 1.82}},
        {"5", {1.82, 2.36}},
        {"6", {2.36, 3.0}},
        {"7", {3.0, 3.69}},
        {"8", {3.69, 4.5}},
        {"9", {4.5, 5.33}},
        {"10", {5.33, 5.76}},
        {"20", {5.76, 6.53}},
        {"30", {6.53, 7.3}},
        {"40", {7.3, 7.822}},
        {"50", {7.822, 8.553}},
        {"60", {8.553, 9.392}},
        {"70", {9.392, 10.223}},
        {"80", {10.223, 11.0}},
        {"90", {11.0, 11.747}},
        {"hundred", {11.747, 12.37}},
        {"100", {12.37, 13.076}},
        {"200", {13.076, 13.951}},
        {"300", {13.951, 14.683}},
        {"400", {14.683, 15.4}},
        {"500", {15.4, 16.223}},
        {"600", {16.223, 17.049}},
        {"700", {17.049, 18.0}},
        {"800", {18.0, 19.0}},
        {"900", {19.0, 19.891}},
        {"thousand", {19.891, 20.46}},
        {"1000", {20.46, 21.154}},
        {"2000", {21.154, 21.918}},
        {"3000", {21.918, 22.498}},
        {"4000", {22.498, 23.082}},
        {"5000", {23.082, 23.717}},
        {"6000", {23.717, 24.426}},
        {"7000", {24.426, 25.205}},
        {"8000", {25.205, 26.087}},
        {"9000", {26.087, 26.842}},
        {"10000", {26.842, 27.437}},
        {"ready", {27.437, 29.5}},
    }};

/// The clip of `key`, or none when the file has no such clip.
constexpr std::optional<NumberAudioSegment> numberAudioSegmentOf(std::string_view key) {
  for (const auto& [k, segment] : numberAudioSegments) {
    if (k == key) return segment;
  }
  return std::nullopt;
}

}  // namespace core
