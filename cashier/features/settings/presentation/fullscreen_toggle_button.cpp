/*
 * Draws the window mode button and keeps its icon in step with the shared mode controller. The
 * provider hands the controller to follow(), which connects its change signal to refresh(); that
 * re-reads the mode and repaints. A click starts switchMode(), which toggles the controller and
 * refreshes once that is done. The free functions hold the size and look of the round form, so
 * that other buttons can share them.
 */
#include "cashier/features/settings/presentation/fullscreen_toggle_button.h"

#include <algorithm>
#include <utility>

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/lifetime_guard.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/features/settings/application/window_mode_controller.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/settings/providers/window_mode_provider.h"
#include "cashier/l10n/settings/window_mode_texts.h"
#include "ui_kit/settings_tones.h"
#include "ui_kit/soft_shadow.h"

namespace cashier {

namespace {

// The tile's look is fixed: it does not follow the settings scale.
constexpr qreal kRadius = 8;
constexpr int kInsetAcross = 12;
constexpr int kInsetDown = 10;

}  // namespace

QSize floatingRoundButtonSize(const QWidget* widget) {
  // At least 44 pixels across, however small the scale. A diameter of 44 gives a side of 52.
  const qreal diameter = std::max(44.0, s(widget, 44));
  const int side = qCeil(diameter + 8);  // the shadow's room
  return {side, side};
}

void paintFloatingRoundButton(QPainter& painter, const QWidget* widget, ui_kit::Icon icon) {
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal diameter = std::max(44.0, s(widget, 44));
  // Centred across but one pixel above the middle: a 44-pixel circle in a square of 52 has 3
  // pixels free above and 5 below. The diameter must be worked out as in
  // floatingRoundButtonSize(), or the circle no longer fits its square.
  const QRectF circle((widget->width() - diameter) / 2, (widget->height() - diameter) / 2 - 1,
                      diameter, diameter);
  QPainterPath shape;
  shape.addEllipse(circle);
  ui_kit::paintSoftShadow(painter, shape, 6, 2, 60);
  painter.setPen(Qt::NoPen);
  painter.setBrush(ui_kit::SettingsTones::floatingButton());
  painter.drawPath(shape);
  ui_kit::paintIcon(painter, circle, icon, ui_kit::SettingsTones::floatingIcon(), s(widget, 22));
}

FullscreenToggleButton::FullscreenToggleButton(Consumer& consumer, int iconSize, bool floating,
                                               QWidget* parent)
    : QAbstractButton(parent), m_consumer(consumer), m_iconSize(iconSize), m_floating(floating) {
  setObjectName(QStringLiteral("fullscreen-toggle"));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(sizeHint());
  connect(this, &QAbstractButton::clicked, this, [this] { spawn(switchMode()); });
  m_consumer.render([this] { follow(m_consumer.watch(windowModeProvider)); });
}

FullscreenToggleButton::~FullscreenToggleButton() = default;

ui_kit::Icon FullscreenToggleButton::shownIcon() const {
  return m_fullscreen ? ui_kit::Icon::fullscreenExit : ui_kit::Icon::fullscreen;
}

QSize FullscreenToggleButton::sizeHint() const {
  if (m_floating) return floatingRoundButtonSize(this);
  // An icon of 24 makes a tile of 48 by 44.
  return {m_iconSize + 2 * kInsetAcross, m_iconSize + 2 * kInsetDown};
}

// Copes with being handed the same controller again: only a new one is connected, so refresh() is
// not hooked up twice. The old connection is cut first, so a former controller can no longer
// change this button.
void FullscreenToggleButton::follow(std::shared_ptr<WindowModeSwitch> controller) {
  if (controller != m_controller) {
    disconnect(m_changed);
    m_controller = std::move(controller);
    if (m_controller) {
      m_changed = connect(m_controller.get(), &WindowModeSwitch::changed, this,
                          &FullscreenToggleButton::refresh);
    }
  }
  refresh();
}

void FullscreenToggleButton::refresh() {
  // Without a controller the button counts as windowed.
  m_fullscreen = m_controller && m_controller->isFullscreen();
  setToolTip(QString::fromUtf8(m_fullscreen ? windowModeTexts::kLeaveKiosk
                                            : windowModeTexts::kEnterKiosk));
  update();
}

QCoro::Task<> FullscreenToggleButton::switchMode() {
  // The button may be destroyed while the toggle is awaited, so the guard is asked before
  // refresh() touches any member. The local pointer keeps the controller alive across the wait,
  // even if follow() drops it meanwhile.
  const LifetimeGuard shown(this);
  const std::shared_ptr<WindowModeSwitch> controller = m_controller;
  if (!controller) co_return;
  co_await controller->toggle();
  if (shown) refresh();
}

void FullscreenToggleButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (m_floating) {
    paintFloatingRoundButton(painter, this, shownIcon());
    return;
  }
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(ui_kit::SettingsTones::modeTile());
  painter.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
  ui_kit::paintIcon(painter, QRectF(rect()), shownIcon(), ui_kit::SettingsTones::modeTileIcon(),
                    m_iconSize);
}

}  // namespace cashier

#include "moc_fullscreen_toggle_button.cpp"
