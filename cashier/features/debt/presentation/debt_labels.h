#pragma once

#include <optional>
#include <string>

#include <QDate>
#include <QString>

#include "cashier/l10n/debt/debt_texts.h"
#include "core/models/debt.h"
#include "core/utils/date_time.h"

namespace cashier {

/// An amount as the debt screens show it, with the currency.
QString debtMoney(double amount);

/// dd.MM.yyyy HH:mm, the year as its plain number.
QString debtShortMoment(core::DateTime at);
/// dd.MM.yyyy, the year as its plain number.
QString debtDay(QDate day);
/// The local calendar day of a time.
QDate localDayOf(core::DateTime at);

/// The debtor's name when it has a character other than white space, else
/// "Noma'lum qarzdor".
QString debtorNameText(const AppLocalizations& l10n, const std::optional<std::string>& name);

/// When an open debt falls due, told from today.
struct DueText {
  QString text;
  bool overdue = false;
  bool today = false;
};
DueText debtDueText(const AppLocalizations& l10n, core::DateTime due, core::DateTime now);

/// The search as it is matched: trimmed and lower-cased.
QString debtSearchKey(const QString& typed);
/// Whether `name` matches an already made search key; every name matches an
/// empty one, no name matches another.
bool debtorMatches(const std::optional<std::string>& name, const QString& key);

/// An amount typed for a repayment: blanks removed, read as a decimal number;
/// 0 for a text that is no number.
double parsedRepaymentAmount(const QString& typed);

}  // namespace cashier
