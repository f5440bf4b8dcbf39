#pragma once

#include <string>

#include <QImage>

namespace test_support {

/// The printed codes the tests draw besides QR codes (`qrCodeImage`).
enum class BarcodeKind { ean13, ean8, upcA, upcE, code128, code39, dataMatrix };

/// `text` as a code of `kind`, black on white, at least `width` by `height`
/// (a square code takes the smaller side) inside a white quiet zone of 20.
[[nodiscard]] QImage barcodeImage(BarcodeKind kind, const std::string& text, int width = 380,
                                  int height = 120);

}  // namespace test_support
