/*
 * Chooses one of two validators by the rounding unit at the time of the call; both rewrite the
 * field's text in place as it is edited.
 */
#include "ui_kit/money_input_formatter.h"

#include <QValidator>

#include "core/utils/money.h"

namespace ui_kit {

namespace {

bool isAsciiDigit(QChar c) {
  return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

class WholeUnitsFilter final : public QValidator {
 public:
  using QValidator::QValidator;

  State validate(QString& input, int& pos) const override {
    QString digits;
    int caret = 0;
    for (int i = 0; i < input.size(); ++i) {
      if (!isAsciiDigit(input[i])) continue;
      digits += input[i];
      // The caret steps back by the characters dropped before it: "1a2" with the caret at 3
      // becomes "12" at 2.
      if (i < pos) ++caret;
    }
    // Refused before input and pos are assigned, so both stay as given.
    if (static_cast<size_t>(digits.size()) > core::kMaxMoneyDigits) return Invalid;
    input = digits;
    pos = caret;
    return Acceptable;
  }
};

class HundredthsFilter final : public QValidator {
 public:
  using QValidator::QValidator;

  State validate(QString& input, int&) const override {
    QString text = input;
    // One character replaces one, so the caret needs no correction.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    if (!core::isValidMoneyInput(text.toStdString())) return Invalid;
    input = text;
    return Acceptable;
  }
};

}  // namespace

QValidator* moneyInputFormatter(QObject* parent) {
  if (core::moneyRoundingUnit() == 1.0) return new WholeUnitsFilter(parent);
  return new HundredthsFilter(parent);
}

}  // namespace ui_kit
