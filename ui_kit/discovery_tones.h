#pragma once

#include <QColor>

namespace ui_kit {

/// The colours of server setup, the QR scan, the reconnecting screen and the
/// demo banner, the same in either brightness.
struct DiscoveryTones {
  DiscoveryTones() = delete;

  /// The actions, spinners and the server badge.
  static QColor accent() { return QColor::fromRgba(0xFF38A169); }
  /// The server badge's round ground.
  static QColor accentGround() { return QColor::fromRgba(0xFFDCFCE7); }
  /// No server found on the network.
  static QColor notFound() { return QColor::fromRgba(0xFFF97316); }
  /// A search that failed.
  static QColor failed() { return QColor::fromRgba(0xFFEF4444); }
  /// The box under the address field that says what went wrong.
  static QColor errorBox() { return QColor::fromRgba(0xFF7F1D1D); }
  /// Text and icons on the dark and the coloured grounds.
  static QColor onDark() { return QColor::fromRgba(0xFFFFFFFF); }
  /// The QR scan's hint over the camera picture.
  static QColor scanHint() { return QColor(255, 255, 255, 230); }
  /// The QR scan's frame around the code.
  static QColor scanFrame() { return QColor::fromRgba(0xFF69F0AE); }
  /// Behind the camera picture and where it leaves room.
  static QColor cameraGround() { return QColor::fromRgba(0xFF000000); }
  /// The demo-mode banner.
  static QColor demoBanner() { return QColor::fromRgba(0xFF7C3AED); }
};

}  // namespace ui_kit
