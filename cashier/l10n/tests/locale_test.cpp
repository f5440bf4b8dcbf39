/*
 * Checks how a stored locale text is parsed, resolved to a supported language and written back.
 * The table sends each text through parsing, resolving, serializing and the lookup of its texts;
 * the other tests cover the stored form and the lookup's choice of class.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cashier/l10n/app_locale.h"
#include "cashier/l10n/app_localizations.h"

namespace cashier {
namespace {

// Two separate expectations, because a text can be a choice and still not be supported: "de"
// parses, yet resolves to "en".
struct StoredCase {
  std::optional<const char*> stored;
  bool choice;             // whether the text reads as a choice at all
  const char* resolvedTo;  // the stored form of the locale the till then speaks
};

TEST(AppLocale, ResolvesWhatWasStoredToOneOfTheFourLanguages) {
  const std::vector<StoredCase> cases{
      {std::nullopt, false, "en"}, {"", false, "en"},
      {"en", true, "en"},          {"ru", true, "ru"},
      {"uz", true, "uz"},          {"uz_Cyrl", true, "uz_Cyrl"},
      {"de", true, "en"},          {"ru_RU", true, "ru"},
      {"uz_Latn", true, "uz"},     {"uz_Cyrl_UZ", true, "uz_Cyrl"},
      {"_", true, "en"},           {"ru_", true, "ru"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored.value_or("(absent)"));
    const auto parsed =
        parseLocale(c.stored ? std::optional<std::string_view>(*c.stored) : std::nullopt);
    EXPECT_EQ(parsed.has_value(), c.choice);
    const AppLocale resolved = resolveAppLocale(parsed);
    EXPECT_EQ(serializeLocale(resolved), c.resolvedTo);
    // A resolved locale must be accepted by the lookup, which throws for other languages, and the
    // texts found must report that same locale.
    EXPECT_EQ(lookupAppLocalizations(resolved).locale(), resolved);
  }
  // The second part is kept even when it is a region, and a third part is dropped.
  EXPECT_EQ(parseLocale("ru_RU"), (AppLocale{"ru", "RU"}));
  EXPECT_EQ(parseLocale("uz_Cyrl_UZ"), (AppLocale{"uz", "Cyrl"}));
}

TEST(AppLocale, IsStoredAsItsLanguageAndScript) {
  EXPECT_EQ(serializeLocale({"ru", std::nullopt}), "ru");
  EXPECT_EQ(serializeLocale({"uz", "Cyrl"}), "uz_Cyrl");
  // An empty script counts as none, so no underscore is left at the end.
  EXPECT_EQ(serializeLocale({"uz", ""}), "uz");
  for (const auto& locale : supportedLocales()) {
    EXPECT_EQ(parseLocale(serializeLocale(locale)).value_or(AppLocale{}).languageCode,
              locale.languageCode);
    EXPECT_EQ(resolveAppLocale(parseLocale(serializeLocale(locale))), locale);
  }
}

TEST(LookupAppLocalizations, PicksTheClassAndRefusesAnotherLanguageByName) {
  // A script or region without a class of its own does not fail the lookup: "Latn" gives the plain
  // Uzbek class and "RU" the Russian one.
  EXPECT_NE(dynamic_cast<const AppLocalizationsUz*>(&lookupAppLocalizations({"uz", "Latn"})),
            nullptr);
  EXPECT_NE(dynamic_cast<const AppLocalizationsUzCyrl*>(&lookupAppLocalizations({"uz", "Cyrl"})),
            nullptr);
  EXPECT_NE(dynamic_cast<const AppLocalizationsRu*>(&lookupAppLocalizations({"ru", "RU"})),
            nullptr);
  // Unlike resolveAppLocale, which turns "de" into English, the lookup throws, and its message
  // must name the language.
  try {
    (void)lookupAppLocalizations({"de", std::nullopt});
    FAIL() << "a German locale was loaded";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find("unsupported locale \"de\""), std::string::npos)
        << error.what();
  }
}

}  // namespace
}  // namespace cashier
