#pragma once

// The discount and split dialogs over a shown navigator, with the staff
// container whose PIN checks go to the POS-server double.

#include "cashier/features/auth/tests/approval_fixture.h"

#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "cashier/core/ui/route.h"
#include "cashier/features/pos/domain/guest_groups.h"
#include "core/models/discount.h"
#include "test_support/task_result.h"

namespace cashier {

class DiscountModal;
class SplitBillModal;

class MoneyModalsTest : public ApprovalTest {
 protected:
  using Shown = std::shared_ptr<test_support::TaskResult<RouteResult>>;

  void SetUp() override;
  void TearDown() override;

  /// `content` as a dialog over the page.
  Shown show(QWidget* content);
  [[nodiscard]] QWidget* page() const;
  /// The discount dialog for `subtotal`, its results kept in `applied` and
  /// `removals`.
  DiscountModal* openDiscount(double subtotal, double currentDiscount = 0);
  /// The split dialog for `total`, the persons confirmed kept in `split`.
  SplitBillModal* openSplit(double total);

  template <typename W = QWidget>
  W* part(const QString& key) const {
    return navigator.findChild<W*>(key);
  }
  /// The dialog closed, whatever with.
  bool closed(const Shown& dialog);
  [[nodiscard]] bool visible(const QString& key) const;
  void tap(const QString& key);
  /// Keys typed into the field keyed `key`, as an operator types them.
  void typeInto(const QString& key, const QString& text);
  /// Empties the field keyed `key` with backspaces.
  void erase(const QString& key);
  /// A chip or button drawn filled, the look of the chosen one.
  [[nodiscard]] bool filled(const QString& key) const;
  [[nodiscard]] QString text(const QString& key) const;
  /// Written into the build folder, in the test's name.
  void screenshot(const std::string& name);

  Shown shown;
  std::vector<core::AppliedDiscount> applied;
  int removals = 0;
  std::vector<std::vector<SplitPerson>> split;
};

}  // namespace cashier
