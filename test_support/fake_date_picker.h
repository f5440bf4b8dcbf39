#pragma once

#include <optional>
#include <vector>

#include <QDate>

#include "cashier/core/widgets/date_picker.h"

namespace test_support {

/// A date picker that answers the day chosen beforehand (none: the cashier
/// cancels) at once, and records each opening.
class FakeDatePicker final : public cashier::DatePicker {
 public:
  struct Opening {
    QDate initial;
    QDate first;
    QDate last;
  };

  std::optional<QDate> answer;

  [[nodiscard]] const std::vector<Opening>& openings() const { return m_openings; }

  QCoro::Task<std::optional<QDate>> pickDate(QWidget* context, QDate initial, QDate first,
                                             QDate last) override;

 private:
  std::vector<Opening> m_openings;
};

}  // namespace test_support
