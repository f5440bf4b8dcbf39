#include "cashier/features/discovery/data/qr_code_reader.h"

#include <QImage>

// The reader's text() gives UTF-8 rather than wide text with this set.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

namespace cashier {

std::vector<ScannedCode> readCodes(const QImage& image, CodeKinds kinds) {
  const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
  if (grey.isNull()) return {};
  const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(),
                              ZXing::ImageFormat::Lum, static_cast<int>(grey.bytesPerLine()));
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
