#pragma once

// The window most screen tests show: the settings holder at its root over
// the test's container, a navigator below it, in the light theme.

#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <tuple>
#include <utility>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "ui_kit/app_theme.h"

namespace cashier::settings_test {

/// The holder and the navigator, in that order.
inline std::pair<PosSettingsScope*, Navigator*> mountSettingsWindow(
    QWidget& window, ProviderContainer& container, std::shared_ptr<TimerFactory> timers) {
  ui_kit::AppTheme::light().applyTo(&window);
  auto* column = new QVBoxLayout(&window);
  column->setContentsMargins(0, 0, 0, 0);
  auto* scope = makeConsumerWidget<PosSettingsScope>(container, &window);
  column->addWidget(scope);
  auto* navigator = new Navigator(std::move(timers));
  scope->setChild(navigator);
  return {scope, navigator};
}

}  // namespace cashier::settings_test
