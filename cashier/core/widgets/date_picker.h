#pragma once

#include <memory>
#include <optional>

#include <QCoro/QCoroTask>
#include <QDate>

#include "cashier/core/providers/provider.h"

class QWidget;

namespace cashier {

/// Where a screen asks the cashier for a calendar day. Tests put in
/// FakeDatePicker (test support), which answers what the test chose.
class DatePicker {
 public:
  virtual ~DatePicker() = default;

  /// A day from `first` to `last`, the calendar opening on `initial`; none
  /// when the cashier cancels.
  virtual QCoro::Task<std::optional<QDate>> pickDate(QWidget* context, QDate initial, QDate first,
                                                     QDate last) = 0;
};

/// The till's: a calendar in a dialog on the navigator of the context, in
/// the interface's language.
extern const Provider<std::shared_ptr<DatePicker>> datePickerProvider;

}  // namespace cashier
