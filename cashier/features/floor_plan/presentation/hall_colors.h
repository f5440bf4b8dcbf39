/*
 * Holds the hall screen's colours as compile-time QRgb values, laid out as 0xAARRGGBB, all with an
 * alpha of FF and so opaque.
 */
#pragma once

#include <QColor>

namespace cashier::hall_colors {

// The hall screen's own colours, named once for its pieces.
inline constexpr QRgb kCanvas = 0xFFE9EDF2;
inline constexpr QRgb kGreen = 0xFF38A169;
inline constexpr QRgb kFocusGreen = 0xFF16A34A;
inline constexpr QRgb kDeepGreen = 0xFF15803D;
inline constexpr QRgb kPaleGreen = 0xFFF0FDF4;
inline constexpr QRgb kGuestBorder = 0xFF86EFAC;
inline constexpr QRgb kAvatar = 0xFFDCFCE7;
// Equal to kInk but named apart, so the active filter can change its colour without changing the
// ink.
inline constexpr QRgb kActiveFilter = 0xFF0F172A;
inline constexpr QRgb kInk = 0xFF0F172A;
inline constexpr QRgb kRed = 0xFFEF4444;
inline constexpr QRgb kAmber = 0xFFF59E0B;
inline constexpr QRgb kBlue = 0xFF3B82F6;
inline constexpr QRgb kInfoBar = 0xFF334155;
inline constexpr QRgb kOccupancyBackground = 0xFFEFF6FF;
inline constexpr QRgb kOccupancyBorder = 0xFFBFDBFE;
inline constexpr QRgb kOccupancyAccent = 0xFF2563EB;
inline constexpr QRgb kWhite = 0xFFFFFFFF;

}  // namespace cashier::hall_colors
