/*
 * Logs the initial time, then returns the preset answer without waiting.
 */
#include "test_support/fake_time_picker.h"

namespace test_support {

QCoro::Task<std::optional<QTime>> FakeTimePicker::pickTime(QWidget*, QTime initial) {
  m_openings.push_back(initial);
  co_return answer;
}

}  // namespace test_support
