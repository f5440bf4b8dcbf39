// The weighing dialog's rules without a window: the keypad, the values that
// follow from the text, the scale's readings and the chips.
#include "core/models/product.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QStringList>
#include <chrono>
#include <cmath>
#include <optional>
#include <vector>

#include "cashier/features/pos/presentation/modals/weighted_modal.h"
#include "cashier/features/pos/presentation/tests/weighted_modal_cases.h"
#include "core/tests/currency_scope.h"

namespace cashier {
namespace {

using namespace weighing_test;
using Mode = WeightedModal::_Mode;
using State = WeightedModal::_WeightedModalState;

TEST(WeightedModalRules, TheKeypadBuildsTheTextByItsRules) {
  struct Case {
    const char* name;
    QString keys;  // "<" is the backspace, "C" the clear key
    QString text;
  };
  // Far more digits than a weight or a price needs, to show that the keypad itself never refuses
  // one; _isValid() is what judges the value.
  const QString hundred(100, QLatin1Char('9'));
  const std::vector<Case> cases = {
      {"a digit replaces a lone zero", q("05"), q("5")},
      {"a point on nothing", q("."), q("0.")},
      {"a second point is ignored", q("1.2.5"), q("1.25")},
      {"zero then zero stays zero", q("00"), q("0")},
      {"a zero after the point stays", q("0.05"), q("0.05")},
      {"backspace on nothing", q("<"), QString()},
      {"backspace takes the last", q("1.<<<"), QString()},
      {"clear empties", q("7.5C"), QString()},
      {"no limit on the length", hundred, hundred},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new state for each case, so every key string starts from an empty text.
    State state;
    // Keys are applied one by one, so each rule sees the text the earlier keys left. In 1.2.5 the
    // second point meets 1.2 and is dropped, and the 5 makes 1.25.
    for (const QChar key : c.keys) {
      if (key == QLatin1Char('<')) {
        state._onBackspace();
      } else if (key == QLatin1Char('C')) {
        state._onClear();
      } else {
        state._onKey(QString(key));
      }
    }
    EXPECT_EQ(state.text, c.text);
  }
}

TEST(WeightedModalRules, TheTextGivesWeightPiecesTotalAndValidityInEachMode) {
  test_currency::CurrencyScope uzs("UZS");
  struct Case {
    const char* name;
    core::Product product;
    Mode mode;
    QString text;
    double weight;
    int64_t pieces;
    double total;
    bool valid;
  };
  // 400 nines are beyond the largest double, about 1.8e308, so the text reads as infinity. Weight
  // and total carry that on, while the pieces must be 0, since infinity has no int64_t value.
  const QString huge(400, QLatin1Char('9'));
  // The weight is rounded to grams before the total is taken: 1.2345 kg is 1234.5 g, becomes 1235
  // g, and 1.235 x 10000 is 12350. In price mode 12500 / 50000 gives 0.25 kg; with a price of 0
  // the weight is 0 and the total stays as typed. Pieces follow from the text in every mode, which
  // is why 1000 typed as a weight also counts 1000.
  const std::vector<Case> cases = {
      {"grams rounded half up", product(10000), Mode::weight, q("1.2345"), 1.235, 0, 12350, true},
      {"nothing typed", product(10000), Mode::weight, q(""), 0, 0, 0, false},
      {"a lone point reads 0", product(10000), Mode::weight, q("0."), 0, 0, 0, false},
      {"below the default minimum", product(10000), Mode::weight, q("0.05"), 0.05, 0, 500, false},
      {"the default minimum", product(10000), Mode::weight, q("0.1"), 0.1, 0, 1000, true},
      {"the default maximum", product(10000), Mode::weight, q("1000"), 1000, 1000, 1e7, true},
      {"above the maximum", product(10000), Mode::weight, q("1000.1"), 1000.1, 0, 10001000, false},
      {"the product's own limits", product(10000, 0.5, 2), Mode::weight, q("0.4"), 0.4, 0, 4000,
       false},
      {"400 digits only disable", product(10000), Mode::weight, huge, HUGE_VAL, 0, HUGE_VAL, false},
      {"money becomes weight", product(50000), Mode::price, q("12500"), 0.25, 12500, 12500, true},
      {"no price per kilogram", product(0), Mode::price, q("12500"), 0, 12500, 12500, false},
      {"pieces must be whole", product(10000), Mode::pieces, q("2.5"), 2.5, 0, 25000, false},
      {"whole pieces", product(10000), Mode::pieces, q("3"), 3, 3, 30000, true},
      {"too many pieces to count", product(10000), Mode::pieces, huge, HUGE_VAL, 0, HUGE_VAL,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    State state;
    state.product = c.product;
    state.mode = c.mode;
    state.text = c.text;
    // This comparison takes two infinities as equal, so the 400-digit cases need no branch of
    // their own.
    EXPECT_DOUBLE_EQ(state._weight(), c.weight);
    EXPECT_EQ(state._pieces(), c.pieces);
    EXPECT_DOUBLE_EQ(state._total(), c.total);
    EXPECT_EQ(state._isValid(), c.valid);
  }
}

TEST(WeightedModalRules, TheTextReadsTheSameUnderALocaleWithADecimalComma) {
  // The default locale belongs to the whole process, so it is kept here and put back at the end.
  // The checks between are EXPECTs, which don't leave the function early and skip that.
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  State state;
  state.product = product(10000);
  state.text = QStringLiteral("1.5");
  EXPECT_DOUBLE_EQ(state._weight(), 1.5);
  // The comma makes the text no number at all: it reads as 0, and neither as 1.5 nor as 15.
  state.text = QStringLiteral("1,5");
  EXPECT_DOUBLE_EQ(state._weight(), 0) << "the keypad's point is the only separator";
  EXPECT_EQ(WeightedModal::_formatWeightLabel(1.5), QStringLiteral("1.5 kg"));
  QLocale::setDefault(before);
}

TEST(WeightedModalRules, OnlyAFreshPositiveReadingOfAConnectedScaleInWeightModeSetsTheText) {
  // The moment is passed in with each reading, so no clock runs and the limit can be tested to the
  // microsecond.
  const core::DateTime now = core::DateTime::local(2025, 3, 5, 12, 0, 0);
  const auto at = [&](int64_t micros) { return now.add(std::chrono::microseconds(micros)); };
  struct Case {
    const char* name;
    std::optional<ScaleState> state;
    Mode mode;
    const char* text;
    const char* result;  // none: the text stays
  };
  // The age limit is 3 s in both directions and includes the limit itself: 3,000,000 microseconds
  // pass and 3,000,001 don't. Grams become kilograms with three decimals, so 2750 gives 2.750 and
  // 5 gives 0.005. The comparison is between texts, not weights: 0.5 is replaced by 0.500, while
  // 2.750 is left alone.
  const std::vector<Case> cases = {
      {"exactly 3 s old", reading(2750, at(-3'000'000)), Mode::weight, "2", "2.750"},
      {"a microsecond older", reading(2750, at(-3'000'001)), Mode::weight, "2", nullptr},
      {"3.001 s old", reading(2750, at(-3'001'000)), Mode::weight, "2", nullptr},
      {"dated 3 s ahead", reading(2750, at(3'000'000)), Mode::weight, "2", "2.750"},
      {"dated further ahead", reading(2750, at(3'000'001)), Mode::weight, "2", nullptr},
      {"price mode", reading(2750, now), Mode::price, "2", nullptr},
      {"pieces mode", reading(2750, now), Mode::pieces, "", nullptr},
      {"disconnected", reading(2750, now, false), Mode::weight, "2", nullptr},
      {"zero grams", reading(0, now), Mode::weight, "2", nullptr},
      {"below zero", reading(-40, now), Mode::weight, "2", nullptr},
      {"never read", reading(2750, std::nullopt), Mode::weight, "2", nullptr},
      {"no state", std::nullopt, Mode::weight, "2", nullptr},
      {"the same text", reading(2750, now), Mode::weight, "2.750", nullptr},
      {"a chip's value goes", reading(500, now), Mode::weight, "0.5", "0.500"},
      {"grams under a kilo", reading(5, now), Mode::weight, "", "0.005"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A null result has to become an empty optional before q() sees it, for an unchanged text is a
    // different answer from an empty one.
    const std::optional<QString> expected =
        c.result ? std::optional<QString>(q(c.result)) : std::nullopt;
    EXPECT_EQ(WeightedModal::_applyScaleState(c.state, c.mode, q(c.text), now), expected);
  }
}

TEST(WeightedModalRules, ChipLabelsAndThePriceChipsOnlyForWholeUnitMoney) {
  // Formats the values the dialog itself offers, so values and labels are checked together and in
  // their order.
  const auto labels = [](Mode mode, QString (*format)(double)) {
    QStringList out;
    for (const double v : WeightedModal::_quickValues(mode)) out << format(v);
    return out;
  };
  {
    // The blocks keep the two currencies apart: this scope ends before the dollar scope begins.
    test_currency::CurrencyScope uzs("UZS");
    EXPECT_EQ(labels(Mode::weight, &WeightedModal::_formatWeightLabel),
              texts({"250 g", "500 g", "1 kg", "2 kg"}));
    EXPECT_EQ(labels(Mode::price, &WeightedModal::_formatPriceLabel),
              texts({"10K", "25K", "50K", "100K"}));
    EXPECT_EQ(WeightedModal::_quickValues(Mode::pieces), std::vector<double>({1, 2, 3, 5}));
  }
  {
    test_currency::CurrencyScope usd("USD");
    // Under USD the list itself is empty, which leaves the dialog no price chips to show.
    EXPECT_TRUE(WeightedModal::_quickValues(Mode::price).empty());
  }
  struct Case {
    double value;
    const char* price;
    const char* weight;
  };
  // Prices below a thousand are rounded to whole units, so 0.75 reads 1 and 1.5 reads 2; from
  // there K and M shorten them, 2500 to 2.5K. Weights below 1 kg are told in grams, and larger
  // ones are never shortened.
  for (const Case& c : std::vector<Case>{{0.75, "1", "750 g"},
                                         {1.5, "2", "1.5 kg"},
                                         {999, "999", "999 kg"},
                                         {2500, "2.5K", "2500 kg"},
                                         {1'500'000, "1.5M", "1500000 kg"},
                                         {2'000'000, "2M", "2000000 kg"}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(WeightedModal::_formatPriceLabel(c.value), QString::fromLatin1(c.price));
    EXPECT_EQ(WeightedModal::_formatWeightLabel(c.value), QString::fromLatin1(c.weight));
  }
}
}  // namespace
}  // namespace cashier
