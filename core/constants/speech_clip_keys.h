#pragma once

#include <array>
#include <string_view>

namespace core {

/// The keys of the recorded clips that spoken ticket numbers are made of:
/// units, whole tens, whole hundreds, whole thousands up to ten thousand, the
/// joining words and the closing "ready". The player's clip table must have
/// exactly these keys.
inline constexpr std::array<std::string_view, 40> kSpeechClipKeys{
    "1",    "2",    "3",    "4",    "5",    "6",    "7",    "8",    "9",        "10",
    "20",   "30",   "40",   "50",   "60",   "70",   "80",   "90",   "hundred",  "100",
    "200",  "300",  "400",  "500",  "600",  "700",  "800",  "900",  "thousand", "1000",
    "2000", "3000", "4000", "5000", "6000", "7000", "8000", "9000", "10000",    "ready",
};

inline constexpr std::string_view kSpeechClipHundred = "hundred";
inline constexpr std::string_view kSpeechClipThousand = "thousand";
inline constexpr std::string_view kSpeechClipReady = "ready";

/// Whether a clip of this key exists.
bool isSpeechClipKey(std::string_view key);

}  // namespace core
