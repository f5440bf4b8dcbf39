/*
 * Stores a 1-bit image as packed rows and combines images dot by dot. The constructors and
 * appendRows keep m_bits at rowBytes() × height bytes, which dot and setDot rely on after their
 * bounds check.
 */
#include "printing/mono_bitmap.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <utility>

namespace printing {

// The bits are sized from m_width and m_height, so both must stay declared before m_bits.
MonoBitmap::MonoBitmap(int width, int height)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_bits(static_cast<size_t>(rowBytes()) * static_cast<size_t>(m_height), 0) {}

MonoBitmap::MonoBitmap(int width, int height, std::vector<uint8_t> bits)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)), m_bits(std::move(bits)) {
  m_bits.resize(static_cast<size_t>(rowBytes()) * static_cast<size_t>(m_height), 0);
}

bool MonoBitmap::dot(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return false;
  // For x = 10 this is byte 1 of the row, and the mask is 0x80 >> 2 = 0x20.
  const size_t at = static_cast<size_t>(y) * static_cast<size_t>(rowBytes()) + (x >> 3);
  return (m_bits[at] & (0x80 >> (x & 7))) != 0;
}

void MonoBitmap::setDot(int x, int y) {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  const size_t at = static_cast<size_t>(y) * static_cast<size_t>(rowBytes()) + (x >> 3);
  m_bits[at] = static_cast<uint8_t>(m_bits[at] | (0x80 >> (x & 7)));
}

void MonoBitmap::draw(const MonoBitmap& other, int x, int y) {
  for (int sy = 0; sy < other.m_height; ++sy) {
    const int ty = y + sy;
    if (ty < 0 || ty >= m_height) continue;
    for (int sx = 0; sx < other.m_width; ++sx) {
      // Blank dots are not copied, so what is already printed beneath them stays.
      if (other.dot(sx, sy)) setDot(x + sx, ty);
    }
  }
}

void MonoBitmap::appendRows(const MonoBitmap& other, int x) {
  // Taken before the height grows, as the new rows start there.
  const int top = m_height;
  m_height += other.m_height;
  m_bits.resize(static_cast<size_t>(rowBytes()) * static_cast<size_t>(m_height), 0);
  draw(other, x, top);
}

int64_t MonoBitmap::inkCount() const {
  int64_t count = 0;
  for (const uint8_t b : m_bits) count += std::popcount(b);
  return count;
}

}  // namespace printing
