// The weighing dialog's rules without its widgets: the keypad, the values
// that follow from the text, the scale's readings and the chips.
#include "cashier/features/pos/presentation/modals/weighted_modal.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

#include <QLocale>

#include "cashier/features/pos/domain/order_rules.h"
#include "core/utils/charges.h"
#include "core/utils/money.h"

namespace cashier {

namespace {

constexpr double kDefaultMinWeightKg = 0.1;
constexpr double kDefaultMaxWeightKg = 1000;
// A reading this far from now, either way, still stands for the load.
constexpr int64_t kFreshMicros = 3'000'000;

// The finite check is needed because infinity equals its own floor and would pass as a whole
// number.
bool whole(double value) {
  return std::isfinite(value) && value == std::floor(value);
}

// The shortest text that reads back as `value`, never in the locale's form.
QString shortest(double value) {
  return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

}  // namespace

// --- Values --------------------------------------------------------------------

double WeightedModal::_WeightedModalState::_pricePerKg() const {
  // A product without a price per kilogram is weighed at its ordinary price.
  return product.pricePerKg.value_or(product.price);
}

double WeightedModal::_WeightedModalState::_minWeight() const {
  return product.minWeight.value_or(kDefaultMinWeightKg);
}

double WeightedModal::_WeightedModalState::_maxWeight() const {
  return product.maxWeight.value_or(kDefaultMaxWeightKg);
}

// Reads the typed text the same way in every locale, with a point as the separator. Empty text and
// text with anything left over after the number give 0, which _isValid() refuses in every mode. A
// trailing point is fine: "0." reads as 0 while the cashier is still typing.
double WeightedModal::_WeightedModalState::_parsedInput() const {
  const std::string digits = text.toStdString();
  if (digits.empty()) return 0;
  double value = 0;
  const char* end = digits.data() + digits.size();
  const auto [at, error] = std::from_chars(digits.data(), end, value, std::chars_format::fixed);
  // This check comes before the range check because an overlong number is still consumed to its
  // end; only then does infinity stand for it.
  if (at != end) return 0;
  if (error == std::errc::result_out_of_range) {
    // Only the keypad's digits get here: too many of them, not too few.
    return std::numeric_limits<double>::infinity();
  }
  if (error != std::errc()) return 0;
  return value;
}

// In price mode the text is an amount of money and the weight follows from it: 30000 at 60000 per
// kg is 0.5 kg. A price of zero or less gives weight 0, which avoids the division and leaves the
// entry invalid.
double WeightedModal::_WeightedModalState::_weight() const {
  double kg = _parsedInput();
  if (mode == _Mode::price) {
    const double perKg = _pricePerKg();
    kg = perKg > 0 ? kg / perKg : 0;
  }
  return core::roundWeightKg(kg);
}

int64_t WeightedModal::_WeightedModalState::_pieces() const {
  const double typed = _parsedInput();
  // Beyond the whole numbers a count can hold it is no count at all.
  constexpr double kLimit = 9'007'199'254'740'992.0;  // 2^53
  // Written as !(typed > 0) so that NaN is refused too. "2.5" gives 0 rather than being cut to 2.
  if (!(typed > 0) || !whole(typed) || typed > kLimit) return 0;
  return static_cast<int64_t>(typed);
}

double WeightedModal::_WeightedModalState::_total() const {
  // Only price mode hands over the typed amount, because the weight derived from it has been
  // rounded and may not lead back to the same sum.
  const std::optional<double> entered =
      mode == _Mode::price ? std::optional<double>(_parsedInput()) : std::nullopt;
  return core::weighedLineTotal(entered, _pricePerKg(), _weight());
}

// Price mode is judged by the weight it buys, both limits included. With the default limits and
// 60000 per kg, an amount below about 6000 is too little.
bool WeightedModal::_WeightedModalState::_isValid() const {
  if (mode == _Mode::pieces) return _pieces() > 0;
  const double kg = _weight();
  return kg > 0 && _minWeight() <= kg && kg <= _maxWeight();
}

// --- Keypad --------------------------------------------------------------------

void WeightedModal::_WeightedModalState::_onKey(const QString& key) {
  if (key == QStringLiteral(".")) {
    // A number holds one point at most, so a second one is dropped; a point typed first becomes
    // "0.".
    if (text.contains(QLatin1Char('.'))) return;
    text = text.isEmpty() ? QStringLiteral("0.") : text + key;
    return;
  }
  // A lone zero is replaced, not extended: "0" then "5" gives "5", while "0." then "5" gives
  // "0.5".
  text = text == QStringLiteral("0") ? key : text + key;
}

void WeightedModal::_WeightedModalState::_onBackspace() {
  if (!text.isEmpty()) text.chop(1);
}

void WeightedModal::_WeightedModalState::_onClear() {
  text.clear();
}

// --- The scale -----------------------------------------------------------------

std::optional<QString> WeightedModal::_applyScaleState(const std::optional<ScaleState>& state,
                                                       _Mode mode, const QString& text,
                                                       core::DateTime now) {
  // An empty result means the text stays as it is. Only weight mode takes readings, so a load on
  // the scale cannot overwrite a typed price or count.
  if (!state || mode != _Mode::weight || !state->connected || state->grams <= 0) {
    return std::nullopt;
  }
  if (!state->lastReadingAt) return std::nullopt;
  const int64_t apart =
      now.microsecondsSinceEpoch() - state->lastReadingAt->microsecondsSinceEpoch();
  if (apart > kFreshMicros || apart < -kFreshMicros) return std::nullopt;
  // Whole grams, so the kilograms are written without a rounding of their own.
  const QString reading = QStringLiteral("%1.%2")
                              .arg(state->grams / 1000)
                              .arg(state->grams % 1000, 3, 10, QLatin1Char('0'));
  // The text is built from whole grams with three padded decimals: 1250 g gives "1.250" and 75 g
  // gives "0.075". The comparison is by characters, so a typed "1.25" is still replaced by
  // "1.250".
  if (reading == text) return std::nullopt;
  return reading;
}

// --- Chips ---------------------------------------------------------------------

std::vector<double> WeightedModal::_quickValues(_Mode mode) {
  // The unit follows the mode: kilograms, an amount of money or a count.
  switch (mode) {
    case _Mode::weight:
      return {0.25, 0.5, 1, 2};
    case _Mode::price:
      return weightedPricePresets();
    case _Mode::pieces:
      return {1, 2, 3, 5};
  }
  return {};
}

QString WeightedModal::_formatWeightLabel(double kg) {
  // Below one kilogram the label is in whole grams, so 0.25 shows as "250 g"; from there on it has
  // at most one decimal, as in "1.5 kg".
  if (kg < 1) return QString::number(kg * 1000, 'f', 0) + QStringLiteral(" g");
  return QString::number(kg, 'f', whole(kg) ? 0 : 1) + QStringLiteral(" kg");
}

QString WeightedModal::_formatPriceLabel(double amount) {
  const auto scaled = [](double value, QChar unit) {
    QString text = QString::number(value, 'f', whole(value) ? 0 : 1);
    text.append(unit);
    return text;
  };
  // The larger unit is tested first, since millions would also pass the test for thousands.
  // 1500000 shows as "1.5M", 50000 as "50K" and 500 as "500".
  if (amount >= 1'000'000) return scaled(amount / 1'000'000, QLatin1Char('M'));
  if (amount >= 1000) return scaled(amount / 1000, QLatin1Char('K'));
  return QString::number(amount, 'f', 0);
}

void WeightedModal::_onQuickWeight(double kg) {
  // A chip replaces the typed text, and the values are then derived from it as if it had been
  // keyed in. Whole numbers are written in plain digits because the shortest form may use an
  // exponent, which _parsedInput() does not accept.
  m_state.text = whole(kg) ? QString::number(kg, 'f', 0) : shortest(kg);
  _render();
}

void WeightedModal::_onQuickPrice(double amount) {
  m_state.text = QString::number(amount, 'f', 0);
  _render();
}

void WeightedModal::_onQuickPieces(double count) {
  m_state.text = QString::number(count, 'f', 0);
  _render();
}

}  // namespace cashier
