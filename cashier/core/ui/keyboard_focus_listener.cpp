/*
 * Raises an on-screen keyboard for text fields and takes it away again, driven by the
 * application's focus changes and by the callback held in the process-wide route observer. Showing
 * puts an entry into the navigator's overlay, and its measured height then goes into a provider.
 * The inset scope listens to that provider and adds the height to the bottom inset of the subtree;
 * hiding sends 0 along the same path. The entry pointer alone tells whether a keyboard is shown,
 * and hide() resets it together with everything remembered about the field.
 */
#include "cashier/core/ui/keyboard_focus_listener.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/bottom_inset_scope.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/overlay_layer.h"
#include "cashier/core/ui/post_frame.h"
#include "cashier/core/ui/screen_settings.h"
#include "cashier/l10n/locale_notifier.h"

namespace cashier {

ui_kit::KeyboardLayout keyboardLayoutFromLocale(const std::optional<AppLocale>& locale) {
  if (!locale) return ui_kit::KeyboardLayout::latin;
  // Either test is enough: "sr" with the script "Cyrl" gives Cyrillic, "ru" does so without a
  // script, and "sr" alone falls through to Latin.
  if (locale->scriptCode == "Cyrl" || locale->languageCode == "ru") {
    return ui_kit::KeyboardLayout::cyrillic;
  }
  return ui_kit::KeyboardLayout::latin;
}

void KeyboardRouteObserver::dismiss(const QWidget* keep) {
  ++m_dismissals;
  if (m_callback) {
    // Called through a copy, so that a callback that sets or clears the stored one does not
    // destroy the function being run.
    auto callback = m_callback;
    callback(keep);
  }
}

void KeyboardRouteObserver::setCallback(const void* owner,
                                        std::function<void(const QWidget*)> callback) {
  m_owner = owner;
  m_callback = std::move(callback);
}

void KeyboardRouteObserver::clearCallback(const void* owner) {
  // A newer listener may have taken the place over; the older one, going later, must leave that
  // callback alone.
  if (m_owner != owner) return;
  m_owner = nullptr;
  m_callback = nullptr;
}

KeyboardRouteObserver& keyboardRouteObserver() {
  static KeyboardRouteObserver observer;
  return observer;
}

std::optional<bool> resizeToAvoidKeyboard(const QWidget* context) {
  if (screenUsesMobileLayout(context)) return false;
  return std::nullopt;
}

VirtualKeyboardInsetScope::VirtualKeyboardInsetScope(ProviderContainer& container, QWidget* subtree)
    : QObject(subtree), m_subtree(subtree) {
  m_subscription = container.listen(
      virtualKeyboardInsetProvider, [this](const int& height) { apply(height); }, true);
}

void VirtualKeyboardInsetScope::apply(int keyboard) {
  if (!m_subtree) return;
  // The window's own inset, as the screens would see it without a keyboard.
  QWidget* outside = m_subtree->parentWidget();
  // Read at the parent, because the sum is installed on the subtree itself: with a window inset of
  // 20 and a keyboard of 300 the result stays 320, where reading the subtree back would add
  // another 300 at each call.
  const int window = outside != nullptr ? BottomInsetScope::of(outside) : 0;
  BottomInsetScope::install(m_subtree)->setBottomInset(window + keyboard);
}

KeyboardFocusListener::KeyboardFocusListener(ProviderContainer& container, QWidget* subtree)
    : QObject(subtree),
      m_container(container),
      m_subtree(subtree),
      m_insetScope(new VirtualKeyboardInsetScope(container, subtree)) {
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget* old, QWidget* now) { onFocusChange(old, now); });
  keyboardRouteObserver().setCallback(this, [this](const QWidget* keep) { onRouteChanged(keep); });
}

KeyboardFocusListener::~KeyboardFocusListener() {
  // Set before hide(), which then still removes the entry but returns before it touches the
  // container; pending post-frame callbacks check it too.
  m_disposed = true;
  disconnect(qApp, nullptr, this, nullptr);
  keyboardRouteObserver().clearCallback(this);
  hide();
}

bool KeyboardFocusListener::shouldShow(const QLineEdit* field) const {
  if (field->isReadOnly()) return false;
  if (screenIsPhone(field)) return false;
  return screenVirtualKeyboardEnabled(field);
}

