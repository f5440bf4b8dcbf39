/*
 * Holds the settings record for the widgets below a holder and tells those that read it when it
 * changes. Two records are kept: the stored one, which changes replace and which is saved, and the
 * published one, derived from it for the window's size. Reading through `ps` walks up to the
 * nearest holder, registers the reader and returns the published record. Changes, loading and
 * reparenting queue a rebuild, while a resize or show of the window rebuilds at once. Loading is
 * asynchronous, so changes made before it ends are held and replayed on the loaded record.
 */
#include "cashier/features/settings/presentation/pos_settings_scope.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QMetaObject>
#include <QVBoxLayout>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/lifetime_guard.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/features/settings/domain/pos_layout_guards.h"

namespace cashier {

namespace {

const PosSettings& defaultRecord() {
  static const PosSettings record;
  return record;
}

// Both pointers are taken by value, so the coroutine keeps the record and the preferences alive
// until the save ends, even if a newer record has replaced this one meanwhile.
QCoro::Task<> saveRecord(std::shared_ptr<Preferences> preferences,
                         std::shared_ptr<const PosSettings> record) {
  co_await record->save(*preferences);
}

// Also falls back to the widget's own window when a holder exists but does not know its size yet,
// so the layout tests have a size to compare in either case.
QSizeF windowSizeFor(const QWidget* context) {
  if (const auto* scope = PosSettingsScope::nearest(context)) {
    if (auto size = scope->windowSize()) return *size;
  }
  return QSizeF(context->window()->size());
}

}  // namespace

// The number is registered once, on the first call; registering on every call would give each
// event another type, and no receiver could recognise it.
QEvent::Type PosSettingsChangeEvent::type() {
  static const auto registered = static_cast<QEvent::Type>(QEvent::registerEventType());
  return registered;
}

// --- The state ----------------------------------------------------------------

PosSettingsScopeState::PosSettingsScopeState(PosSettingsScope& scope)
    : m_scope(scope),
      m_stored(std::make_shared<const PosSettings>()),
      m_published(std::make_shared<const PosSettings>(derive(*m_stored, std::nullopt))) {}

// A stored globalScale other than 1.0 skips the fitting: with 1.25 stored and a normalised user
// scale of 1.2, usableScale is handed 1.5. Without a window size the stored scale is taken as it
// is, even at 1.0.
PosSettings PosSettingsScopeState::derive(const PosSettings& stored,
                                          const std::optional<QSizeF>& window) {
  // One copy, changed in place: this runs on every resize of the window.
  PosSettings out =
      stored.globalScale == 1.0 && window ? PosSettings::autoScaled(*window, stored) : stored;
  out.globalScale = usableScale(out.globalScale * normalizeUserScale(stored.userScale));
  return out;
}

void PosSettingsScopeState::update(const Change& change) {
  // The change gets the stored record, not the published one, whose scale already includes the
  // window's fit. The result is a new object, so a save still running keeps the record it was
  // given.
  auto next = std::make_shared<const PosSettings>(change(*m_stored));
  m_stored = next;
  markForRebuild();
  // Saved before the stored record is read, the defaults it was made from
  // would replace that record, and the record read would undo the change.
  if (!m_loaded) {
    // The same function runs a second time in takeLoaded, so a change must work from its argument
    // alone and have no effect that may happen only once.
    m_earlyChanges.push_back(change);
    return;
  }
  spawn(saveRecord(m_preferences, std::move(next)));
}

// Replays the held changes in the order they were made: with two of them the record becomes
// second(first(loaded)), saved once. With none held, nothing is written back.
void PosSettingsScopeState::takeLoaded(PosSettings loaded) {
  m_loaded = true;
  auto record = std::make_shared<const PosSettings>(std::move(loaded));
  const std::vector<Change> early = std::move(m_earlyChanges);
  m_earlyChanges.clear();
  for (const Change& change : early) record = std::make_shared<const PosSettings>(change(*record));
  m_stored = record;
  markForRebuild();
  if (!early.empty()) spawn(saveRecord(m_preferences, std::move(record)));
}

void PosSettingsScopeState::markForRebuild() {
  // Several marks before the event loop runs again end in a single rebuild.
  if (m_rebuildPending) return;
  m_rebuildPending = true;
  // With the holder as context object, Qt drops the queued call once the holder is destroyed, so
  // the captured `this`, a member of it, is not used after that.
  QMetaObject::invokeMethod(
      &m_scope,
      [this] {
        // A resize may have rebuilt since this call was queued; that cleared the flag and nothing
        // is left to do.
        if (m_rebuildPending) rebuild();
      },
      Qt::QueuedConnection);
}

void PosSettingsScopeState::rebuild() {
  // Cleared before anyone is told, so a change made by a widget while it handles the event queues
  // another rebuild instead of being lost.
  m_rebuildPending = false;
  m_published = std::make_shared<const PosSettings>(derive(*m_stored, m_scope.windowSize()));
  // A dependant may read `ps` again while it is told, which registers it anew.
  std::vector<QPointer<QWidget>> told;
  told.reserve(static_cast<size_t>(m_dependents.size()));
  for (auto it = m_dependents.begin(); it != m_dependents.end();) {
    // The key is a bare address, so only the guarded pointer shows whether the widget still lives;
    // entries of destroyed ones are dropped here.
    if (it.value().isNull()) {
      it = m_dependents.erase(it);
    } else {
      told.push_back(it.value());
      ++it;
    }
  }
  for (const auto& widget : told) {
    // Handling the event may destroy widgets further down the list, or the receiver itself, hence
    // a test before sending and another after it.
    if (widget.isNull()) continue;
    PosSettingsChangeEvent event;
    QCoreApplication::sendEvent(widget.data(), &event);
    if (widget.isNull()) continue;
    widget->updateGeometry();
    widget->update();
  }
}

void PosSettingsScopeState::addDependent(const QWidget* widget) {
  // A new widget may get the address of a destroyed one; its slot is null then and is filled
  // again. Repeated reads by a living widget keep one entry.
  auto& slot = m_dependents[widget];
  // Widgets hold no const-ness that telling them would break.
  if (slot.isNull()) slot = const_cast<QWidget*>(widget);
}

// --- The holder ---------------------------------------------------------------

PosSettingsScope::PosSettingsScope(Consumer& consumer, QWidget* parent)
    : QWidget(parent), m_state(*this) {
  // Set before loadStored is called below, which copies this pointer from the state.
  m_state.m_preferences = consumer.read(preferencesProvider);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  watchWindow();
  spawn(loadStored());
}

PosSettingsScope::~PosSettingsScope() {
  if (m_watchedWindow && m_watchedWindow != this) m_watchedWindow->removeEventFilter(this);
}

void PosSettingsScope::setChild(QWidget* child) {
  // Without this test, setting the same child again would delete it and then add the dead pointer
  // to the layout.
  if (m_child == child) return;
  delete m_child.data();
  m_child = child;
  if (child != nullptr) layout()->addWidget(child);
}

PosSettingsScope* PosSettingsScope::nearest(const QWidget* context) {
  // The search starts at the widget itself, and parentWidget() also leads out of a dialog to its
  // parent, so a dialog opened over a screen finds that screen's holder. A null context gives
  // none.
  for (const QWidget* w = context; w != nullptr; w = w->parentWidget()) {
    if (const auto* scope = dynamic_cast<const PosSettingsScope*>(w)) {
      return const_cast<PosSettingsScope*>(scope);
    }
  }
  return nullptr;
}

PosSettingsScopeState& PosSettingsScope::of(const QWidget* context) {
  auto* scope = nearest(context);
  if (scope == nullptr) throw std::logic_error("no PosSettingsScope above this widget");
  return scope->m_state;
}

double PosSettingsScope::scaleFor(const QWidget* context) {
  return ps(context).globalScale;
}

bool PosSettingsScope::usesMobileLayoutFor(const QWidget* context) {
  return usesMobileLayout(context);
}

bool PosSettingsScope::isPhoneFor(const QWidget* context) {
  return isPhone(context);
}

bool PosSettingsScope::virtualKeyboardEnabledFor(const QWidget* context) {
  return ps(context).virtualKeyboardEnabled;
}

std::optional<QSizeF> PosSettingsScope::windowSize() const {
  const QWidget* win = window();
  // Until it is shown or explicitly resized, a Qt window reports a placeholder size, which the
  // scale must not be fitted to.
  if (!win->isVisible() && !win->testAttribute(Qt::WA_Resized)) return std::nullopt;
  if (win->size().isEmpty()) return std::nullopt;
  return QSizeF(win->size());
}

QCoro::Task<> PosSettingsScope::loadStored() {
  const LifetimeGuard alive(this);
  // A copy of its own keeps the preferences alive during the wait, even if the holder is
  // destroyed.
  const auto preferences = m_state.m_preferences;
  PosSettings loaded = co_await PosSettings::load(*preferences);
  // The holder may have gone while the record was being read, and its state with it.
  if (!alive) co_return;
  m_state.takeLoaded(std::move(loaded));
}

// The filter follows the holder to whichever window it is in, leaving the earlier one first, so
// resizes of a window it has left no longer cause rebuilds.
void PosSettingsScope::watchWindow() {
  QWidget* win = window();
  if (m_watchedWindow == win) return;
  if (m_watchedWindow) m_watchedWindow->removeEventFilter(this);
  m_watchedWindow = win;
  win->installEventFilter(this);
}

bool PosSettingsScope::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange) {
    watchWindow();
    m_state.markForRebuild();
  }
  return QWidget::event(event);
}

