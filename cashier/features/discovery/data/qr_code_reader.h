#pragma once

#include <vector>

#include "cashier/features/discovery/data/qr_frame_source.h"

class QImage;

namespace cashier {

/// The QR codes of a picture, and no other kind of code. Slow enough on a
/// camera's picture to be kept off the UI thread.
[[nodiscard]] std::vector<ScannedCode> readQrCodes(const QImage& image);

}  // namespace cashier
