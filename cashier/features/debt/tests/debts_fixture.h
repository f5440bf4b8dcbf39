#pragma once

// The debts screen in a themed navigator over the POS-server double, with
// the real providers, a signed-in employee, the date picker answered by the
// test and virtual time.

#include <memory>

#include <QPoint>
#include <QString>

#include "cashier/core/ui/navigator.h"
#include "cashier/features/debt/presentation/debts_screen.h"
#include "cashier/features/debt/tests/debts_json.h"
#include "cashier/features/pos/tests/order_engine_fixture.h"
#include "test_support/fake_date_picker.h"

namespace cashier {

class DebtsTest : public OrderEngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Opens the screen (replacing one shown) with the answers routed so far.
  void openScreen(bool canRepay);
  void answerDebtors(const std::vector<DebtorJson>& debtors);
  std::size_t listReads() const;

  [[nodiscard]] QWidget* dialog(const char* key) const;
  template <typename W = QWidget>
  W* find(const char* key) const {
    return navigator.findChild<W*>(QString::fromUtf8(key));
  }
  /// The visible label's text; "<none>" without one.
  [[nodiscard]] QString labelText(const char* key) const;
  void click(const char* key);
  /// A tap on row `row` of the list, at `at` inside it (its centre when null).
  void tapRow(int row, QPoint at = {});
  void tapRepay(int row);
  /// Waits until the list shows `count` rows.
  bool waitForRows(int count);
  void snap(const char* name);

  Navigator navigator{timers};
  std::shared_ptr<test_support::FakeDatePicker> picker =
      std::make_shared<test_support::FakeDatePicker>();
  DebtsScreen* screen = nullptr;
};

}  // namespace cashier
