// One 1280 by 720 camera picture holding an EAN-13, read for its codes
// through the scanner layer of the till (grey conversion, then the seven
// product symbologies), beside the decoding library's bare read of the same
// picture with the same seven formats. The ratio of the two is the figure.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

// The reader's text() gives UTF-8 rather than wide text with this set.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include "cashier/features/discovery/data/qr_code_reader.h"
#include "test_support/barcode_image.h"

namespace {

const QImage& cameraFrame() {
  static const QImage frame = [] {
    QImage image(1280, 720, QImage::Format_RGB32);
    image.fill(QColor(0x7A, 0x76, 0x70));
    const QImage code =
        test_support::barcodeImage(test_support::BarcodeKind::ean13, "4006381333931", 420, 160);
    QPainter p(&image);
    p.drawImage((image.width() - code.width()) / 2, (image.height() - code.height()) / 2, code);
    return image;
  }();
  return frame;
}

void BM_BarcodeFrame_ScannerLayer(benchmark::State& state) {
  const QImage& frame = cameraFrame();
  for (auto _ : state) {
    auto codes = cashier::readCodes(frame, cashier::CodeKinds::productCodes);
    if (codes.size() != 1) state.SkipWithError("the layer did not read the one code");
    benchmark::DoNotOptimize(codes);
  }
}
BENCHMARK(BM_BarcodeFrame_ScannerLayer)->Unit(benchmark::kMillisecond);

void BM_BarcodeFrame_BareLibraryRead(benchmark::State& state) {
  const QImage& frame = cameraFrame();
  using ZXing::BarcodeFormat;
  ZXing::DecodeHints hints;
  hints.setFormats(BarcodeFormat::QRCode | BarcodeFormat::Code128 | BarcodeFormat::Code39 |
                   BarcodeFormat::EAN13 | BarcodeFormat::EAN8 | BarcodeFormat::UPCA |
                   BarcodeFormat::UPCE);
  hints.setTryHarder(true);
  for (auto _ : state) {
    // The picture's own pixels, blue first in memory as the camera gives them.
    const ZXing::ImageView view(frame.constBits(), frame.width(), frame.height(),
                                ZXing::ImageFormat::BGRX, static_cast<int>(frame.bytesPerLine()));
    auto results = ZXing::ReadBarcodes(view, hints);
    if (results.size() != 1) state.SkipWithError("the bare read did not read the one code");
    benchmark::DoNotOptimize(results);
  }
}
BENCHMARK(BM_BarcodeFrame_BareLibraryRead)->Unit(benchmark::kMillisecond);

}  // namespace
