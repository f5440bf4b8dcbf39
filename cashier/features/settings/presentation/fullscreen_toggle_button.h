#pragma once

#include <memory>

#include <QAbstractButton>
#include <QCoro/QCoroTask>
#include <QMetaObject>
#include <QSize>

#include "ui_kit/icons.h"

namespace cashier {

class Consumer;
class WindowModeSwitch;

/// The round white button that floats over a PIN screen: the circle with its
/// shadow and `icon`, as drawn in `widget`, and the square that they take in
/// `widget`'s scale. The PIN screens' `PinFloatingButton` and the floating
/// form of the switch below both look like it.
void paintFloatingRoundButton(QPainter& painter, const QWidget* widget, ui_kit::Icon icon);
[[nodiscard]] QSize floatingRoundButtonSize(const QWidget* widget);

/// Switches the window between kiosk mode (full screen) and an ordinary
/// window, as F11 does: a dark square tile with a white icon of the mode it
/// leads to. It shows whatever mode the window mode controller holds, however
/// that was set. The floating form is a PIN screen's round floating button
/// instead, whose size follows the settings scale. Key: "fullscreen-toggle".
class FullscreenToggleButton : public QAbstractButton {
  Q_OBJECT

 public:
  /// `iconSize` is the icon's size in pixels; it is not scaled, and the
  /// floating form has its own.
  FullscreenToggleButton(Consumer& consumer, int iconSize, bool floating = false,
                         QWidget* parent = nullptr);
  ~FullscreenToggleButton() override;

  [[nodiscard]] ui_kit::Icon shownIcon() const;
  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void follow(std::shared_ptr<WindowModeSwitch> controller);
  void refresh();
  QCoro::Task<> switchMode();

  Consumer& m_consumer;
  int m_iconSize;
  bool m_floating;
  std::shared_ptr<WindowModeSwitch> m_controller;
  QMetaObject::Connection m_changed;
  bool m_fullscreen = false;
};

}  // namespace cashier
