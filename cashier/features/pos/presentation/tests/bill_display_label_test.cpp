// How a bill of a table is named on the sheet in each language: the numbered
// labels the till gave read in the language, any other stays as stored.
#include <gtest/gtest.h>

#include <QString>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cashier/features/pos/presentation/panels/bill_switcher_sheet.h"
#include "cashier/l10n/app_locale.h"
#include "cashier/l10n/app_localizations.h"
#include "core/models/order.h"

namespace cashier {
namespace {

// The fields not set here keep their defaults, so a case can vary the shown name through these two
// alone. Passing std::nullopt leaves the field unset, which is a different input from an empty
// string.
core::Order labelled(std::optional<std::string> label, std::optional<std::string> number) {
  core::Order order;
  order.label = std::move(label);
  order.orderNumber = std::move(number);
  return order;
}

TEST(BillDisplayLabel, NumberedBillLabelsReadInTheLanguageAndOthersStayAsStored) {
  struct Case {
    std::optional<std::string> label;
    std::optional<std::string> number;
    // Read by the same index as `locales` below, so each case needs four entries in that order.
    std::vector<const char*> shown;  // English, Russian, Uzbek, Uzbek Cyrillic
  };
  // A label wins over the number: "Hisob 2" with number 7 reads "Bill 2". Only the plain form is
  // translated, so the leading zero in 03, the lower-case h and the twenty-digit number, which is
  // above the signed 64-bit maximum, leave the label as stored. Without a label the number shows
  // after "#", and without either a dash does.
  const std::vector<Case> cases{
      {"Hisob 2", "7", {"Bill 2", "Счёт 2", "Hisob 2", "Ҳисоб 2"}},
      {"Hisob 3", std::nullopt, {"Bill 3", "Счёт 3", "Hisob 3", "Ҳисоб 3"}},
      {"Hisob 0", std::nullopt, {"Bill 0", "Счёт 0", "Hisob 0", "Ҳисоб 0"}},
      {"Hisob 03", std::nullopt, {"Hisob 03", "Hisob 03", "Hisob 03", "Hisob 03"}},
      {"Hisob 12345678901234567890",
       std::nullopt,
       {"Hisob 12345678901234567890", "Hisob 12345678901234567890", "Hisob 12345678901234567890",
        "Hisob 12345678901234567890"}},
      {"hisob 4", std::nullopt, {"hisob 4", "hisob 4", "hisob 4", "hisob 4"}},
      {"Window seat", "9", {"Window seat", "Window seat", "Window seat", "Window seat"}},
      {std::nullopt, "105", {"#105", "#105", "#105", "#105"}},
      {std::nullopt, std::nullopt, {"#—", "#—", "#—", "#—"}},
  };
  const AppLocale locales[] = {
      {"en", std::nullopt}, {"ru", std::nullopt}, {"uz", std::nullopt}, {"uz", "Cyrl"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label.value_or("<no label>"));
    for (size_t i = 0; i < std::size(locales); ++i) {
      EXPECT_EQ(billDisplayLabel(lookupAppLocalizations(locales[i]), labelled(c.label, c.number)),
                QString::fromUtf8(c.shown[i]));
    }
  }
}

}  // namespace
}  // namespace cashier
