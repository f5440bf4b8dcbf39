/*
 * Encodes data as a QR code and draws it into a bitmap, each module a square of scale by scale
 * dots. Gives nothing when encoding fails or when the code is too wide even at one dot per module.
 */
#include <qrencode.h>

#include <algorithm>
#include <memory>
#include <string>

#include "printing/layout_writer.h"

namespace printing::layout {

std::optional<MonoBitmap> qrBitmap(std::string_view data, int moduleSize, int maxWidth) {
  const std::string text(data);
  // The library allocates the code, so QRcode_free releases it on every way out.
  const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeData(static_cast<int>(text.size()),
                        reinterpret_cast<const unsigned char*>(text.data()), 0, QR_ECLEVEL_M),
      &QRcode_free);
  if (!code) return std::nullopt;
  // Two blank modules around the code keep it readable beside other print.
  constexpr int kQuietModules = 2;
  const int modules = code->width + 2 * kQuietModules;
  // A code 25 modules wide makes 29 with its margins; on 384 dots a wished size of 16 shrinks to
  // 384 / 29 = 13.
  const int scale = std::min(std::clamp(moduleSize, 1, 16), maxWidth / modules);
  if (scale < 1) return std::nullopt;
  MonoBitmap bitmap(modules * scale, modules * scale);
  for (int y = 0; y < code->width; ++y) {
    for (int x = 0; x < code->width; ++x) {
      // Only the lowest bit tells a dark module from a light one.
      if ((code->data[y * code->width + x] & 1) == 0) continue;
      for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx) {
          bitmap.setDot((x + kQuietModules) * scale + dx, (y + kQuietModules) * scale + dy);
        }
      }
    }
  }
  return bitmap;
}

}  // namespace printing::layout
