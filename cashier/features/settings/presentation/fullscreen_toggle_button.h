#pragma once

#include <memory>

#include <QAbstractButton>
#include <QCoro/QCoroTask>
#include <QMetaObject>

#include "ui_kit/icons.h"

namespace cashier {

class Consumer;
class WindowModeController;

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
  void follow(std::shared_ptr<WindowModeController> controller);
  void refresh();
  QCoro::Task<> switchMode();

  Consumer& m_consumer;
  int m_iconSize;
  bool m_floating;
  std::shared_ptr<WindowModeController> m_controller;
  QMetaObject::Connection m_changed;
  bool m_fullscreen = false;
};

}  // namespace cashier
