#include "cashier/features/scale/domain/scale_frame_parser.h"

#include <cstring>

namespace cashier {

namespace {

constexpr std::size_t kFrameLength = 9;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Whether a frame starts at `at`; the caller checked that nine characters follow.
bool frameAt(const char* at) {
  if (at[0] != 'W' || at[1] != 'S' || (at[2] != '+' && at[2] != '-')) return false;
  for (std::size_t i = 3; i < kFrameLength; ++i) {
    if (!isDigit(at[i])) return false;
  }
  return true;
}

int64_t gramsAt(const char* at) {
  int64_t grams = 0;
  for (std::size_t i = 3; i < kFrameLength; ++i) grams = grams * 10 + (at[i] - '0');
  return at[2] == '-' ? -grams : grams;
}

}  // namespace

std::optional<int64_t> parseScaleWeightGrams(std::string_view text) {
  if (text.size() != kFrameLength || !frameAt(text.data())) return std::nullopt;
  return gramsAt(text.data());
}

std::vector<int64_t> ScaleFrameBuffer::addBytes(std::string_view bytes) {
  // Only the last 256 characters of the carried text and the read count, so
  // the read is cut before it is copied. Bytes above 127 are copied as they
  // are: none of them is a character a frame holds.
  if (bytes.size() >= kMaxExamined) {
    bytes.remove_prefix(bytes.size() - kMaxExamined);
    m_carried = 0;
  } else if (m_carried + bytes.size() > kMaxExamined) {
    const std::size_t dropped = m_carried + bytes.size() - kMaxExamined;
    std::memmove(m_text.data(), m_text.data() + dropped, m_carried - dropped);
    m_carried -= dropped;
  }
  std::memcpy(m_text.data() + m_carried, bytes.data(), bytes.size());
  const char* const begin = m_text.data();
  const char* const end = begin + m_carried + bytes.size();

  std::vector<int64_t> found;
  const char* lastW = nullptr;
  for (const char* at = begin;;) {
    const auto* w =
        static_cast<const char*>(std::memchr(at, 'W', static_cast<std::size_t>(end - at)));
    if (w == nullptr) break;
    if (static_cast<std::size_t>(end - w) >= kFrameLength && frameAt(w)) {
      found.push_back(gramsAt(w));
      // What came before the frame goes with it.
      at = w + kFrameLength;
      lastW = nullptr;
    } else {
      lastW = w;
      at = w + 1;
    }
  }

  if (lastW == nullptr) {
    m_carried = 0;
  } else {
    const std::size_t tail = static_cast<std::size_t>(end - lastW);
    const char* from = tail > kMaxCarried ? end - kMaxCarried : lastW;
    m_carried = static_cast<std::size_t>(end - from);
    std::memmove(m_text.data(), from, m_carried);
  }
  return found;
}

std::string ScaleFrameBuffer::pending() const {
  std::string text;
  for (std::size_t i = 0; i < m_carried; ++i) {
    const auto byte = static_cast<unsigned char>(m_text[i]);
    if (byte < 0x80) {
      text += static_cast<char>(byte);
    } else {
      text += "\xEF\xBF\xBD";
    }
  }
  return text;
}

}  // namespace cashier
