#pragma once

#include <string>

#include <QImage>

namespace test_support {

/// `text` as a QR code, black on white with the standard quiet zone, each
/// module `moduleSize` pixels square.
[[nodiscard]] QImage qrCodeImage(const std::string& text, int moduleSize = 6);

}  // namespace test_support
