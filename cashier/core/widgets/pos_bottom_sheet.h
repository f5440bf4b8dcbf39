#pragma once

#include <QCoro/QCoroTask>
#include <functional>

#include "cashier/core/ui/route.h"

class QWidget;

namespace cashier {

/// Opens the till's standard bottom sheet on the navigator of `context`: the
/// content made by `builder` under a drag handle, on the surface colour with
/// rounded top corners. The task ends with what the sheet is closed with, or
/// nothing when it is dismissed.
QCoro::Task<RouteResult> showPosBottomSheet(QWidget* context,
                                            const std::function<QWidget*()>& builder,
                                            bool enableDrag = true, bool isDismissible = true);

}  // namespace cashier
