/*
 * Draws the variant, modifier and combo dialogs in three window sizes and two languages and saves
 * a picture of each, 18 in all. One product and one combo supply the content, chosen to show
 * defaults, unavailable entries, limits and unusual prices together. For each picture a dialog is
 * opened, tapped into the wanted state, captured once it is quiet, and closed before the next one
 * opens. The checks cover opening, saving and closing; how the pictures look is not compared here.
 */
#include "cashier/features/pos/presentation/modals/combo_modal.h"
#include "cashier/features/pos/presentation/modals/modifier_modal.h"
#include "cashier/features/pos/presentation/modals/variant_modal.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/features/pos/presentation/tests/order_modal_records.h"
#include "cashier/features/pos/presentation/tests/order_modals_fixture.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"

// Nothing here declares Qt slots; the macro would eat the combo's field.
#undef slots

namespace cashier {
namespace {

// One product feeds both the variant and the modifier dialog. Its three groups differ in kind: a
// required single choice, an optional multiple choice limited to 2, and toppings without a limit.
core::Product lavash() {
  const auto option = [](const char* id, const char* name, double price, bool isDefault = false,
                         bool isAvailable = true) {
    return modifierOption(id, price, isDefault, isAvailable, name);
  };
  core::Product p;
  p.id = "p1";
  p.name = "Lavash with beef";
  p.description = "Thin bread, grilled beef, fresh vegetables";
  p.price = 25000;
  const auto group = [](const char* id, const char* name, const char* type, bool required,
                        std::optional<int64_t> max, std::vector<core::ModifierOption> options) {
    return modifierGroup(id, type, std::move(options), required, max, name);
  };
  p.modifiers = core::List<core::ModifierGroup>{
      group("size", "Size", "single", true, std::nullopt,
            {option("s", "Standard", 0, true), option("xl", "Big", 8000)}),
      group("sauce", "Sauces", "multiple", false, 2,
            {option("k", "Ketchup", 3000, true), option("c", "Chili", 2000),
             option("g", "Garlic", 1500, false, false)}),
      group("extra", "Extras", "toppings", false, std::nullopt,
            {option("ch", "Cheese", 4000), option("jp", "Jalapeño", 2500)}),
  };
  // "Family" is unavailable and "Tasting" costs zero, so both cases appear beside the ordinary
  // variants.
  p.variants = core::List<core::ProductVariant>{
      productVariant("v1", "Small", 22000), productVariant("v2", "Standard", 25000),
      productVariant("v3", "Family", 48000, false), productVariant("v4", "Tasting", 0)};
  return p;
}

core::Combo lunch() {
  const auto pick = [](const char* id, const char* product, double delta, bool isDefault = false,
                       std::optional<std::string> variant = std::nullopt) {
    // The id is used for the option and for its product alike, so a test can name either with one
    // word, such as "lagman".
    return comboOption(id, id, product, delta, isDefault, std::move(variant));
  };
  core::Combo combo;
  combo.id = "c1";
  combo.name = "Business lunch";
  constexpr auto slot = comboSlot;
  // The price differences include zero, a fraction (1250.5) and a reduction (-2000), and the drink
  // slot has a quantity of 2, so one picture shows how each is written.
  combo.slots = core::List<core::ComboSlot>{
      slot("main", "Main", 1,
           {pick("plov", "Plov", 0, true), pick("manti", "Manti", 5000),
            pick("lagman", "Lagman", 3000)}),
      slot("drink", "Drink", 2,
           {pick("tea", "Tea", 0, true), pick("cola", "Cola", 1250.5, false, "0.5 l"),
            pick("water", "Water", -2000)}),
  };
  return combo;
}

class OrderModalsScreensTest : public OrderModalsTest {};

TEST_F(OrderModalsScreensTest, EachDialogAtEachWindowInEnglishAndRussian) {
  // The server has no modifier groups to give for this product, so the sauces and extras tapped
  // below have to come from the record itself.
  server.route("GET", api("/menu/products/p1/modifier-groups"))
      .answer(PosAnswer::jsonText(404, R"({"detail":"none"})"));
  const std::vector<std::pair<QSize, std::string>> windows = {{QSize(390, 844), "390x844"},
                                                              {QSize(1280, 1024), "1280x1024"},
                                                              {QSize(1366, 768), "1366x768"}};
  const std::vector<std::pair<AppLocale, std::string>> locales = {{{"en", std::nullopt}, "en"},
                                                                  {{"ru", std::nullopt}, "ru"}};
  const core::Product product = lavash();
  for (const auto& [locale, language] : locales) {
    container->read(localeProvider.notifier()).setState(locale);
    // Passes the new language on before the next dialog is built.
    container->flush();
    for (const auto& [size, sizeName] : windows) {
      SCOPED_TRACE(language + " " + sizeName);
      navigator.resize(size);
      // The taps come before the wait, so the picture shows their result at rest. File names join
      // dialog, size and language, as in "combo_modal_390x844_ru".
      const auto shot = [&](QWidget* dialog, const QString& close, const std::string& name,
                            const std::vector<QString>& taps) {
        const auto shown = open(dialog);
        for (const QString& key : taps) tap(key);
        EXPECT_TRUE(test_support::waitUntilQuiet(test_support::Animations::awaited));
        // An empty result from saving counts as a failure.
        EXPECT_FALSE(test_support::saveScreenshot(navigator, name + "_" + sizeName + "_" + language)
                         .empty());
        tap(close);
        // Waiting here keeps one dialog at a time, so a key cannot match a control of the one
        // before. The assertion leaves only the lambda.
        ASSERT_TRUE(closed(shown));
      };
      shot(new VariantModal(product, {}, page()), QStringLiteral("variant-modal-close"),
           "variant_modal", {});
      // Ketchup is the default sauce and the limit is 2, so Chili still fits beside it.
      shot(makeConsumerWidget<ModifierModal>(*container, product, ModifierModal::OnConfirm{},
                                             page()),
           QStringLiteral("modifier-modal-close"), "modifier_modal",
           {QStringLiteral("modifier-option-sauce-c"), QStringLiteral("modifier-option-extra-ch")});
      // Lagman is reported as unavailable, and the drink slot is handed cola although tea is its
      // default. Tapping manti then picks something other than the main slot's default, plov.
      shot(new ComboModal(
               lunch(), [](std::string_view id) { return id != "lagman"; }, {},
               std::map<std::string, std::string>{{"drink", "cola"}}, std::nullopt, page()),
           QStringLiteral("combo-modal-cancel"), "combo_modal",
           {QStringLiteral("combo-option-manti")});
    }
  }
}

}  // namespace
}  // namespace cashier
