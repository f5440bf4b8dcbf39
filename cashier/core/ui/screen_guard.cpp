/*
 * Hangs a lifetime object on a screen's widget and hands out guards from it; deleting the widget
 * deletes that object too. Retiring marks the widget and ends the lifetimes at and below it. While
 * the mark stands on a widget or one of its parents, no new lifetime is made there.
 */
#include "cashier/core/ui/screen_guard.h"

#include <QObject>
#include <QWidget>

namespace cashier {

namespace {

constexpr const char* kRetired = "cashierScreenRetired";

// The lifetime of a screen, attached to its widget.
class ScreenLifetime : public QObject {
  Q_OBJECT

 public:
  explicit ScreenLifetime(QWidget* screen) : QObject(screen) {}
  Lifetime lifetime;
};

bool retired(const QWidget* widget) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    if (w->property(kRetired).toBool()) return true;
  }
  return false;
}

}  // namespace

LifetimeGuard screenGuard(QWidget* screen) {
  if (screen == nullptr || retired(screen)) return {};
  auto* attached = screen->findChild<ScreenLifetime*>(QString(), Qt::FindDirectChildrenOnly);
  if (attached == nullptr) attached = new ScreenLifetime(screen);
  return attached->lifetime.guard();
}

void retireScreen(QWidget* screen) {
  if (screen == nullptr) return;
  screen->setProperty(kRetired, true);
  for (auto* attached : screen->findChildren<ScreenLifetime*>()) attached->lifetime.end();
}

void reviveScreen(QWidget* screen) {
  if (screen == nullptr || !screen->property(kRetired).toBool()) return;
  screen->setProperty(kRetired, QVariant());
  // An ended lifetime would keep handing out guards that are over, so it is deleted and the next
  // screenGuard call makes a fresh one.
  for (auto* attached : screen->findChildren<ScreenLifetime*>()) delete attached;
}

}  // namespace cashier

#include "screen_guard.moc"
