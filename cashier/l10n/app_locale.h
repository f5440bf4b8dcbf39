#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace cashier {

/// A language with an optional script: "uz" with "Cyrl" is Uzbek in Cyrillic.
struct AppLocale {
  std::string languageCode;
  std::optional<std::string> scriptCode;

  bool operator==(const AppLocale&) const = default;
};

/// The locales the till speaks, in this order: English, Russian, Uzbek (Latin)
/// and Uzbek (Cyrillic).
const std::array<AppLocale, 4>& supportedLocales();

/// The stored form of "cashier.locale": the language, and "_" and the script
/// when there is a script that is not empty ("uz_Cyrl").
std::string serializeLocale(const AppLocale& locale);

/// The stored form read back: nothing for an absent or empty text; otherwise
/// the first two pieces between "_" are the language and the script, and any
/// further ones are ignored ("ru_RU" is Russian with the script "RU").
std::optional<AppLocale> parseLocale(std::optional<std::string_view> stored);

/// The locale the application runs in: the chosen one, else English, matched
/// against the supported ones (language and script, then the language alone,
/// else English).
AppLocale resolveAppLocale(const std::optional<AppLocale>& chosen);

}  // namespace cashier
