#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QCoro/QCoroTask>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QSizeF>
#include <QWidget>

#include "cashier/core/ui/screen_settings.h"
#include "cashier/features/settings/domain/pos_settings.h"

namespace cashier {

class Consumer;
class PosSettingsScope;
class Preferences;

/// Sent to every widget that read `ps` (or `s`, or a layout test) whenever
/// its holder publishes a new record; the widget has been given `update()`
/// and `updateGeometry()` too. Widgets that set sizes once (a fixed height)
/// set them again when they get it.
class PosSettingsChangeEvent : public QEvent {
 public:
  PosSettingsChangeEvent() : QEvent(type()) {}
  [[nodiscard]] static QEvent::Type type();
};

/// What a settings holder keeps: the stored record (as saved, unscaled) and
/// the published one that its screens see.
class PosSettingsScopeState {
 public:
  using Change = std::function<PosSettings(const PosSettings&)>;

  PosSettingsScopeState(const PosSettingsScopeState&) = delete;
  PosSettingsScopeState& operator=(const PosSettingsScopeState&) = delete;

  [[nodiscard]] const std::shared_ptr<const PosSettings>& stored() const { return m_stored; }
  /// A new object on every rebuild of the holder.
  [[nodiscard]] const std::shared_ptr<const PosSettings>& published() const { return m_published; }

  /// Hands `change` the stored record, stores what it returns as it is, marks
  /// the holder for a rebuild and starts saving it (not awaited). A change
  /// made before the stored record was read is made again on that record
  /// once it is, and saved then.
  void update(const Change& change);

  /// Tells `widget` of every record published from now on, until it is gone.
  void addDependent(const QWidget* widget);

  /// The record a holder publishes for `stored` in a window of `window`
  /// (none when no window size is known): fitted to the window while the
  /// stored `globalScale` is exactly 1.0, then scaled by the normalised user
  /// scale. The scale published is always a finite number above 0.
  [[nodiscard]] static PosSettings derive(const PosSettings& stored,
                                          const std::optional<QSizeF>& window);

 private:
  friend class PosSettingsScope;

  explicit PosSettingsScopeState(PosSettingsScope& scope);

  void markForRebuild();
  void rebuild();
  void takeLoaded(PosSettings loaded);

  PosSettingsScope& m_scope;
  std::shared_ptr<Preferences> m_preferences;
  std::shared_ptr<const PosSettings> m_stored;
  std::shared_ptr<const PosSettings> m_published;
  QHash<const QWidget*, QPointer<QWidget>> m_dependents;
  bool m_rebuildPending = false;
  bool m_loaded = false;
  std::vector<Change> m_earlyChanges;
};

/// The settings holder, mounted once near the root: it loads the stored record
/// at once (screens see the default record until then), publishes it fitted
/// to the window on every rebuild and saves every change. Made with
/// `makeConsumerWidget<PosSettingsScope>(container, parent)`; the screens go
/// below it through `setChild`.
class PosSettingsScope : public QWidget, public ScreenSettingsSource {
 public:
  PosSettingsScope(Consumer& consumer, QWidget* parent = nullptr);
  ~PosSettingsScope() override;

  // What the frame and the shared widgets of cashier/core read through it.
  [[nodiscard]] double scaleFor(const QWidget* context) override;
  [[nodiscard]] bool usesMobileLayoutFor(const QWidget* context) override;
  [[nodiscard]] bool isPhoneFor(const QWidget* context) override;
  [[nodiscard]] bool virtualKeyboardEnabledFor(const QWidget* context) override;

  /// Puts `child` below the holder, filling it; an earlier child is deleted.
  void setChild(QWidget* child);

  /// The nearest holder's state at or above `context`; throws std::logic_error
  /// when there is none.
  [[nodiscard]] static PosSettingsScopeState& of(const QWidget* context);
  /// The nearest holder at or above `context`, or none.
  [[nodiscard]] static PosSettingsScope* nearest(const QWidget* context);

  [[nodiscard]] PosSettingsScopeState& state() { return m_state; }
  /// The window's size in logical pixels, once the window has one (it was
  /// shown or resized).
  [[nodiscard]] std::optional<QSizeF> windowSize() const;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class PosSettingsScopeState;

  QCoro::Task<> loadStored();
  void watchWindow();

  PosSettingsScopeState m_state;
  QPointer<QWidget> m_watchedWindow;
  QPointer<QWidget> m_child;
};

/// The published record of the nearest holder, registering `context` to be
/// told of the next one (PosSettingsChangeEvent); the default record when no
/// holder is above. The reference lasts until the holder's next rebuild: copy
/// what must last longer. Read it once the widget is in its window (a widget
/// still being built has no holder above it yet).
[[nodiscard]] const PosSettings& ps(const QWidget* context);

/// `n` logical pixels at scale 1.0 in the published scale: s(this, 16).
[[nodiscard]] double s(const QWidget* context, double n);

/// `PosSettingsScope::of(context).update(change)`.
void updateSettings(const QWidget* context, const PosSettingsScopeState::Change& change);

/// The form factor of the holder's window (of the context's own window when no
/// holder is above).
[[nodiscard]] PosFormFactor formFactorOf(const QWidget* context);
/// Not a desktop.
[[nodiscard]] bool usesMobileLayout(const QWidget* context);
[[nodiscard]] bool isPhone(const QWidget* context);
/// At least 1024 wide, wider than high, and less than 900 high.
[[nodiscard]] bool isMonoblockLandscape(const QWidget* context);
/// Not a desktop, wider than high, and less than 600 high.
[[nodiscard]] bool usesLandscapePanes(const QWidget* context);

}  // namespace cashier
