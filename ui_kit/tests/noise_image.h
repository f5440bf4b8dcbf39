#pragma once

#include <QImage>
#include <QRandomGenerator>
#include <QSize>
#include <QtGlobal>

namespace ui_kit::testing {

// Pixels of every colour and, where the format holds one, every alpha, so
// that a blend rounding differently, or an area painted twice or not at all,
// shows in an exact comparison.
inline QImage noiseImage(QSize size, QImage::Format format, qreal pixelRatio, quint32 seed) {
  QImage image(size * pixelRatio, format);
  QRandomGenerator random(seed);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = random.generate();
      row[x] = format == QImage::Format_RGB32 ? (pixel | 0xFF000000u) : qPremultiply(pixel);
    }
  }
  image.setDevicePixelRatio(pixelRatio);
  return image;
}

}  // namespace ui_kit::testing
