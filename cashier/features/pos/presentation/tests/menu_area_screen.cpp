// The menu area's showing in its settings holder and the language, apart from
// the fixture's container and menu, so that neither file compiles both.

#include "cashier/features/pos/presentation/tests/menu_area_fixture.h"

#include <QtTest/qtestsystem.h>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/features/pos/presentation/terminal_menu_area.h"
#include "cashier/features/settings/data/pos_settings_storage.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_locale.h"
#include "cashier/l10n/locale_notifier.h"

namespace cashier {

TerminalMenuArea* MenuAreaTest::show(QSize size, bool mobile,
                                     std::function<void(PosSettings&)> change) {
  navigator->resize(size);
  scope = makeConsumerWidget<PosSettingsScope>(*container);
  area = makeConsumerWidget<TerminalMenuArea>(
      *container, mobile, TerminalMenuArea::Actions{.onProduct = [this](const core::Product& p) {
        tapped.push_back(p.id);
      }});
  scope->setChild(area);
  (void)navigator->push(pageRoute(scope, QStringLiteral("terminal")));
  navigator->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(navigator.get()));
  updateSettings(area, [change](const PosSettings& s) {
    PosSettings next = s;
    if (change) change(next);
    return next;
  });
  // The holder saves the change once it has read the stored record: from
  // then on what it publishes stays.
  const auto preferences = container->read(preferencesProvider);
  EXPECT_TRUE(test_support::waitUntil([&] {
    return preferences->getString(kPosSettingsKey) == scope->state().stored()->toJsonText();
  }));
  settle();
  return area;
}

void MenuAreaTest::setLocale(int index) {
  container->read(localeProvider.notifier())
      .setState(supportedLocales()[static_cast<size_t>(index)]);
  settle();
}

}  // namespace cashier
