/*
 * Notes the dates it was asked for and finishes without suspending; the context widget is ignored.
 */
#include "test_support/fake_date_picker.h"

namespace test_support {

QCoro::Task<std::optional<QDate>> FakeDatePicker::pickDate(QWidget*, QDate initial, QDate first,
                                                           QDate last) {
  m_openings.push_back({initial, first, last});
  co_return answer;
}

}  // namespace test_support
