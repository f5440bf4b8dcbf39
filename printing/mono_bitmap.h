#pragma once

#include <cstdint>
#include <vector>

namespace printing {

/// A 1-bit image as ESC/POS raster commands carry it: rows of (width + 7) / 8
/// bytes, the leftmost dot in the highest bit, 1 for a printed dot.
class MonoBitmap {
 public:
  MonoBitmap() = default;
  /// A blank image; sizes below 0 count as 0.
  MonoBitmap(int width, int height);
  /// An image over packed rows; missing bytes are blank, extra bytes ignored.
  MonoBitmap(int width, int height, std::vector<uint8_t> bits);

  [[nodiscard]] int width() const { return m_width; }
  [[nodiscard]] int height() const { return m_height; }
  [[nodiscard]] int rowBytes() const { return (m_width + 7) / 8; }
  [[nodiscard]] bool empty() const { return m_width == 0 || m_height == 0; }
  [[nodiscard]] const std::vector<uint8_t>& bits() const { return m_bits; }

  [[nodiscard]] bool dot(int x, int y) const;
  /// Sets one dot; a dot outside the image is ignored.
  void setDot(int x, int y);
  /// Prints `other`'s dots at (x, y); what falls outside is clipped.
  void draw(const MonoBitmap& other, int x, int y);
  /// Adds `other`'s rows below, at `x`, growing the height.
  void appendRows(const MonoBitmap& other, int x = 0);
  /// The number of printed dots.
  [[nodiscard]] int64_t inkCount() const;

  friend bool operator==(const MonoBitmap&, const MonoBitmap&) = default;

 private:
  int m_width = 0;
  int m_height = 0;
  std::vector<uint8_t> m_bits;
};

}  // namespace printing
