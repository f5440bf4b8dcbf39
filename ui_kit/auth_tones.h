#pragma once

#include <QColor>

namespace ui_kit {

/// The colours of sign-in, the lock screen and the PIN entry, the same in
/// either brightness: they stand over the sign-in photo or gradient.
struct AuthTones {
  AuthTones() = delete;

  /// An accepted PIN, the avatars, the spinners.
  static QColor accent() { return QColor::fromRgba(0xFF38A169); }
  /// A refused PIN and a failed load.
  static QColor error() { return QColor::fromRgba(0xFFEF4444); }
  /// Text on the white cards and panels.
  static QColor ink() { return QColor::fromRgba(0xFF1F2937); }
  /// Quiet text on the white cards, the support card's caption.
  static QColor muted() { return QColor::fromRgba(0xFF6B7280); }
  /// Text and marks over the dark backdrop.
  static QColor onDark() { return QColor::fromRgba(0xFFFFFFFF); }
  /// The white cards: an employee, the PIN card, the side panel's cards.
  static QColor card() { return QColor::fromRgba(0xFFFFFFFF); }
  /// An employee card's border at rest.
  static QColor cardBorder() { return QColor::fromRgba(0xFFE5E7EB); }
  /// An employee card's shadow, `lift` from 0 at rest to 1 under the pointer.
  static QColor cardShadow(qreal lift) { return QColor(0, 0, 0, qRound(28 + 22 * lift)); }
  /// The round plate behind the grid's loading spinner.
  static QColor loadingPlate() { return QColor(255, 255, 255, 235); }
  /// The panel that tells the employee list failed to load.
  static QColor failurePanel() { return QColor(255, 255, 255, 240); }
  /// The dark glass of the phone's PIN panel.
  static QColor darkPanel() { return QColor::fromRgba(0xE6111827); }
  /// The ground of the header's round buttons.
  static QColor headerButton() { return QColor::fromRgba(0xFF374151); }
  /// The date under the clock, over the backdrop.
  static QColor dateInk() { return QColor::fromRgba(0xFFCBD5E1); }
  /// The demo hint and the tip card's badge.
  static QColor demoInk() { return QColor::fromRgba(0xFFB45309); }

  /// The lock screen's near-black: its card, and its title on the light side.
  static QColor nearBlack() { return QColor::fromRgba(0xFF111827); }
  /// The lock screen's dark card over the backdrop.
  static QColor lockCard() { return QColor::fromRgba(0xD1111827); }
  /// Quiet text over the dark card, and the PIN dots' empty ring.
  static QColor lockMuted() { return QColor::fromRgba(0xFF9CA3AF); }
  /// The lock screen's quiet text on the light side of the split layout.
  static QColor lockMutedLight() { return QColor::fromRgba(0xFFD1D5DB); }

  /// The PIN box's ground while it waits, over the dark panel.
  static QColor pinBoxGround() { return QColor(255, 255, 255, 20); }
  /// The PIN box's ground when the PIN was refused.
  static QColor pinRefusedGround() { return QColor::fromRgba(0xFFFEE2E2); }
  /// The PIN box's ground when it is full.
  static QColor pinFullGround() { return QColor::fromRgba(0xFFDCFCE7); }

  /// The split PIN step's side panel and its floating controls.
  static QColor chromeAccent() { return QColor::fromRgba(0xFF21B23B); }
  static QColor chromePanel() { return QColor::fromRgba(0xFFF4F5F7); }
  static QColor chromeTip() { return QColor::fromRgba(0xFFF59E0B); }
  static QColor chromeShadow() { return QColor(0, 0, 0, 20); }
  /// A floating button's border at rest.
  static QColor chromeQuiet() { return QColor::fromRgba(0x14000000); }

  /// The sign-in gradient's ends and middle.
  static QColor backdropEdge() { return QColor::fromRgba(0xFF1A202C); }
  static QColor backdropMiddle() { return QColor::fromRgba(0xFF2D3748); }
  /// The layer that dims the sign-in photo.
  static QColor backdropDim() { return QColor::fromRgba(0x59000000); }
  /// Behind an opaque photo, where it leaves room.
  static QColor photoMatte() { return QColor::fromRgba(0xFF000000); }
};

}  // namespace ui_kit
