#pragma once

#include <memory>
#include <optional>

#include <QCoro/QCoroTask>
#include <QTime>

#include "cashier/core/providers/provider.h"

class QWidget;

namespace cashier {

/// Where a screen asks the cashier for a time of day (hours and minutes),
/// beside the date picker. Tests put in FakeTimePicker (test support).
class TimePicker {
 public:
  virtual ~TimePicker() = default;

  /// The time picked, starting from `initial`; none when the cashier cancels.
  virtual QCoro::Task<std::optional<QTime>> pickTime(QWidget* context, QTime initial) = 0;
};

/// The till's: hours and minutes in a dialog on the navigator of the context.
extern const Provider<std::shared_ptr<TimePicker>> timePickerProvider;

}  // namespace cashier
