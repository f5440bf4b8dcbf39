/*
 * Answers each setting from the nearest widget at or above the context that implements
 * ScreenSettingsSource, and falls back to a fixed value or the window's size when none does. The
 * climb is repeated on each call, so a widget moved to another parent follows the source above its
 * new place.
 */
#include "cashier/core/ui/screen_settings.h"

#include <algorithm>

#include <QWidget>

namespace cashier {
namespace {

QSizeF ownWindowSize(const QWidget* context) {
  return QSizeF(context->window()->size());
}

}  // namespace

ScreenSettingsSource* screenSettingsAbove(const QWidget* context) {
  for (const QWidget* w = context; w != nullptr; w = w->parentWidget()) {
    if (auto* source = dynamic_cast<ScreenSettingsSource*>(const_cast<QWidget*>(w))) {
      return source;
    }
  }
  return nullptr;
}

double screenScaled(const QWidget* context, double n) {
  if (auto* source = screenSettingsAbove(context)) return n * source->scaleFor(context);
  return n;
}

bool screenUsesMobileLayout(const QWidget* context) {
  if (auto* source = screenSettingsAbove(context)) return source->usesMobileLayoutFor(context);
  return ownWindowSize(context).width() < kDesktopMinWidth;
}

bool screenIsPhone(const QWidget* context) {
  if (auto* source = screenSettingsAbove(context)) return source->isPhoneFor(context);
  const QSizeF size = ownWindowSize(context);
  // Without a source, a window of 900 by 700 has the mobile layout but is no phone; one of 900 by
  // 500 is, its shorter side being under 600.
  return size.width() < kDesktopMinWidth && std::min(size.width(), size.height()) < kTabletMinSide;
}

bool screenVirtualKeyboardEnabled(const QWidget* context) {
  if (auto* source = screenSettingsAbove(context))
    return source->virtualKeyboardEnabledFor(context);
  return true;
}

}  // namespace cashier
