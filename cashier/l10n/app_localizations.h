#pragma once

#include <QString>

#include "cashier/l10n/app_locale.h"

namespace cashier {

/// One text of the interface in the four languages, written side by side in
/// the tables of the code that shows it. Where two languages share a text it
/// is written twice.
struct LocalizedText {
  const char* en;
  const char* ru;
  const char* uz;
  const char* uzCyrl;
};

/// The current language of the interface. Its four classes carry no data: the
/// class alone says the language.
class AppLocalizations {
 public:
  virtual ~AppLocalizations() = default;

  /// The text of this language: Uzbek Latin, Uzbek Cyrillic and Russian each
  /// take their own column, any other class takes the English one.
  [[nodiscard]] QString text(const LocalizedText& text) const;
  /// The same text as it is written in the table (UTF-8), for what leaves
  /// the till as bytes: receipts and print payloads.
  [[nodiscard]] const char* utf8(const LocalizedText& text) const;

  /// The locale this class speaks.
  [[nodiscard]] virtual AppLocale locale() const = 0;

 protected:
  AppLocalizations() = default;
};

class AppLocalizationsEn final : public AppLocalizations {
 public:
  [[nodiscard]] AppLocale locale() const override { return {"en", std::nullopt}; }
};

class AppLocalizationsRu final : public AppLocalizations {
 public:
  [[nodiscard]] AppLocale locale() const override { return {"ru", std::nullopt}; }
};

class AppLocalizationsUz final : public AppLocalizations {
 public:
  [[nodiscard]] AppLocale locale() const override { return {"uz", std::nullopt}; }
};

class AppLocalizationsUzCyrl final : public AppLocalizations {
 public:
  [[nodiscard]] AppLocale locale() const override { return {"uz", "Cyrl"}; }
};

/// The localization of a supported locale: Uzbek with the script "Cyrl",
/// English, Russian, then Uzbek with any other script or none. Any other
/// language is a programming error (std::invalid_argument naming the locale).
/// The objects live as long as the program.
const AppLocalizations& lookupAppLocalizations(const AppLocale& locale);

}  // namespace cashier
