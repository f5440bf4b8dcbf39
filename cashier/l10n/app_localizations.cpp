/*
 * Chooses a column of a LocalizedText by the class of the localization object, and maps a locale
 * to one of four shared objects. Callers keep the reference from lookupAppLocalizations and pass
 * rows to it.
 */
#include "cashier/l10n/app_localizations.h"

#include <stdexcept>

namespace cashier {

QString AppLocalizations::text(const LocalizedText& text) const {
  return QString::fromUtf8(utf8(text));
}

const char* AppLocalizations::utf8(const LocalizedText& text) const {
  // A pointer cast gives null on a mismatch, so each test falls through to the next and English is
  // left for the rest.
  if (dynamic_cast<const AppLocalizationsUz*>(this) != nullptr) return text.uz;
  if (dynamic_cast<const AppLocalizationsUzCyrl*>(this) != nullptr) return text.uzCyrl;
  if (dynamic_cast<const AppLocalizationsRu*>(this) != nullptr) return text.ru;
  return text.en;
}

const AppLocalizations& lookupAppLocalizations(const AppLocale& locale) {
  static const AppLocalizationsEn en;
  static const AppLocalizationsRu ru;
  static const AppLocalizationsUz uz;
  static const AppLocalizationsUzCyrl uzCyrl;
  // Must precede the plain "uz" test, which ignores the script and would return Latin for Cyrillic
  // too.
  if (locale.languageCode == "uz" && locale.scriptCode == "Cyrl") return uzCyrl;
  if (locale.languageCode == "en") return en;
  if (locale.languageCode == "ru") return ru;
  if (locale.languageCode == "uz") return uz;
  throw std::invalid_argument("the localization loader failed to load the unsupported locale \"" +
                              serializeLocale(locale) + "\"");
}

}  // namespace cashier
