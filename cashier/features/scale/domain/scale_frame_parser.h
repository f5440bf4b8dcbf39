#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cashier {

/// The scale's frame: "WS", a sign and six digits of grams, with nothing
/// around it ("WS+001250", "WS-000015"). The scan below matches exactly this
/// pattern without a regular-expression engine, which is slow and easy to get
/// wrong on a stream cut at any byte.
inline constexpr std::string_view scaleFrameRegex = R"(WS([+-])(\d{6}))";

/// The signed grams of a text that is one frame and nothing else; none for
/// any other text (" WS+000001", "WS+000001\r", "ws+001250").
std::optional<int64_t> parseScaleWeightGrams(std::string_view text);

/// The characters of the scale's stream that are not consumed yet. A read is
/// taken as 7-bit ASCII (a byte above 127 is a character that belongs to no
/// frame), the buffer keeps at most its last 256 characters, every frame in
/// it is taken in order with whatever came before it, and only the text from
/// the last "W", at most 8 characters of it, waits for the next read.
class ScaleFrameBuffer {
 public:
  static constexpr std::size_t kMaxExamined = 256;
  static constexpr std::size_t kMaxCarried = 8;

  /// The grams of every frame completed by `bytes`, in stream order.
  std::vector<int64_t> addBytes(std::string_view bytes);
  void clear() { m_carried = 0; }

  /// What waits for the next read, as UTF-8 (U+FFFD for a byte above 127).
  [[nodiscard]] std::string pending() const;

 private:
  std::array<char, kMaxExamined> m_text{};
  std::size_t m_carried = 0;
};

}  // namespace cashier