void KeyboardFocusListener::onFocusChange(QWidget* old, QWidget* now) {
  if (m_disposed) return;
  auto* field = qobject_cast<QLineEdit*>(now);
  const bool ours = field != nullptr && m_subtree && m_subtree->isAncestorOf(field);
  // Handed on within the window by a control that went: not the user's.
  const bool handedOn = ours && field != m_field && old != nullptr &&
                        old->window() == field->window() &&
                        (!old->isEnabled() || !old->isVisible());
  if (handedOn) {
    // This causes another focus change with no new widget. That call decides about a keyboard
    // already up: its visible field gets the focus back, otherwise the keyboard goes.
    field->clearFocus();
    return;
  }
  if (ours && shouldShow(field)) {
    QGuiApplication::inputMethod()->hide();
    show(field);
    return;
  }
  // A null `now` counts as "not a field" too. Another line edit that may not have the keyboard
  // skips this branch and reaches hide().
  if (!field && isShown() && m_field && m_field->isVisible()) {
    // Something that is not a field took the focus for a moment: the field
    // gets it back with its caret, and the keyboard stays.
    QPointer<QLineEdit> kept = m_field;
    // Copied now, because getting the focus back can itself change the selection, and the handlers
    // connected in show() would then overwrite m_selection.
    const Selection selection = m_selection;
    QPointer<KeyboardFocusListener> self(this);
    addPostFrameCallback(kept, [self, kept, selection] {
      // Things may have changed since the callback was queued: if the keyboard was hidden
      // meanwhile, the field must not pull the focus back.
      if (!self || self->m_disposed || !kept || !self->isShown()) return;
      if (kept->focusPolicy() == Qt::NoFocus || !kept->isEnabled()) return;
      kept->setFocus(Qt::OtherFocusReason);
      addPostFrameCallback(kept, [self, kept, selection] {
        if (!self || self->m_disposed || !kept) return;
        // Three characters selected from position 2 are stored as start 2, length 3. Without a
        // selection the start is -1, and only the caret is put back.
        if (selection.start >= 0 && selection.length > 0) {
          kept->setSelection(selection.start, selection.length);
        } else if (selection.cursor >= 0) {
          kept->setCursorPosition(selection.cursor);
        }
      });
    });
    return;
  }
  hide();
}

void KeyboardFocusListener::show(QLineEdit* field) {
  auto* navigator = Navigator::of(field);
  if (navigator == nullptr) return;
  if (isShown() && m_field == field) return;
  // Must come before m_field is set, since hide() clears it; it also drops the connections to the
  // previous field.
  hide();
  m_field = field;
  const auto remember = [this] {
    // Changes made without the focus are ignored, such as the deselection when the field loses it;
    // otherwise there would be nothing left to restore.
    if (m_field && m_field->hasFocus()) {
      m_selection = {m_field->selectionStart(), static_cast<int>(m_field->selectedText().size()),
                     m_field->cursorPosition()};
    }
  };
  remember();
  connect(field, &QLineEdit::cursorPositionChanged, this, remember);
  connect(field, &QLineEdit::selectionChanged, this, remember);
  connect(field, &QObject::destroyed, this, [this] {
    // By now the field is only a QObject: forget it before anything reads it.
    m_field.clear();
    // Its window may be going with it, a tree not to be walked now.
    hide(true);
  });

  const auto layout =
      keyboardLayoutFromLocale(m_container.read(appLocalizationsProvider)->locale());
  auto* entry = new QWidget;
  entry->setObjectName(QString::fromUtf8(kEntryName));
  // Keeps a press on the entry itself from taking the focus away from the field being typed in.
  entry->setFocusPolicy(Qt::NoFocus);
  auto* column = new QVBoxLayout(entry);
  column->setContentsMargins(0, 0, 0, 0);
  QPointer<QLineEdit> attached = field;
  auto* keyboard = new ui_kit::VirtualKeyboardOverlay(
      field, layout,
      [this, attached] {
        hide();
        if (attached) attached->clearFocus();
      },
      {}, entry);
  column->addWidget(keyboard);
  m_entry = entry;
  m_keyboard = keyboard;
  navigator->overlay().insert(entry, [](const QSize& area, const QWidget& e) {
    const int height = e.sizeHint().height();
    return QRect(0, area.height() - height, area.width(), height);
  });
  addPostFrameCallback(entry, [self = QPointer<KeyboardFocusListener>(this)] {
    if (self) self->measure();
  });
}

void KeyboardFocusListener::measure() {
  if (m_disposed || !m_keyboard) return;
  const int height = m_keyboard->height();
  // hide() resets the remembered height, so a new keyboard of the same height is still reported
  // after the 0 in between.
  if (m_reportedHeight == height) return;
  m_reportedHeight = height;
  m_container.read(virtualKeyboardInsetProvider.notifier()).set(height);
}

void KeyboardFocusListener::hide(bool tellLater) {
  if (m_field) disconnect(m_field, nullptr, this, nullptr);
  if (m_entry) {
    if (auto* navigator = Navigator::of(m_entry)) {
      navigator->overlay().remove(m_entry);
    } else {
      delete m_entry;
    }
  }
  m_entry = nullptr;
  m_keyboard = nullptr;
  m_field = nullptr;
  m_selection = {};
  m_reportedHeight.reset();
  if (m_disposed) return;
  if (!tellLater) {
    m_container.read(virtualKeyboardInsetProvider.notifier()).set(0);
    return;
  }
  QMetaObject::invokeMethod(
      this,
      [this] {
        // A keyboard shown before this turn has its own height to report, which a late 0 would
        // wipe out.
        if (!m_disposed && !isShown()) {
          m_container.read(virtualKeyboardInsetProvider.notifier()).set(0);
        }
      },
      Qt::QueuedConnection);
}

void KeyboardFocusListener::onRouteChanged(const QWidget* keep) {
  if (!isShown()) return;
  if (keep != nullptr && m_field && keep->isAncestorOf(m_field)) return;
  QPointer<QLineEdit> field = m_field;
  // Hiding comes before clearing the focus: the focus change that follows then finds no keyboard
  // shown and does not hand the focus back. hide() empties m_field, hence the separate pointer.
  hide();
  if (field) field->clearFocus();
}

const NotifierProvider<KeyboardInsetNotifier> virtualKeyboardInsetProvider(
    "virtualKeyboardInsetProvider");

}  // namespace cashier

#include "moc_keyboard_focus_listener.cpp"
