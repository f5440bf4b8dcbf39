#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace cashier {

/// A short notice on the navigator of `context`: a title, one line per
/// entry of `lines` and a button that closes it. Not awaited; the dialog is
/// `name`.
void showInfoDialog(QWidget* context, const QString& title, const QStringList& lines,
                    const QString& closeLabel, const QString& name);

}  // namespace cashier