bool PosSettingsScope::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_watchedWindow &&
      (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
    // Rebuilt in place, not queued: the filter runs before the window handles the event, so the
    // published record already fits the new size by then.
    m_state.rebuild();
  }
  return QWidget::eventFilter(watched, event);
}

// --- Context functions --------------------------------------------------------

const PosSettings& ps(const QWidget* context) {
  auto* scope = PosSettingsScope::nearest(context);
  if (scope == nullptr) return defaultRecord();
  auto& state = scope->state();
  state.addDependent(context);
  return *state.published();
}

double s(const QWidget* context, double n) {
  return n * ps(context).globalScale;
}

void updateSettings(const QWidget* context, const PosSettingsScopeState::Change& change) {
  PosSettingsScope::of(context).update(change);
}

PosFormFactor formFactorOf(const QWidget* context) {
  // Registers the widget although no record is read: the answer depends on the window's size, and
  // news of a resize comes through the same event.
  if (auto* scope = PosSettingsScope::nearest(context)) scope->state().addDependent(context);
  return PosSettings::formFactor(windowSizeFor(context));
}

bool usesMobileLayout(const QWidget* context) {
  return formFactorOf(context) != PosFormFactor::desktop;
}

bool isPhone(const QWidget* context) {
  return formFactorOf(context) == PosFormFactor::phone;
}

bool isMonoblockLandscape(const QWidget* context) {
  const QSizeF size = windowSizeFor(context);
  if (auto* scope = PosSettingsScope::nearest(context)) scope->state().addDependent(context);
  // 1366 by 768 passes; 1280 by 1024 is too high, and 1000 by 700 too narrow.
  return size.width() >= 1024 && size.width() > size.height() && size.height() < 900;
}

bool usesLandscapePanes(const QWidget* context) {
  const QSizeF size = windowSizeFor(context);
  // 900 by 500 meets the size tests, 900 by 600 does not, since the height must be below 600.
  // formFactorOf registers the widget here too.
  return formFactorOf(context) != PosFormFactor::desktop && size.width() > size.height() &&
         size.height() < 600;
}

}  // namespace cashier
