#pragma once

// The order dialogs over a shown navigator, with a container whose menu
// repository talks to the POS-server double.

#include "cashier/features/pos/tests/menu_sync_fixture.h"

#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/route.h"
#include "test_support/task_result.h"

class QAbstractButton;

namespace cashier {

class ProviderContainer;

class OrderModalsTest : public menu_test::MenuSyncTest {
 protected:
  using Shown = std::shared_ptr<test_support::TaskResult<RouteResult>>;

  OrderModalsTest();
  ~OrderModalsTest() override;

  void SetUp() override;
  void TearDown() override;

  /// `content` as an order dialog over the page.
  Shown open(QWidget* content);
  /// The page, for dialogs made below it.
  [[nodiscard]] QWidget* page() const;

  template <typename W = QWidget>
  W* part(const QString& key) const {
    return navigator.findChild<W*>(key);
  }
  /// A tap in the middle of the control keyed `key`.
  void tap(const QString& key);
  /// The texts of the labels inside the control keyed `key`, in order.
  [[nodiscard]] std::vector<QString> textsIn(const QString& key) const;
  /// The dialog closed, and what with.
  bool closed(const Shown& shown);

  std::unique_ptr<ProviderContainer> container;
  Navigator navigator{timers};
};

}  // namespace cashier
