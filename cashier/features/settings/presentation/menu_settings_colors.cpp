/*
 * Converts between packed ARGB numbers and hue, saturation, value and alpha, and writes a slider's
 * number as text. A colour is split with hsvaOf(), changed in one part and packed again with
 * argbOf(), so the two have to undo each other up to rounding.
 */
#include <algorithm>
#include <cmath>

#include <QColor>

#include "cashier/features/settings/domain/pos_settings.h"
#include "cashier/features/settings/presentation/menu_settings_rows.h"

// The colour and number arithmetic of the menu settings rows.
namespace cashier {

Hsva hsvaOf(int64_t argb) {
  const auto channel = [argb](int shift) { return double((argb >> shift) & 0xFF) / 255.0; };
  const double r = channel(16);
  const double g = channel(8);
  const double b = channel(0);
  const double high = std::max({r, g, b});
  const double low = std::min({r, g, b});
  const double delta = high - low;
  double h = 0;
  if (delta > 0) {
    if (high == r) {
      h = 60 * std::fmod((g - b) / delta, 6.0);
    } else if (high == g) {
      h = 60 * ((b - r) / delta + 2);
    } else {
      h = 60 * ((r - g) / delta + 4);
    }
    // With red highest and more blue than green the angle is negative: 0xFFFF0080 gives -30.1,
    // which becomes 329.9.
    if (h < 0) h += 360;
  }
  return {h, high == 0 ? 0 : delta / high, high, channel(24)};
}

int64_t argbOf(Hsva hsva) {
  const double h = std::clamp(hsva.h, 0.0, 360.0);
  const double s = std::clamp(hsva.s, 0.0, 1.0);
  const double v = std::clamp(hsva.v, 0.0, 1.0);
  const double a = std::clamp(hsva.a, 0.0, 1.0);
  const double chroma = v * s;
  // Hue 360 wraps to sector 0, the same red as hue 0.
  const double sector = std::fmod(h / 60.0, 6.0);
  const double x = chroma * (1 - std::fabs(std::fmod(sector, 2.0) - 1));
  double r = 0;
  double g = 0;
  double b = 0;
  switch (static_cast<int>(sector)) {
    case 0:
      r = chroma, g = x;
      break;
    case 1:
      r = x, g = chroma;
      break;
    case 2:
      g = chroma, b = x;
      break;
    case 3:
      g = x, b = chroma;
      break;
    case 4:
      r = x, b = chroma;
      break;
    default:
      r = chroma, b = x;
      break;
  }
  const double m = v - chroma;
  return PosSettings::toHex(QColor::fromRgbF(float(r + m), float(g + m), float(b + m), float(a)));
}

// On a grey or near black a new hue would hardly show, so both parts are lifted: white moved to
// hue 120 gets saturation 0.8 and keeps its value of 1.
Hsva withHue(Hsva hsva, double hue) {
  return {hue, hsva.s < 0.1 ? 0.8 : hsva.s, hsva.v < 0.1 ? 0.9 : hsva.v, hsva.a};
}

QString sliderValueText(double value) {
  if (value == std::floor(value)) return QString::number(value, 'f', 0);
  return QString::number(value, 'f', 1);
}

}  // namespace cashier
