// First: the menu records, before any Qt header eats the "slots" of a combo.
#include "core/models/combo.h"

#include "cashier/features/pos/presentation/terminal_scanner.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/lifetime_guard.h"
#include "cashier/core/async/time_limit.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/route.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/features/pos/domain/product_scan.h"
#include "cashier/features/pos/presentation/terminal_add_flow.h"
#include "cashier/features/pos/providers/menu_providers.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/pos/scanner_texts.h"

namespace cashier {

using namespace scanner_text;

namespace {

// Turns codes from the keyboard, the search field and the camera into cart lines. An
// application-wide event filter feeds key presses into a buffer that tells a scanner's burst from
// slow typing, and an Enter that ends a burst starts the lookup as a separate task. The lookups
// share one product source and hand a match to the add flow. Each takes a lifetime guard before
// its first wait and checks it afterwards, since the terminal may close meanwhile.
constexpr std::chrono::seconds kProductsWait{3};

}  // namespace

std::optional<QString> ScanKeyBuffer::keyDown(bool enter, const QString& text,
                                              uint64_t timestampMs) {
  // The stamps are unsigned, so an older one would wrap to a huge gap if subtracted; the first
  // comparison prevents that. After a key at 1000, one at 1120 continues the code and one at 1121
  // starts anew. This applies to Enter too: if it comes late, the code is already gone.
  if (m_lastKeyAt && timestampMs > *m_lastKeyAt &&
      timestampMs - *m_lastKeyAt > static_cast<uint64_t>(kMaxGap.count())) {
    m_buffer.clear();
  }
  m_lastKeyAt = timestampMs;
  if (enter) {
    // Enter empties the buffer even when the code is too short: "123" yields nothing and leaves
    // nothing behind, "1234" is returned.
    const QString code = std::exchange(m_buffer, QString());
    if (code.size() >= kMinCodeLength) return code;
    return std::nullopt;
  }
  // Keys without visible text, such as Shift or a space, add nothing, yet they have already
  // renewed the time stamp.
  if (!text.trimmed().isEmpty()) m_buffer += text;
  return std::nullopt;
}

TerminalScanner::TerminalScanner(ProviderContainer& container, QWidget* terminal,
                                 TerminalAddFlow& flow, ClearSearch clearSearch)
    : QObject(terminal),
      m_container(container),
      m_terminal(terminal),
      m_flow(flow),
      m_clearSearch(std::move(clearSearch)) {
  // Installed on the application, so keys are seen whichever widget has the focus.
  qApp->installEventFilter(this);
}

TerminalScanner::~TerminalScanner() {
  qApp->removeEventFilter(this);
}

bool TerminalScanner::eventFilter(QObject* watched, QEvent* event) {
  // An ignored key travels up the widget tree as the same event, passing the
  // filter at every stop: only its first stop counts.
  if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // The address alone would not do, since a later event can reuse it; the time stamp and the key
    // tell the two apart. The pointer is only compared, never followed.
    const Seen seen{event, key->timestamp(), key->key()};
    if (seen != m_lastSeen) {
      m_lastSeen = seen;
      return _onScanKey(event);
    }
  }
  return QObject::eventFilter(watched, event);
}

// A terminal outside any route counts as uncovered, as long as its window is active and no popup
// or modal is open.
bool TerminalScanner::covered() const {
  QWidget* window = m_terminal->window();
  if (QApplication::activeWindow() != window) return true;
  if (QApplication::activePopupWidget() || QApplication::activeModalWidget()) return true;
  const Route* route = Route::of(m_terminal);
  return route != nullptr && !route->isCurrent();
}

bool TerminalScanner::_onScanKey(QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  // A key held down repeats quickly enough to look like a scan.
  if (key->isAutoRepeat()) return false;
  if (!m_terminal || !screenGuard(m_terminal) || !m_terminal->isVisible()) return false;
  if (covered()) return false;
  // With the focus there, the typed text and its Enter belong to the field.
  if (m_searchField && m_searchField->hasFocus()) return false;
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  const std::optional<QString> code = m_buffer.keyDown(enter, key->text(), key->timestamp());
  // Characters are buffered but not taken, so they still reach the focused widget.
  if (!code) return false;
  // The key handler never waits for the lookup.
  spawn(_handleScan(*code));
  // Taking this Enter keeps it from also acting on the focused widget, such as a button.
  return true;
}

// A failed load and one that outlasts the limit both end as an empty list, so the caller treats
// them like an unknown code.
QCoro::Task<core::List<core::Product>> TerminalScanner::_productsForScan() {
  const auto present = m_container.read(allProductsProvider);
  if (present.hasValue()) co_return *present.value();
  const auto timers = m_container.read(timerFactoryProvider);
  try {
    co_return co_await withTimeLimit(m_container.readFuture(allProductsProvider), timers,
                                     kProductsWait);
  } catch (...) {
    co_return core::List<core::Product>();
  }
}

void TerminalScanner::showNotFound(const QString& code) {
  const QString text = m_container.read(appLocalizationsProvider)->text(kNotFound).arg(code);
  m_flow.host().showErrorSnack(text, std::nullopt);
}

// The code is taken by value because the coroutine outlives the call that started it.
QCoro::Task<> TerminalScanner::_handleScan(QString code, bool silent) {
  const QString trimmed = code.trimmed();
  if (trimmed.isEmpty()) co_return;
  const LifetimeGuard shown = screenGuard(m_terminal);
  const core::List<core::Product> products = co_await _productsForScan();
  if (!shown) co_return;
  const auto found = resolveProductScan(products, trimmed.toStdString(), true);
  if (!found) {
    if (!silent) showNotFound(trimmed);
    co_return;
  }
  // Only a match clears the search; a text that finds nothing stays in the field as a filter.
  if (m_clearSearch) m_clearSearch();
  co_await m_flow._addToCart(found->product, found->marking, found->weight);
}

QCoro::Task<> TerminalScanner::_onSearchSubmitted(QString text) {
  // Silent, because text typed to filter the menu need not be a code.
  co_await _handleScan(std::move(text), true);
}

QCoro::Task<> TerminalScanner::_scanProduct() {
  const LifetimeGuard shown = screenGuard(m_terminal);
  const std::optional<std::string> answer = co_await m_flow.host().scanWithCamera();
  // No answer means the camera page gave no code, which ends the scan without a message.
  if (!shown || !answer) co_return;
  const QString code = QString::fromStdString(*answer).trimmed();
  if (code.isEmpty()) co_return;
  const core::List<core::Product> products = co_await _productsForScan();
  if (!shown) co_return;
  const auto found = resolveProductScan(products, code.toStdString());
  if (!found) {
    showNotFound(code);
    co_return;
  }
  co_await m_flow._addToCart(found->product, found->marking, found->weight);
}

}  // namespace cashier

#include "moc_terminal_scanner.cpp"
