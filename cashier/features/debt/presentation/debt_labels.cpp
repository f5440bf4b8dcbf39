/*
 * Formats and parses the text of the debt screens: amounts, days, due dates, names, the search and
 * typed repayments. The functions keep no data of their own between calls, and days are taken from
 * local time before they are shown or compared.
 */
#include "cashier/features/debt/presentation/debt_labels.h"

#include <cmath>

#include <QRegularExpression>

#include "core/models/debt.h"
#include "core/utils/money.h"

namespace cashier {

namespace {

// 7 becomes "07"; a number of two or more digits stays as it is.
QString padded(int value) {
  return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

}  // namespace

QString debtMoney(double amount) {
  return QString::fromStdString(core::formatCurrency(amount));
}

QString debtDay(QDate day) {
  return padded(day.day()) + QLatin1Char('.') + padded(day.month()) + QLatin1Char('.') +
         QString::number(day.year());
}

// The shift to local time comes before the day is taken: 22:30 UTC on 4 March is already 5 March
// at UTC+5.
QDate localDayOf(core::DateTime at) {
  const core::CivilTime c = at.toLocal().civil();
  return QDate(static_cast<int>(c.year), c.month, c.day);
}

QString debtShortMoment(core::DateTime at) {
  const core::CivilTime c = at.toLocal().civil();
  return debtDay(QDate(static_cast<int>(c.year), c.month, c.day)) + QLatin1Char(' ') +
         padded(c.hour) + QLatin1Char(':') + padded(c.minute);
}

// Trimming serves only the test for blanks; the name is returned as stored.
QString debtorNameText(const AppLocalizations& l10n, const std::optional<std::string>& name) {
  if (name) {
    const QString text = QString::fromStdString(*name);
    if (!text.trimmed().isEmpty()) return text;
  }
  return l10n.text(debtTexts::kUnknownDebtor);
}

// `core::isDebtOverdue` decides lateness, while the count compares local calendar days. Due on 5
// March and overdue on 8 March, `days` is -3 and the text starts with "3"; on 3 March it is 2.
DueText debtDueText(const AppLocalizations& l10n, core::DateTime due, core::DateTime now) {
  const bool overdue = core::isDebtOverdue(due, now);
  const qint64 days = localDayOf(now).daysTo(localDayOf(due));
  if (overdue) return {QString::number(-days) + l10n.text(debtTexts::kDaysLate), true, false};
  if (days != 0) return {QString::number(days) + l10n.text(debtTexts::kDaysAhead), false, false};
  return {l10n.text(debtTexts::kDueToday), false, true};
}

QString debtSearchKey(const QString& typed) {
  return typed.trimmed().toLower();
}

// Only the name is lower-cased here, so the key must come from `debtSearchKey`.
bool debtorMatches(const std::optional<std::string>& name, const QString& key) {
  if (key.isEmpty()) return true;
  if (!name) return false;
  return QString::fromStdString(*name).toLower().contains(key);
}

// "12 500" gives 12500, ".5" gives 0.5 and "5." gives 5. A sign, a comma or an exponent fails the
// pattern and gives 0, which the repository refuses as an amount.
double parsedRepaymentAmount(const QString& typed) {
  QString text = typed;
  text.remove(QRegularExpression(QStringLiteral("\\s")));
  static const QRegularExpression decimal(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
  if (!decimal.match(text).hasMatch()) return 0;
  bool ok = false;
  const double value = text.toDouble(&ok);
  // Hundreds of digits read as infinity: no amount.
  return ok && std::isfinite(value) ? value : 0;
}

}  // namespace cashier
