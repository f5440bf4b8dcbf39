#pragma once

#include <optional>
#include <vector>

#include <QTime>

#include "cashier/core/widgets/time_picker.h"

namespace test_support {

/// A time picker that answers the time chosen beforehand (none: the cashier
/// cancels) at once, and records the time each opening started from.
class FakeTimePicker final : public cashier::TimePicker {
 public:
  std::optional<QTime> answer;

  [[nodiscard]] const std::vector<QTime>& openings() const { return m_openings; }

  QCoro::Task<std::optional<QTime>> pickTime(QWidget* context, QTime initial) override;

 private:
  std::vector<QTime> m_openings;
};

}  // namespace test_support
