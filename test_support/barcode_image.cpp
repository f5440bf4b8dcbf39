/*
 * Draws barcodes for tests: ZXing encodes the text into a bit matrix, and each set bit becomes a
 * black pixel on a white image, shifted by the margin.
 */
#include "test_support/barcode_image.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <QPainter>

namespace test_support {

namespace {

ZXing::BarcodeFormat formatOf(BarcodeKind kind) {
  switch (kind) {
    case BarcodeKind::ean13:
      return ZXing::BarcodeFormat::EAN13;
    case BarcodeKind::ean8:
      return ZXing::BarcodeFormat::EAN8;
    case BarcodeKind::upcA:
      return ZXing::BarcodeFormat::UPCA;
    case BarcodeKind::upcE:
      return ZXing::BarcodeFormat::UPCE;
    case BarcodeKind::code128:
      return ZXing::BarcodeFormat::Code128;
    case BarcodeKind::code39:
      return ZXing::BarcodeFormat::Code39;
    case BarcodeKind::dataMatrix:
      return ZXing::BarcodeFormat::DataMatrix;
  }
  // Reached only by a value outside the enum; without a default case the compiler can warn about a
  // kind that was left out.
  return ZXing::BarcodeFormat::None;
}

}  // namespace

QImage barcodeImage(BarcodeKind kind, const std::string& text, int width, int height) {
  const ZXing::BitMatrix bars =
      ZXing::MultiFormatWriter(formatOf(kind)).encode(text, width, height);
  constexpr int kQuiet = 20;
  // The margin is added on both sides: a matrix of 380 by 120 gives an image of 420 by 160.
  QImage image(bars.width() + 2 * kQuiet, bars.height() + 2 * kQuiet, QImage::Format_RGB32);
  image.fill(Qt::white);
  for (int y = 0; y < bars.height(); ++y) {
    for (int x = 0; x < bars.width(); ++x) {
      if (bars.get(x, y)) image.setPixel(x + kQuiet, y + kQuiet, 0xFF000000);
    }
  }
  return image;
}

}  // namespace test_support
