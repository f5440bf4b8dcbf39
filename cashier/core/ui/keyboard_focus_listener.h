#pragma once

#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

#include "cashier/core/providers/notifier_provider.h"
#include "cashier/core/providers/provider_subscription.h"
#include "cashier/core/ui/route.h"
#include "cashier/l10n/app_locale.h"
#include "ui_kit/virtual_keyboard_overlay.h"

class QWidget;

namespace cashier {

class ProviderContainer;

/// The layout a newly shown keyboard starts in: Cyrillic for the Cyrillic
/// script and for Russian, Latin otherwise.
[[nodiscard]] ui_kit::KeyboardLayout keyboardLayoutFromLocale(
    const std::optional<AppLocale>& locale);

/// The height of the shown on-screen keyboard, 0 while none is shown.
class KeyboardInsetNotifier : public Notifier<int> {
 public:
  void set(int height) {
    if (height != state()) setState(height);
  }

 protected:
  int build() override { return 0; }
};

extern const NotifierProvider<KeyboardInsetNotifier> virtualKeyboardInsetProvider;

/// Hides the keyboard whenever the root navigator's routes change, but for a
/// field of the route just pushed, which took the focus as it opened. One
/// for the process; it holds at most one callback.
class KeyboardRouteObserver : public RouteObserver {
 public:
  void didPush(Route& route, Route*) override { dismiss(route.content()); }
  void didPop(Route&, Route*) override { dismiss(); }
  void didRemove(Route&, Route*) override { dismiss(); }
  void didReplace(Route& route, Route&) override { dismiss(route.content()); }

  /// Runs the callback, if any, which keeps a field inside `keep`; the app
  /// shell calls it after a screen switch.
  void dismiss(const QWidget* keep = nullptr);
  void setCallback(const void* owner, std::function<void(const QWidget* keep)> callback);
  /// Forgets the callback only when `owner` set it.
  void clearCallback(const void* owner);
  /// How many times the keyboard was asked to go, for the shell's tests.
  [[nodiscard]] std::size_t dismissals() const { return m_dismissals; }

 private:
  std::size_t m_dismissals = 0;
  const void* m_owner = nullptr;
  std::function<void(const QWidget*)> m_callback;
};

[[nodiscard]] KeyboardRouteObserver& keyboardRouteObserver();

/// Whether a big screen shrinks above a bottom inset such as the keyboard:
/// not in a mobile layout, where the keyboard covers its lower part instead;
/// none leaves the screen's own default (shrink).
[[nodiscard]] std::optional<bool> resizeToAvoidKeyboard(const QWidget* context);

/// Lets every screen below `subtree` see the window's bottom inset increased
/// by the height of the shown keyboard.
class VirtualKeyboardInsetScope : public QObject {
  Q_OBJECT

 public:
  VirtualKeyboardInsetScope(ProviderContainer& container, QWidget* subtree);

 private:
  void apply(int keyboard);

  QPointer<QWidget> m_subtree;
  ProviderSubscription m_subscription;
};

/// Raises the till's own keyboard when an editable field below `subtree`
/// takes the focus, keeps it while something that is not a field takes the
/// focus for a moment (giving focus and caret back to the field), and hides
/// it for a field that must not have it, on done, on a route change and when
/// the field goes. Shown only when the setting is on, never on a phone-sized
/// window or for a read-only field. Mounted once near the root.
///
/// A field that gets the focus only because the control holding it was
/// disabled or hidden (the toolkit hands the focus on to the next in the
/// chain) gives it up again: nobody touched that field.
class KeyboardFocusListener : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kEntryName = "virtual_keyboard_overlay";

  KeyboardFocusListener(ProviderContainer& container, QWidget* subtree);
  ~KeyboardFocusListener() override;

  [[nodiscard]] bool isShown() const { return m_entry != nullptr; }
  [[nodiscard]] QLineEdit* attachedField() const { return m_field; }
  [[nodiscard]] ui_kit::VirtualKeyboardOverlay* keyboard() const { return m_keyboard; }

 private:
  void onFocusChange(QWidget* old, QWidget* now);
  [[nodiscard]] bool shouldShow(const QLineEdit* field) const;
  void show(QLineEdit* field);
  /// With `tellLater`, the screens hear that the keyboard went on the next
  /// turn of the loop, when the field went with its whole window perhaps.
  void hide(bool tellLater = false);
  void onRouteChanged(const QWidget* keep);
  void measure();

  struct Selection {
    int start = -1;
    int length = 0;
    int cursor = -1;
  };

  ProviderContainer& m_container;
  QPointer<QWidget> m_subtree;
  VirtualKeyboardInsetScope* m_insetScope;
  QPointer<QWidget> m_entry;
  QPointer<ui_kit::VirtualKeyboardOverlay> m_keyboard;
  QPointer<QLineEdit> m_field;
  Selection m_selection;
  std::optional<int> m_reportedHeight;
  bool m_disposed = false;
};

}  // namespace cashier
