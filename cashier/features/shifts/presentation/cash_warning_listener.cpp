/*
 * Turns a change of the current shift into at most one warning bar per shift. The constructor's
 * subscription passes a present shift to onShift, which asks the CashWarningNotifier whether the
 * expected cash and the branch's threshold call for a warning. Which shifts were warned is kept in
 * that notifier, not in this widget. The shift is marked only once a message bar host is found,
 * just before the bar is shown.
 */
#include "cashier/features/shifts/presentation/cash_warning_listener.h"

#include <chrono>
#include <optional>
#include <string>

#include <QLayoutItem>
#include <QVBoxLayout>

#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/message_bar_margin.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "cashier/features/shifts/domain/shift_totals_access.h"
#include "cashier/features/shifts/providers/cash_movement_providers.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/shifts/cash_movement_texts.h"
#include "core/utils/money.h"
#include "ui_kit/signal_colors.h"

namespace cashier {

namespace {
constexpr std::chrono::seconds kWarningTime{6};
}  // namespace

CashWarningListener::CashWarningListener(Consumer& consumer, QWidget* parent)
    : QWidget(parent), m_consumer(consumer) {
  setObjectName(QStringLiteral("cash-warning-listener"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Changes only: the shift present when the listener starts is not one.
  consumer.listen(currentShiftProvider, [this](const std::optional<core::Shift>& shift) {
    // An empty value means there is no current shift, so there is nothing to check.
    if (shift) onShift(*shift);
  });
}

void CashWarningListener::setChild(QWidget* child) {
  // takeAt hands over the layout item but not its widget, so both are deleted here. `child` must
  // therefore not be the widget already held.
  while (QLayoutItem* item = layout()->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  if (child != nullptr) layout()->addWidget(child);
}

void CashWarningListener::onShift(const core::Shift& shift) {
  // Without an expected amount there is nothing to compare, and the shift stays unmarked.
  if (!shift.expectedCash) return;
  const double expected = *shift.expectedCash;
  const double threshold = m_consumer.read(branchSettingsProvider).cashWarningThreshold();
  CashWarningNotifier& warned = m_consumer.read(cashWarningProvider.notifier());
  if (!warned.wouldWarn(shift.id, expected, threshold)) return;
  MessageBarHost* bars = MessageBarHost::of(this);
  // Without a host the shift stays unwarned, for a later change to try again.
  if (bars == nullptr) return;
  warned.markWarned(shift.id);
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  // A user who may not view shift totals still gets the warning, but without the sum.
  const QString text = canViewShiftTotals(m_consumer.read(currentUserProvider))
                           ? l10n.text(cashMovementTexts::kWarningWithAmount) +
                                 QString::fromStdString(core::NumExt::currency(expected))
                           : l10n.text(cashMovementTexts::kWarningWithoutAmount);
  bars->show({.text = text,
              .duration = kWarningTime,
              .background = ui_kit::SignalColors::warning(),
              .margin = snackBarMarginAboveVersionPill(this)});
}

}  // namespace cashier

#include "moc_cash_warning_listener.cpp"
