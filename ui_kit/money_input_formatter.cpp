#include "ui_kit/money_input_formatter.h"

#include <QRegularExpression>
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
      if (i < pos) ++caret;
    }
    input = digits;
    pos = caret;
    return Acceptable;
  }
};

class HundredthsFilter final : public QValidator {
 public:
  using QValidator::QValidator;

  State validate(QString& input, int&) const override {
    static const QRegularExpression pattern(QStringLiteral("^[0-9]*(\\.[0-9]{0,2})?$"));
    QString text = input;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    if (!pattern.match(text).hasMatch()) return Invalid;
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
