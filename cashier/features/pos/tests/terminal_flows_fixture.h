#pragma once

// The terminal's flows that end or close an order: the terminal over the real
// engine, a recording floor plan, and helpers that find and tap what the
// flows put on the navigator.

#include <memory>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QLabel>

#include "cashier/features/pos/tests/terminal_fixture.h"
#include "test_support/fake_floor_plan_repository.h"
#include "test_support/task_result.h"

namespace cashier {

core::Order billAt(const std::string& id, const std::string& table,
                   core::OrderStatus status = core::OrderStatus::confirmed, int minute = 0);

class TerminalFlowTest : public TerminalTest {
 protected:
  // Out of line, so that each test's own class does not make the fake floor
  // plan and the members' destructors again.
  TerminalFlowTest();
  ~TerminalFlowTest() override;

  void SetUp() override;

  // What every flow may ask besides its own routes: no payments yet, and
  // locks given back.
  void routeDefaults();

  // The status changes the till sent for order `id`, in order.
  std::vector<std::string> statusesSent(const std::string& id = "o1");
  // Every status change is answered with `order` in that status.
  void acceptStatuses(core::Order order, int64_t version = 9);

  template <typename W = QWidget>
  W* find(const QString& name) const {
    for (W* w : navigator->findChildren<W*>(name)) {
      if (w->isVisibleTo(navigator.get())) return w;
    }
    return nullptr;
  }
  bool waitFor(const QString& name);
  void tap(const QString& name);
  QString labelText(const QString& name) const;
  template <typename T>
  static bool finished(const std::shared_ptr<test_support::TaskResult<T>>& task) {
    return test_support::waitUntil([&] { return task->done; });
  }

  std::shared_ptr<test_support::FakeFloorPlanRepository> plan;
};

}  // namespace cashier
