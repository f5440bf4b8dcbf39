/*
 * Converts locales to and from their stored text and settles a chosen one onto the supported list.
 * parseLocale accepts codes the till does not speak, so its result should pass through
 * resolveAppLocale before lookupAppLocalizations, which throws on an unknown language. The order
 * of the supported list decides both fallbacks.
 */
#include "cashier/l10n/app_locale.h"

#include <algorithm>

namespace cashier {

const std::array<AppLocale, 4>& supportedLocales() {
  // Order matters: a match on language alone takes the first "uz", which is Latin, and the last
  // resort is the first entry, English.
  static const std::array<AppLocale, 4> locales{
      AppLocale{"en", std::nullopt},
      AppLocale{"ru", std::nullopt},
      AppLocale{"uz", std::nullopt},
      AppLocale{"uz", "Cyrl"},
  };
  return locales;
}

std::string serializeLocale(const AppLocale& locale) {
  if (locale.scriptCode && !locale.scriptCode->empty()) {
    return locale.languageCode + "_" + *locale.scriptCode;
  }
  return locale.languageCode;
}

std::optional<AppLocale> parseLocale(std::optional<std::string_view> stored) {
  if (!stored || stored->empty()) return std::nullopt;
  const std::string_view text = *stored;
  const size_t first = text.find('_');
  if (first == std::string_view::npos) return AppLocale{std::string(text), std::nullopt};
  const std::string_view rest = text.substr(first + 1);
  // For "uz_Cyrl_UZ" the rest is "Cyrl_UZ" and the script "Cyrl". With no second "_" the search
  // gives npos and substr keeps the whole rest; "uz_" gives a script that is present but empty.
  return AppLocale{std::string(text.substr(0, first)), std::string(rest.substr(0, rest.find('_')))};
}

AppLocale resolveAppLocale(const std::optional<AppLocale>& chosen) {
  const AppLocale wanted = chosen.value_or(AppLocale{"en", std::nullopt});
  const auto& supported = supportedLocales();
  // A missing script and an empty one are the same script.
  const auto script = [](const AppLocale& l) { return l.scriptCode.value_or(std::string()); };
  const auto exact = std::find_if(supported.begin(), supported.end(), [&](const AppLocale& l) {
    return l.languageCode == wanted.languageCode && script(l) == script(wanted);
  });
  if (exact != supported.end()) return *exact;
  // Reached when the script matches nothing: "ru_RU" has script "RU", fails the exact search and
  // ends up as plain Russian here.
  const auto language = std::find_if(supported.begin(), supported.end(), [&](const AppLocale& l) {
    return l.languageCode == wanted.languageCode;
  });
  if (language != supported.end()) return *language;
  return supported.front();
}

}  // namespace cashier
