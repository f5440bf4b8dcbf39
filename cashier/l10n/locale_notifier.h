#pragma once

#include <QCoro/QCoroTask>
#include <optional>
#include <string_view>

#include "cashier/core/providers/notifier_provider.h"
#include "cashier/core/providers/provider.h"
#include "cashier/l10n/app_locale.h"
#include "cashier/l10n/app_localizations.h"

namespace cashier {

/// The language chosen for the whole process; none means English. It is kept
/// in the preference "cashier.locale", which only a choice writes.
class LocaleNotifier : public Notifier<std::optional<AppLocale>> {
 public:
  static constexpr std::string_view kPreferenceKey = "cashier.locale";

  /// Takes the stored choice, when it differs from the current one.
  QCoro::Task<> loadFromStorage();
  /// Switches the interface at once, then stores the choice.
  QCoro::Task<> setLocale(AppLocale locale);

 protected:
  std::optional<AppLocale> build() override { return std::nullopt; }
};

extern const NotifierProvider<LocaleNotifier> localeProvider;

/// The localization of the application's resolved locale: what every screen
/// reads its texts from. Watching it re-renders on a change of language.
extern const Provider<const AppLocalizations*> appLocalizationsProvider;

}  // namespace cashier
