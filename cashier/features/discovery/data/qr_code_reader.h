#pragma once

#include <vector>

#include "cashier/features/discovery/data/qr_frame_source.h"

class QImage;

namespace cashier {

/// Which codes a camera reads: QR codes only (a server's connection), or also
/// the linear codes printed on goods (a product's barcode).
enum class CodeKinds { qr, productCodes };

/// The codes of those kinds in a picture. Slow enough on a camera's picture
/// to be kept off the UI thread.
[[nodiscard]] std::vector<ScannedCode> readCodes(const QImage& image, CodeKinds kinds);

[[nodiscard]] inline std::vector<ScannedCode> readQrCodes(const QImage& image) {
  return readCodes(image, CodeKinds::qr);
}

}  // namespace cashier
