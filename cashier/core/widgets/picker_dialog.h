#pragma once

#include <functional>

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>

#include "cashier/core/ui/route.h"

class QWidget;

namespace cashier {

class AppLocalizations;

/// The dialog of a date or time picker: `picker` above "Cancel" and "OK";
/// "OK" closes it with what `value` gives at that moment, "Cancel" and a tap
/// outside with nothing. Keys: `key`, `key` + "-cancel", `key` + "-ok".
QCoro::Task<RouteResult> showPickerDialog(QWidget* context, const AppLocalizations& l10n,
                                          QWidget* picker, std::function<QVariant()> value,
                                          const QString& key);

}  // namespace cashier
