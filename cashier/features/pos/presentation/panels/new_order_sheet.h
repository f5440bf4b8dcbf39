#pragma once

#include <functional>

#include <qcorotask.h>

#include "core/enums/order_enums.h"
#include "core/models/user.h"

class QWidget;

namespace cashier {

class AppLocalizations;

/// The bottom sheet in which `user` picks the kind of order to start, among
/// the types they may open. A choice closes the sheet, then calls
/// `onOrderType`; dismissing it calls nothing. Ends when the sheet is closed.
QCoro::Task<> showNewOrderSheet(QWidget* context, const AppLocalizations& l10n, core::User user,
                                std::function<void(core::OrderType)> onOrderType);

}  // namespace cashier
