/*
 * Loads, switches and stores the interface language, and derives from it the texts that screens
 * watch.
 */
#include "cashier/l10n/locale_notifier.h"

#include <QCoro/QCoroFuture>
#include <string>

#include "cashier/core/utils/preferences_provider.h"

namespace cashier {

QCoro::Task<> LocaleNotifier::loadFromStorage() {
  const auto preferences = ref().read(preferencesProvider);
  const std::optional<std::string> stored = preferences->getString(std::string(kPreferenceKey));
  auto parsed = parseLocale(stored ? std::optional<std::string_view>(*stored) : std::nullopt);
  // An unchanged choice sets no state.
  if (parsed != state()) setState(std::move(parsed));
  co_return;
}

QCoro::Task<> LocaleNotifier::setLocale(AppLocale locale) {
  const auto preferences = ref().read(preferencesProvider);
  // Serialized first, because the next line moves `locale` away.
  const std::string stored = serializeLocale(locale);
  setState(std::move(locale));
  co_await preferences->setString(std::string(kPreferenceKey), stored);
}

const NotifierProvider<LocaleNotifier> localeProvider("localeProvider");

// `watch` ties the result to the locale. Only an address is handed out, so the localization must
// outlive its readers.
const Provider<const AppLocalizations*> appLocalizationsProvider(
    "appLocalizationsProvider",
    [](Ref& ref) { return &lookupAppLocalizations(resolveAppLocale(ref.watch(localeProvider))); });

}  // namespace cashier
