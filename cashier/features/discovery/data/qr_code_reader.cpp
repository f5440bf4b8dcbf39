#include "cashier/features/discovery/data/qr_code_reader.h"

#include <QImage>

// The reader's text() gives UTF-8 rather than wide text with this set.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

namespace cashier {

namespace {

// The 32-bit pixels a camera's picture usually comes in are read where they
// are; any other format is first made grey.
bool readsInPlace(QImage::Format format) {
  return Q_BYTE_ORDER == Q_LITTLE_ENDIAN &&
         (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
          format == QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

std::vector<ScannedCode> readCodes(const QImage& image, CodeKinds kinds) {
  if (image.isNull() || image.width() <= 0 || image.height() <= 0) return {};
  const bool inPlace = readsInPlace(image.format());
  const QImage pixels = inPlace || image.format() == QImage::Format_Grayscale8
                            ? image
                            : image.convertToFormat(QImage::Format_Grayscale8);
  if (pixels.isNull()) return {};
  const ZXing::ImageView view(pixels.constBits(), pixels.width(), pixels.height(),
                              inPlace ? ZXing::ImageFormat::BGRX : ZXing::ImageFormat::Lum,
                              static_cast<int>(pixels.bytesPerLine()));
  ZXing::DecodeHints hints;
  using ZXing::BarcodeFormat;
  hints.setFormats(kinds == CodeKinds::qr
                       ? BarcodeFormat::QRCode
                       : BarcodeFormat::QRCode | BarcodeFormat::Code128 | BarcodeFormat::Code39 |
                             BarcodeFormat::EAN13 | BarcodeFormat::EAN8 | BarcodeFormat::UPCA |
                             BarcodeFormat::UPCE);
  hints.setTryHarder(true);
  std::vector<ScannedCode> codes;
  for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints)) {
    if (!result.isValid()) continue;
    std::string text = result.text();
    codes.push_back({text.empty() ? std::nullopt : std::optional<std::string>(std::move(text))});
  }
  return codes;
}

}  // namespace cashier
