#pragma once

#include <QSizeF>

class QWidget;

namespace cashier {

/// The part of the till's own settings that the frame and the shared widgets
/// read: the scale, the layout's form factor and the on-screen keyboard
/// switch. The holder of the settings above the screens implements it (the
/// settings feature's `PosSettingsScope`), so that this layer includes no
/// feature. Each read registers `context` for the holder's next change, as
/// the settings' own readers do.
class ScreenSettingsSource {
 public:
  [[nodiscard]] virtual double scaleFor(const QWidget* context) = 0;
  [[nodiscard]] virtual bool usesMobileLayoutFor(const QWidget* context) = 0;
  [[nodiscard]] virtual bool isPhoneFor(const QWidget* context) = 0;
  [[nodiscard]] virtual bool virtualKeyboardEnabledFor(const QWidget* context) = 0;

 protected:
  ~ScreenSettingsSource() = default;
};

/// The window widths and sides that part the form factors: a desktop from
/// 1024 wide, a tablet from 600 on its shorter side, a phone below.
inline constexpr double kDesktopMinWidth = 1024;
inline constexpr double kTabletMinSide = 600;

/// The nearest source at or above `context`, or none.
[[nodiscard]] ScreenSettingsSource* screenSettingsAbove(const QWidget* context);

/// `n` logical pixels at scale 1.0 in the scale above `context` (1.0 with no
/// holder above).
[[nodiscard]] double screenScaled(const QWidget* context, double n);
/// Not a desktop; with no holder above, by the context's own window.
[[nodiscard]] bool screenUsesMobileLayout(const QWidget* context);
/// A phone; with no holder above, by the context's own window.
[[nodiscard]] bool screenIsPhone(const QWidget* context);
/// Whether the on-screen keyboard may show (on with no holder above).
[[nodiscard]] bool screenVirtualKeyboardEnabled(const QWidget* context);

}  // namespace cashier
