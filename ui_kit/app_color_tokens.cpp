/*
 * Supplies the light and dark colour sets and hands them to widgets through a scope object that
 * lives as a child of a subtree's root. Reading through the scope has a side effect: the asking
 * widget is recorded, and that record alone decides who hears of a later change. Replacing the set
 * sends the recorded widgets a custom event, synchronously, when the brightness differs. A widget
 * handles that event by reading the tokens again, since what it got before was a copy.
 */
#include "ui_kit/app_color_tokens.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPalette>
#include <QWidget>
#include <algorithm>

#include "ui_kit/widget_tree.h"

namespace ui_kit {

const AppColorTokens& AppColorTokens::light() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  // The five role badge pairs have the same values in the dark set.
  static const AppColorTokens tokens{
      .background = QColor::fromRgba(0xFFF8FAFC),
      .surface = QColor::fromRgba(0xFFFFFFFF),
      .surfaceAlt = QColor::fromRgba(0xFFF9FAFB),
      .surfaceMuted = QColor::fromRgba(0xFFF3F4F6),
      .header = QColor::fromRgba(0xFF1A202C),
      .headerAlt = QColor::fromRgba(0xFF2D3748),
      .textPrimary = QColor::fromRgba(0xFF0F172A),
      .textSecondary = QColor::fromRgba(0xFF475569),
      .textMuted = QColor::fromRgba(0xFF6B7280),
      .onHeader = QColor::fromRgba(0xFFFFFFFF),
      .border = QColor::fromRgba(0xFFE5E7EB),
      .borderStrong = QColor::fromRgba(0xFFD1D5DB),
      .divider = QColor::fromRgba(0xFFE5E7EB),
      .scrim = QColor::fromRgba(0x80000000),
      .accent = QColor::fromRgba(0xFFF59E0B),
      .danger = QColor::fromRgba(0xFFDC2626),
      .roleAdmin = {QColor::fromRgba(0xFFDCFCE7), QColor::fromRgba(0xFF15803D)},
      .roleCashier = {QColor::fromRgba(0xFFDBEAFE), QColor::fromRgba(0xFF1D4ED8)},
      .roleWaiter = {QColor::fromRgba(0xFFF3E8FF), QColor::fromRgba(0xFF7E22CE)},
      .roleKitchen = {QColor::fromRgba(0xFFFEF3C7), QColor::fromRgba(0xFFB45309)},
      .roleDelivery = {QColor::fromRgba(0xFFFEE2E2), QColor::fromRgba(0xFFB91C1C)},
      .brightness = Brightness::light,
  };
  return tokens;
}

const AppColorTokens& AppColorTokens::dark() {
  static const AppColorTokens tokens{
      .background = QColor::fromRgba(0xFF0B1220),
      .surface = QColor::fromRgba(0xFF111827),
      .surfaceAlt = QColor::fromRgba(0xFF1F2937),
      .surfaceMuted = QColor::fromRgba(0xFF1A2233),
      .header = QColor::fromRgba(0xFF0F172A),
      .headerAlt = QColor::fromRgba(0xFF1E293B),
      .textPrimary = QColor::fromRgba(0xFFF1F5F9),
      .textSecondary = QColor::fromRgba(0xFFCBD5E1),
      .textMuted = QColor::fromRgba(0xFF94A3B8),
      .onHeader = QColor::fromRgba(0xFFFFFFFF),
      .border = QColor::fromRgba(0xFF334155),
      .borderStrong = QColor::fromRgba(0xFF475569),
      .divider = QColor::fromRgba(0xFF1F2937),
      .scrim = QColor::fromRgba(0xCC000000),
      .accent = QColor::fromRgba(0xFFFBBF24),
      .danger = QColor::fromRgba(0xFFF87171),
      .roleAdmin = {QColor::fromRgba(0xFFDCFCE7), QColor::fromRgba(0xFF15803D)},
      .roleCashier = {QColor::fromRgba(0xFFDBEAFE), QColor::fromRgba(0xFF1D4ED8)},
      .roleWaiter = {QColor::fromRgba(0xFFF3E8FF), QColor::fromRgba(0xFF7E22CE)},
      .roleKitchen = {QColor::fromRgba(0xFFFEF3C7), QColor::fromRgba(0xFFB45309)},
      .roleDelivery = {QColor::fromRgba(0xFFFEE2E2), QColor::fromRgba(0xFFB91C1C)},
      .brightness = Brightness::dark,
  };
  return tokens;
}

// The subtree root becomes the QObject parent, so it owns the scope and destroys it along with
// itself.
AppColorsScope::AppColorsScope(QWidget* subtree, const AppColorTokens& tokens)
    : QObject(subtree), m_tokens(tokens) {}

AppColorsScope* AppColorsScope::install(QWidget* subtree, const AppColorTokens& tokens) {
  // Looks at direct children only; a scope installed on a nested widget must not be taken for this
  // one and overwritten.
  auto* scope = subtree->findChild<AppColorsScope*>(QString(), Qt::FindDirectChildrenOnly);
  if (scope == nullptr) return new AppColorsScope(subtree, tokens);
  scope->setTokens(tokens);
  return scope;
}

AppColorTokens AppColorsScope::of(QWidget* asking) {
  if (auto* scope = nearestAttached<AppColorsScope>(asking)) {
    auto& dependants = scope->m_dependants;
    // Destroyed widgets leave null pointers behind; dropping them on each read keeps the list from
    // growing without end.
    std::erase_if(dependants, [](const QPointer<QWidget>& w) { return w.isNull(); });
    // A widget that reads the tokens repeatedly is listed once, so it gets one event per change.
    if (std::find(dependants.begin(), dependants.end(), asking) == dependants.end()) {
      dependants.emplace_back(asking);
    }
    return scope->m_tokens;
  }
  // Lightness runs from 0 to 255: a window colour of 0B1220 gives (32 + 11) / 2 = 21, hence dark.
  // Nothing is recorded on this path, so a scope installed later does not notify this widget until
  // it asks again.
  const bool dark = asking->palette().color(QPalette::Window).lightness() < 128;
  return dark ? AppColorTokens::dark() : AppColorTokens::light();
}

void AppColorsScope::setTokens(const AppColorTokens& tokens) {
  // Compared before the assignment, after which the two would be equal.
  const bool notify = tokens.brightness != m_tokens.brightness;
  m_tokens = tokens;
  if (!notify) return;
  // A dependant's rebuild may read the tokens again and so grow the list.
  const auto dependants = m_dependants;
  // A handler may destroy widgets further along the list; the guarded pointers then read null and
  // are skipped.
  for (const auto& widget : dependants) {
    if (widget.isNull()) continue;
    QEvent event(static_cast<QEvent::Type>(changeEventType()));
    QCoreApplication::sendEvent(widget, &event);
    // The widget may have been deleted by its own handler.
    if (!widget.isNull()) widget->update();
  }
}

int AppColorsScope::changeEventType() {
  // Each registration yields a new number, so it happens once and senders and receivers compare
  // the same value.
  static const int type = QEvent::registerEventType();
  return type;
}

}  // namespace ui_kit
