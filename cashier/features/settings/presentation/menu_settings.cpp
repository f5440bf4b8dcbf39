#include "cashier/features/settings/presentation/menu_settings.h"

#include "cashier/core/providers/provider_container.h"
#include "cashier/core/widgets/info_dialog.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/locale_notifier.h"

namespace cashier {

namespace {

constexpr LocalizedText kMenuSettings{"Menu settings", "Настройки меню", "Menyu sozlamalari",
                                      "Меню созламалари"};
constexpr LocalizedText kClose{"Close", "Закрыть", "Yopish", "Ёпиш"};

}  // namespace

void showMenuSettings(QWidget* context, ProviderContainer& container) {
  const AppLocalizations& l10n = *container.read(appLocalizationsProvider);
  showInfoDialog(context, l10n.text(kMenuSettings), {}, l10n.text(kClose),
                 QStringLiteral("menu-settings"));
}

}  // namespace cashier
