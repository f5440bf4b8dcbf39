/*
 * Encodes the text with libqrencode and paints each dark module as a filled square on a white
 * image.
 */
#include "test_support/qr_image.h"

#include <stdexcept>

#include <qrencode.h>
#include <QPainter>

namespace test_support {

QImage qrCodeImage(const std::string& text, int moduleSize) {
  QRcode* code = QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_M);
  if (code == nullptr) throw std::runtime_error("qrencode could not encode the text");
  constexpr int kQuiet = 4;
  // The quiet zone counts on both sides: a code 21 modules wide at 6 pixels each gives (21 + 8) *
  // 6 = 174 pixels.
  const int side = (code->width + 2 * kQuiet) * moduleSize;
  QImage image(side, side, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  for (int y = 0; y < code->width; ++y) {
    for (int x = 0; x < code->width; ++x) {
      // The low bit of each byte says whether the module is dark.
      if ((code->data[y * code->width + x] & 1) == 0) continue;
      p.fillRect((x + kQuiet) * moduleSize, (y + kQuiet) * moduleSize, moduleSize, moduleSize,
                 Qt::black);
    }
  }
  // Ends painting before the image is handed back.
  p.end();
  QRcode_free(code);
  return image;
}

}  // namespace test_support
